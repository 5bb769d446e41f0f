// The texts the model repositories put into queries and read back from them.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <set>

namespace OrmModel
{

// The ids in ascending order, each formatted with format (an integer conversion such as "%d"),
// separator between two of them; emptyText for an empty set. The text holds integers only, so
// it may stand in a condition written by the program.
String::CSmartString<wchar_t> JoinIdSet(const std::set<int>& ids, const wchar_t* separator,
                                        const wchar_t* format, const wchar_t* emptyText);

// A scalar query answer as an integer: the null text (no row, SQL NULL) gives 2147483646, an
// empty text 0, otherwise the decimal value of its leading digits.
int ReadQueryInteger(const String::CSmartString<wchar_t>& text);

} // namespace OrmModel
