// UTF-8 form of wide path texts for the file system, independent of any locale.
#pragma once

#include <string>

namespace Quenta {
namespace PathEncoding {

std::string ToUtf8(const wchar_t* text, std::size_t length);
std::string ToUtf8(const std::wstring& text);
// Invalid byte sequences become U+FFFD, so a foreign name never makes a walk fail.
std::wstring FromUtf8(const std::string& bytes);
std::wstring FromUtf8(const char* bytes, std::size_t length);

} // namespace PathEncoding
} // namespace Quenta
