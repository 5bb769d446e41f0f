// Text of bytes whose encoding nothing declares, made valid UTF-8.
#pragma once

#include <cstddef>
#include <string>

namespace String {

// The bytes (a PHP source) as valid UTF-8: every valid sequence stays, every other byte is read
// as Latin-1. False, utf8 untouched, when the bytes are valid UTF-8 already, so the usual text
// costs one pass and no copy.
bool RepairUtf8AsLatin1(const char* bytes, std::size_t length, std::string& utf8);

} // namespace String
