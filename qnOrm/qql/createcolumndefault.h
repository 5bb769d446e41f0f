#pragma once

#include <qnCore/qnDataStructures/metadata/nammedstringobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The default of a defined column as SQL literal text; null for none.
class CreateColumnDefault : public Quenta::Metadata::NammedStringObject
{
public:
    CreateColumnDefault()
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Default"))
    {
    }
    explicit CreateColumnDefault(const String::CSmartString<wchar_t>& value)
        : Quenta::Metadata::NammedStringObject(String::CSmartString<wchar_t>(L"Default"), value)
    {
    }
    CreateColumnDefault* Duplicate() const override { return new CreateColumnDefault(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
