#pragma once

#include <qnCore/qnDataStructures/metadata/nammedboolobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Whether text comparison on a defined column is case sensitive.
class CreateColumnCaseSensitive : public Quenta::Metadata::NammedBoolObject
{
public:
    explicit CreateColumnCaseSensitive(bool value = true)
        : Quenta::Metadata::NammedBoolObject(String::CSmartString<wchar_t>(L"CaseSensitive"), value)
    {
    }
    CreateColumnCaseSensitive* Duplicate() const override
    {
        return new CreateColumnCaseSensitive(*this);
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
