/*
 * Stores the table name of a table definition as a string leaf called "TableName", the first of
 * the two parts of TableDefByName.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The table of a table definition.
class TableDefName : public Quenta::Metadata::NammedStringObject
{
public:
    // Hands the base no value, only the leaf's own name.
    TableDefName()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"TableName"))
    {
    }
    explicit TableDefName(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"TableName"), value)
    {
    }
    TableDefName* Duplicate() const override { return new TableDefName(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
