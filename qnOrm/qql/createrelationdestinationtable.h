/*
 * Labels a text value "Table", so that the table a relation points to is a leaf type distinct from
 * the relation's name.
 */
#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The table a relation refers to.
class CreateRelationDestinationTable : public Quenta::Metadata::NammedStringObject
{
public:
    CreateRelationDestinationTable()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Table"))
    {
    }
    // Explicit, so a plain string does not silently turn into a destination table.
    explicit CreateRelationDestinationTable(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Table"), value)
    {
    }
    CreateRelationDestinationTable* Duplicate() const override
    {
        return new CreateRelationDestinationTable(*this);
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
