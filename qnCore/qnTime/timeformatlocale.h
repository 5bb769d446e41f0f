#pragma once

#include <locale>

namespace Quenta {

// The locale that formats (direction 0) or parses (direction 1) dates and times with a format,
// made once for each format and direction and cached until exit. Kept out of time.h, which about
// a quarter of all units include, so that they do not parse <locale>.
std::locale& GetTimeFormatLocale(const wchar_t* format, int direction);

} // namespace Quenta
