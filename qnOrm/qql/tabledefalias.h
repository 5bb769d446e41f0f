#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The alias of a table definition; null for none.
class TableDefAlias : public Quenta::Metadata::NammedStringObject
{
public:
    TableDefAlias() : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Alias"))
    {
    }
    explicit TableDefAlias(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Alias"), value)
    {
    }
    TableDefAlias* Duplicate() const override { return new TableDefAlias(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
