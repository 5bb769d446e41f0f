// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks) for the string data codec.
#pragma once

#include <cstddef>
#include <string>

namespace Quenta {

std::string EncodeBase64(const unsigned char* data, std::size_t size);
// Decodes into target (room for at least text size * 3 / 4 bytes); returns the bytes written.
// Characters outside the alphabet are skipped; decoding stops at the first "=".
std::size_t DecodeBase64(const char* text, std::size_t size, unsigned char* target);

} // namespace Quenta
