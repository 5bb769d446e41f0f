// Process locale set-up: UTF-8 character handling with the "C" decimal point.
#pragma once

namespace Quenta {

// LC_ALL "C.UTF-8" (wide case functions and wide printf of non-ASCII text need it), then
// LC_NUMERIC "C" so number formatting and parsing keep the dot. std::locale::global is left alone.
// Returns false when the UTF-8 locale is not available.
bool SetProcessLocale();

} // namespace Quenta
