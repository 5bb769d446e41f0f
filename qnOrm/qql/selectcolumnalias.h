#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The alias of a select column; null for none.
class SelectColumnAlias : public Quenta::Metadata::NammedStringObject
{
public:
    SelectColumnAlias()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Alias"))
    {
    }
    explicit SelectColumnAlias(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Alias"), value)
    {
    }
    SelectColumnAlias* Duplicate() const override { return new SelectColumnAlias(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
