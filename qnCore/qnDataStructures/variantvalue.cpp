#include <qnCore/qnDataStructures/variantvalue.h>

namespace Quenta {
namespace Orm {

const Quenta::CTime& GetNullTime()
{
    static const Quenta::CTime nullTime;
    return nullTime;
}

template <>
bool IsNullValue<bool>(const bool& value)
{
    return value == kNullBool;
}

template <>
bool IsNullValue<int>(const int& value)
{
    return value == kNullInt;
}

template <>
bool IsNullValue<long>(const long& value)
{
    return value == kNullLong;
}

template <>
bool IsNullValue<double>(const double& value)
{
    // An unordered comparison (NaN) is not null.
    return value == kNullDouble;
}

template <>
bool IsNullValue<String::CSmartString<wchar_t>>(const String::CSmartString<wchar_t>& value)
{
    return value.IsNull();
}

template <>
bool IsNullValue<Quenta::CTime>(const Quenta::CTime& value)
{
    return value == GetNullTime();
}

} // namespace Orm

namespace {

struct NullTestVisitor
{
    bool operator()(const NullVariantValueType&) const { return true; }
    template <class T>
    bool operator()(const T& value) const
    {
        return Orm::IsNullValue<T>(value);
    }
};

} // namespace

bool IsNullVariant(const CVariantValue& value)
{
    if (value.index() == 0)
        return true;
    return std::visit(NullTestVisitor(), value);
}

bool HoldsNoValue(const CVariantValue& value) { return value.index() == 0; }

} // namespace Quenta
