/*
 * Turns a variant into text by visiting it with one overload per alternative: bool, int and double
 * use the property converter, long the nullable-long one, and text passes through unchanged.
 */
#include <qnOrm/utility/variantvaluetext.h>

#include <qnOrm/ormObject/properties/propertyholder.h>

#include <qnCore/qnTime/time.h>

namespace Quenta
{
namespace Orm
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

struct TextVisitor {
    WString operator()(const Quenta::NullVariantValueType&) const { return GetStaticNullString(); }
    WString operator()(bool value) const { return PropertyValueToString(value); }
    WString operator()(int value) const { return PropertyValueToString(value); }
    WString operator()(long value) const { return String::ConvertNullableLongToString(value); }
    WString operator()(double value) const { return PropertyValueToString(value); }
    WString operator()(const WString& value) const { return value; }
    WString operator()(const Quenta::CTime& value) const
    {
        // The time null marker must be caught before Format, so that it gives the null text and
        // not a formatted date.
        if (IsNullValue<Quenta::CTime>(value))
            return GetStaticNullString();
        return value.Format(GetDateTimeFormat().c_str());
    }
};

} // namespace

WString VariantValueToString(const Quenta::CVariantValue& value)
{
    return std::visit(TextVisitor(), value);
}

} // namespace Orm
} // namespace Quenta
