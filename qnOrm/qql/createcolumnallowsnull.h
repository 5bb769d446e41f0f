#pragma once

#include <qnCore/qnDataStructures/metadata/nammedboolobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// Whether a defined column accepts NULL.
class CreateColumnAllowsNull : public Quenta::Metadata::NammedBoolObject
{
public:
    explicit CreateColumnAllowsNull(bool value = true)
        : Quenta::Metadata::NammedBoolObject(String::CSmartString<wchar_t>(L"AllowsNull"), value)
    {
    }
    CreateColumnAllowsNull* Duplicate() const override { return new CreateColumnAllowsNull(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
