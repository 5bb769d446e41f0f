// Conversions between wide text (UTF-32 wchar_t), UTF-8 narrow text and std strings, and the
// small encoding layer under them (QString: qstringconversions.h). Invalid input throws utfcpp's
// exceptions ("Invalid UTF-8", "Invalid UTF-16", "Invalid code point", "Not enough space").
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstddef>
#include <string>

namespace String {

static_assert(sizeof(wchar_t) == 4, "the wide string is UTF-32 on this platform");

// 0 unknown, 1 bytes (UTF-8, ASCII, ANSI), 2 UTF-16, 3 UTF-32 (also WCHAR_T).
enum EEncodingKind
{
    EncodingUnknown = 0,
    EncodingUtf8 = 1,
    EncodingUtf16 = 2,
    EncodingUtf32 = 3
};

// Kind of an encoding name ("UTF-8", "ASCII", "ANSI", "UTF-16", "WCHAR_T", "UTF-32"), exact case.
int GetEncodingKind(const char* name);
// Converts sourceBytes bytes; returns the number of target units written. The target must be
// large enough (4 bytes a source unit always suffices).
std::size_t ConvertEncoding(const void* source, std::size_t sourceBytes, int fromKind,
                            void* target, int toKind);
std::size_t ConvertEncodingByName(const void* source, std::size_t sourceBytes,
                                  const char* fromName, void* target, const char* toName);

// Wide from narrow bytes in an encoding (a null text gives "(NULL)"; n = -1: up to the zero).
CSmartString<wchar_t> ConvertToWide(const char* text, int n = -1, const char* encoding = "UTF-8");
CSmartString<wchar_t> ConvertToWide(const CSmartString<char>& text, const char* encoding = "UTF-8");
CSmartString<wchar_t> ConvertToWide(const std::string& text, const char* encoding = "UTF-8");
// A copy sharing the buffer.
CSmartString<wchar_t> ConvertToWide(const CSmartString<wchar_t>& text, const char* encoding = "UTF-8");
CSmartString<wchar_t> ConvertToWide(const wchar_t* text, int n = -1);

// Narrow bytes in an encoding from wide text (a null text gives "(NULL)").
CSmartString<char> ConvertToNarrow(const CSmartString<wchar_t>& text, const char* encoding = "UTF-8");
CSmartString<char> ConvertToNarrow(const wchar_t* text, int n = -1, const char* encoding = "UTF-8");
CSmartString<char> ConvertToNarrow(const std::wstring& text, const char* encoding = "UTF-8");

// UTF-8 std::string of wide text.
std::string ConvertToStdString(const CSmartString<wchar_t>& text);
std::string ConvertToStdString(const wchar_t* text);
// std::wstring of wide text, and of UTF-8 bytes.
std::wstring ConvertToStdWString(const CSmartString<wchar_t>& text);
std::wstring ConvertToStdWString(const char* utf8);

// Lenient forms for text that only reports (traces, message outputs, error messages): what
// cannot be converted (bytes outside valid UTF-8, surrogates, values past U+10FFFF) becomes
// U+FFFD and nothing throws. pReplaced, when given, tells whether anything was replaced.
CSmartString<wchar_t> ConvertToWideLenient(const CSmartString<char>& utf8,
                                           bool* pReplaced = nullptr);
CSmartString<wchar_t> ConvertToWideLenient(const char* utf8, int n = -1);
CSmartString<char> ConvertToNarrowLenient(const CSmartString<wchar_t>& text,
                                          bool* pReplaced = nullptr);
CSmartString<char> ConvertToNarrowLenient(const wchar_t* text, int n = -1);

// Names handed over as bytes (file names, command-line arguments) without loss: a byte that is
// no part of valid UTF-8 decodes to U+EF00 + byte (U+EF80 to U+EFFF, private use, so valid
// text everywhere), and a valid sequence of a code point in that range decodes byte by byte in
// the same way, so the mapping stays one-to-one. Encoding gives the very bytes back; a
// surrogate or a value past U+10FFFF, which no decoded name holds, encodes as U+FFFD.
std::wstring DecodeNameBytes(const char* bytes, std::size_t length);
std::wstring DecodeNameBytes(const std::string& bytes);
std::string EncodeNameBytes(const wchar_t* text, std::size_t length);
std::string EncodeNameBytes(const std::wstring& text);

// Case of one wide character in the current C locale.
wchar_t ToUpperCase(wchar_t ch);
wchar_t ToLowerCase(wchar_t ch);

} // namespace String
