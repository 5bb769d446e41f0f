// The one warning a run gives for a setting whose stored value makes no sense.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <string>

namespace Quenta {

// Once a key a process, on standard error: the key, the value found and the value used instead.
// Answers whether this call printed it.
bool WarnUnusableSetting(const wchar_t* key, const String::CSmartString<wchar_t>& value,
                         const std::wstring& used);

} // namespace Quenta
