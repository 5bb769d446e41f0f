/*
 * Reshapes identifiers and finds substrings, in free functions that share no state. The converters
 * leave their input alone and return a new string; the search functions return pointers into the
 * caller's text, good only while that text stays in place. The tests for capitals, letters and
 * digits that use the C library's wide character functions depend on the current C locale beyond
 * ASCII.
 */
#include "stringutils.h"

#include <cwctype>

namespace String {

namespace {

bool IsUpper(wchar_t c) { return std::iswupper(static_cast<wint_t>(c)) != 0; }

} // namespace

// Lowers each capital and sets a separator before it, except at the start: "XMLFile" becomes
// "x_m_l_file". With keepCapitalRuns only the first capital of a run gets one, giving "xmlfile".
CSmartString<wchar_t> ConvertCamelCaseToSeparated(const wchar_t* text, wchar_t separator,
                                                  bool keepCapitalRuns)
{
    const int length = string_trait<wchar_t>::Length(text);
    bool anyUpper = false;
    for (int i = 0; i < length && !anyUpper; ++i)
        anyUpper = IsUpper(text[i]);
    // Text without a capital comes back as it is, spaces included: "my name" stays, while "My
    // name" becomes "my_name".
    if (!anyUpper)
        return CSmartString<wchar_t>(text ? text : L"");

    CSmartString<wchar_t> result;
    result.GetWriteBuffer(length * 2);
    wchar_t previous = 0;
    bool inCapitalRun = false;
    auto put = [&](wchar_t c) {
        result.Append(&c, 1);
        previous = c;
    };
    for (int i = 0; i < length; ++i) {
        const wchar_t c = text[i];
        if (IsUpper(c)) {
            // The look at the previous output character avoids doubled separators: "My Entity" and
            // "My_Entity" both give "my_entity".
            if (i != 0 && previous != separator && !inCapitalRun)
                put(separator);
            put(string_trait<wchar_t>::ToLower(c));
            if (keepCapitalRuns)
                inCapitalRun = true;
        } else if (c == L' ') {
            if (previous != separator)
                put(separator);
        } else {
            put(c);
            inCapitalRun = false;
        }
    }
    return result;
}

CSmartString<wchar_t> ConvertSeparatedToCamelCase(const wchar_t* text, wchar_t separator,
                                                  bool firstLower)
{
    const int length = string_trait<wchar_t>::Length(text);
    CSmartString<wchar_t> result;
    if (length == 0)
        return result;
    wchar_t* out = result.GetWriteBuffer(length);
    int n = 0;
    // The first character is taken over even when it is the separator, so "_name" stays "_name";
    // later separators vanish and raise the next letter.
    out[n++] = firstLower ? string_trait<wchar_t>::ToLower(text[0])
                          : string_trait<wchar_t>::ToUpper(text[0]);
    bool upperNext = false;
    for (int i = 1; i < length; ++i) {
        const wchar_t c = text[i];
        if (c == separator) {
            upperNext = true;
            continue;
        }
        out[n++] = upperNext ? string_trait<wchar_t>::ToUpper(c) : c;
        upperNext = false;
    }
    result.SetLength(n);
    return result;
}

// The number is the run of digits before the last dot, or at the end when there is no dot. In
// "Column9.type" end is 7 and digitsStart 6, so "Column", 9 + 1 and ".type" are joined. Leading
// zeros are lost: "Item007" becomes "Item8".
CSmartString<wchar_t> IncrementNumericSuffix(const wchar_t* name, int defaultNumber)
{
    const int length = string_trait<wchar_t>::Length(name);
    if (length == 0)
        return CSmartString<wchar_t>(L"1");
    int end = length;
    for (int i = length - 1; i >= 0; --i) {
        if (name[i] == L'.') {
            end = i;
            break;
        }
    }
    int digitsStart = end;
    while (digitsStart > 1 && name[digitsStart - 1] >= L'0' && name[digitsStart - 1] <= L'9')
        --digitsStart;
    // One less than the default, because the common path below adds 1.
    long value = defaultNumber - 1L;
    if (digitsStart < end) {
        const CSmartString<wchar_t> digits(name + digitsStart, end - digitsStart);
        value = string_trait<wchar_t>::ToLong(digits.c_str(), 10);
        if (value < 0)
            value = defaultNumber - 1L;
    }
    CSmartString<wchar_t> result(name, digitsStart);
    if (result.IsNull() && digitsStart == 0)
        result.Empty();
    result.AppendFormat(L"%ld", value + 1);
    result.Append(name + end, length - end);
    return result;
}

CSmartString<wchar_t> MakePlural(const wchar_t* word)
{
    const int length = string_trait<wchar_t>::Length(word);
    if (length == 0)
        return CSmartString<wchar_t>(word);
    const wchar_t last = word[length - 1];
    const bool hasPrev = length > 1;
    const wchar_t prev = hasPrev ? word[length - 2] : 0;
    // Holds back the last two characters, which the cases put back or replace: "city" keeps "ci",
    // then gets "t" and "ies"; "day" keeps "d", then gets "a", "y" and "s".
    CSmartString<wchar_t> result(word, length - (hasPrev ? 2 : 1));
    if (length - (hasPrev ? 2 : 1) == 0)
        result.Empty();
    auto append = [&result](const wchar_t* text) { result.Append(text); };
    auto appendChar = [&result](wchar_t c) { result.Append(&c, 1); };
    switch (last) {
    case L'f':
        if (hasPrev)
            appendChar(prev);
        append(L"ves");
        break;
    case L'h':
    case L's':
    case L'x':
        if (hasPrev)
            appendChar(prev);
        appendChar(last);
        append(L"es");
        break;
    case L'y':
        if (!hasPrev) {
            append(L"ies");
        } else if (prev == L'a' || prev == L'e' || prev == L'i' || prev == L'o' || prev == L'u') {
            appendChar(prev);
            appendChar(last);
            append(L"s");
        } else {
            appendChar(prev);
            append(L"ies");
        }
        break;
    default:
        if (hasPrev)
            appendChar(prev);
        appendChar(last);
        append(L"s");
        break;
    }
    return result;
}

// The replacement goes in once for each hit, so "a--b" with "+" for "-" gives "a++b".
CSmartString<wchar_t> ReplaceCharacters(const wchar_t* text, const wchar_t* set,
                                        const wchar_t* replacement)
{
    if (!set)
        return CSmartString<wchar_t>(text);
    const int length = string_trait<wchar_t>::Length(text);
    CSmartString<wchar_t> result;
    for (int i = 0; i < length; ++i) {
        bool hit = false;
        for (const wchar_t* s = set; *s && !hit; ++s)
            hit = *s == text[i];
        if (hit)
            result.Append(replacement);
        else
            result.Append(text + i, 1);
    }
    return result;
}

CSmartString<wchar_t> ReplaceNonAlphanumeric(const wchar_t* text, wchar_t ch)
{
    CSmartString<wchar_t> result(text ? text : L"");
    const int length = result.GetLength();
    if (length == 0)
        return result;
    wchar_t* chars = result.GetWriteBuffer(length);
    for (int i = 0; i < length; ++i) {
        const wint_t c = static_cast<wint_t>(chars[i]);
        // Tests for lower and upper case rather than for letters as such, so a letter without case
        // is replaced too.
        if (!std::iswlower(c) && !std::iswupper(c) && !std::iswdigit(c))
            chars[i] = ch;
    }
    return result;
}

std::list<const wchar_t*> FindAllOccurrences(const wchar_t* text, const wchar_t* needle)
{
    std::list<const wchar_t*> positions;
    if (!text || !needle)
        return positions;
    // Resuming one character after a hit finds overlaps: "aa" in "aaa" is at 0 and 1.
    for (const wchar_t* hit = string_trait<wchar_t>::Find(text, needle); hit;
         hit = string_trait<wchar_t>::Find(hit + 1, needle)) {
        positions.push_back(hit);
        // An empty needle can be found at the terminator; stepping on from there would leave the
        // text.
        if (!*hit)
            break;
    }
    return positions;
}

namespace {

template <class T>
const T* FindLastSubstring(const T* text, const T* limit, const T* needle)
{
    if (!text || !needle)
        return nullptr;
    const T* last = nullptr;
    for (const T* hit = string_trait<T>::Find(text, needle); hit;
         hit = string_trait<T>::Find(hit + 1, needle)) {
        // Hits come in rising order, so the first one at or past limit ends the scan. Only the
        // start counts: for "ab" in "abab" with limit at offset 3, the hit at 2 is returned though
        // it ends at 4.
        if (limit && hit >= limit)
            break;
        last = hit;
        if (!*hit)
            break;
    }
    return last;
}

} // namespace

const wchar_t* FindLastSubstringW(const wchar_t* text, const wchar_t* limit, const wchar_t* needle)
{
    return FindLastSubstring(text, limit, needle);
}

const char* FindLastSubstringA(const char* text, const char* limit, const char* needle)
{
    return FindLastSubstring(text, limit, needle);
}

} // namespace String
