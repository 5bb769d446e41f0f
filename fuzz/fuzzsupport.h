// Shared by the fuzz targets: the input as the program's own text types.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnString/stringconversions.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>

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

// A broken invariant is a finding: abort so that libFuzzer keeps the input.
[[noreturn]] inline void Fail(const char* what)
{
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

} // namespace TolviFuzz
