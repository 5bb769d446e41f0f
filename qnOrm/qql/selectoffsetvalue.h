#pragma once

#include <qnCore/qnDataStructures/metadata/nammednumericobject.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The row offset of a select; 2147483646 for none.
class SelectOffsetValue : public Quenta::Metadata::NammedNumericObject
{
public:
    explicit SelectOffsetValue(int value = kNullValue)
        : Quenta::Metadata::NammedNumericObject(String::CSmartString<wchar_t>(L"Offset"), value)
    {
    }
    SelectOffsetValue* Duplicate() const override { return new SelectOffsetValue(*this); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
