#pragma once

#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{

// The text of a value as the property holders write it: the null alternative and the null
// markers of int, long, double, text and time read "(NULL)", bool reads "1" or "0", doubles keep
// 17 significant digits, times use the ORM's date-time format.
String::CSmartString<wchar_t> VariantValueToString(const Quenta::CVariantValue& value);

} // namespace Orm
} // namespace Quenta
