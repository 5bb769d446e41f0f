// Shared by the fuzz targets: the input as the program's own text types.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

namespace TolviFuzz {

inline String::CSmartString<char> Bytes(const uint8_t* data, size_t size)
{
    return String::CSmartString<char>(reinterpret_cast<const char*>(data), static_cast<int>(size));
}

// The input read as UTF-8 the way the program reads a text file; false for bytes that are not
// text, which the readers never see.
inline bool Utf8Text(const uint8_t* data, size_t size, String::CSmartString<wchar_t>& text)
{
    try {
        text = String::ConvertToWide(reinterpret_cast<const char*>(data), static_cast<int>(size),
                                     "UTF-8");
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// The input's fields, separated by NUL bytes (always at least one).
inline std::vector<std::string> Fields(const uint8_t* data, size_t size)
{
    std::vector<std::string> fields(1);
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == 0)
            fields.emplace_back();
        else
            fields.back() += static_cast<char>(data[i]);
    }
    return fields;
}

// A broken invariant is a finding: abort so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

} // namespace TolviFuzz
