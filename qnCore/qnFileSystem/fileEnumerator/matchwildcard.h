// Case-insensitive whole-text match of a mask with "*" and "?".
#pragma once

namespace Quenta {

bool MatchWildcard(const wchar_t* mask, const wchar_t* text);

} // namespace Quenta
