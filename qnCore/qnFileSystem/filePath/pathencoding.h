// Byte form of wide path texts for the file system, independent of any locale.
#pragma once

#include <string>

namespace Quenta {
namespace PathEncoding {

// UTF-8, except U+EF80 to U+EFFF, which give back the bytes a name read from disk held.
std::string ToUtf8(const wchar_t* text, std::size_t length);
std::string ToUtf8(const std::wstring& text);
// Lossless: a byte that is no part of valid UTF-8 becomes U+EF00 + byte, so every name read
// from disk names the same file again and a foreign name never makes a walk fail.
std::wstring FromUtf8(const std::string& bytes);
std::wstring FromUtf8(const char* bytes, std::size_t length);

} // namespace PathEncoding
} // namespace Quenta
