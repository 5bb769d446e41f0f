#pragma once

#include <qnCore/qnDataStructures/metadata/nammednumericobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The row limit of a select; 2147483646 for none.
class SelectLimitValue : public Quenta::Metadata::NammedNumericObject
{
public:
    explicit SelectLimitValue(int value = kNullValue)
        : Quenta::Metadata::NammedNumericObject(String::CSmartString<wchar_t>(L"Limit"), value)
    {
    }
    SelectLimitValue* Duplicate() const override { return new SelectLimitValue(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
