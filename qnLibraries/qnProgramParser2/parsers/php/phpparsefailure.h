#pragma once

#include <qnCore/qnString/smartstring.h>

namespace ProgramParser2
{

// Raises the failure of a PHP scan: "Unhanded exception during buffer parsing. Error [%s] at
// line %d", with the reason and the line also as the parameters "reason" and "line", for
// whoever reports the file.
[[noreturn]] void ThrowPhpParseFailure(const String::CSmartString<char>& reason,
                                       const String::CSmartString<wchar_t>& trace, int nLine);

} // namespace ProgramParser2
