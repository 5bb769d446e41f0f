#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/time.h>

#include <variant>

#include <cfloat>

namespace Quenta {

// The "no value" alternative of a variant value.
struct NullVariantValueType
{
    bool operator==(const NullVariantValueType&) const { return true; }
    bool operator<(const NullVariantValueType&) const { return false; }
};

// One column value as the ORM and the query layers carry it; alternative 0 means "no value".
typedef std::variant<NullVariantValueType, bool, int, long, double, String::CSmartString<wchar_t>,
                       Quenta::CTime>
    CVariantValue;

// Whether the value is null: no value held, or the null value of the held type.
bool IsNullVariant(const CVariantValue& value);
// Whether the value holds no value at all (alternative 0); an int 2147483646 holds a value.
bool HoldsNoValue(const CVariantValue& value);

namespace Orm {

// The null values shared with the ORM's property holders.
constexpr int kNullInt = 2147483646;
constexpr bool kNullBool = false;
constexpr double kNullDouble = DBL_MAX;
// The same marker as the int's, so that a long's null test and its key and SQL texts (which
// print 2147483646 as "(NULL)") agree.
constexpr long kNullLong = 2147483646L;
// Not-a-date-time, created on first use.
const Quenta::CTime& GetNullTime();

template <class T>
bool IsNullValue(const T& value);

template <>
bool IsNullValue<bool>(const bool& value);
template <>
bool IsNullValue<int>(const int& value);
template <>
bool IsNullValue<long>(const long& value);
template <>
bool IsNullValue<double>(const double& value);
template <>
bool IsNullValue<String::CSmartString<wchar_t>>(const String::CSmartString<wchar_t>& value);
template <>
bool IsNullValue<Quenta::CTime>(const Quenta::CTime& value);

} // namespace Orm
} // namespace Quenta
