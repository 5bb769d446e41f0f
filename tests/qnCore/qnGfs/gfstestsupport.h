// Small helpers shared by the packed file store tests: a private folder and raw file access.
#pragma once

#include "testsupport.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace GfsTest {

// mkdtemp fills in the X characters in place, so it needs a writable buffer. On failure the result
// is empty, and callers must check for that.
inline std::string MakeFolder()
{
    std::string pattern = TolviTest::TempHome() + "/gfs-XXXXXX";
    char* made = mkdtemp(&pattern[0]);
    return made ? std::string(made) : std::string();
}

inline void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Widens char by char without decoding, so it is right for ASCII text and paths only.
inline std::wstring Wide(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// Stores the low byte first: 0xEFCDAB0F becomes 0F AB CD EF. The string must already reach offset
// + 3, as it is not extended.
inline void PutWord(std::string& bytes, size_t offset, unsigned int value)
{
    for (int i = 0; i < 4; ++i)
        bytes[offset + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
}

inline unsigned int GetWord(const std::string& bytes, size_t offset)
{
    unsigned int value = 0;
    // Goes from the high byte down. The cast to unsigned char stops a byte such as 0xEF from
    // sign-extending over the bits already collected.
    for (int i = 3; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    return value;
}

} // namespace GfsTest
