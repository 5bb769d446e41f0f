#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

// A new random (version 4) GUID as 36 lower-case characters without braces.
String::CSmartString<wchar_t> CreateGuidString();

// True for the null string, the empty text and the all-zero GUID.
bool IsNullGuid(const String::CSmartString<wchar_t>& text);
bool IsNullGuid(const wchar_t* text);

} // namespace Quenta
