#pragma once

#include <qnCore/qnString/smartstring.h>

#include <locale>

namespace String {

class CRegExImpl;

// A wide regular expression (Perl syntax, case-sensitive) that keeps the groups of its last
// stored match.
class CRegEx
{
public:
    // Match type 0: any match is acceptable; 1: the engine's default rules (what the system uses).
    explicit CRegEx(const wchar_t* pattern, int matchType = 1);
    explicit CRegEx(const CSmartString<wchar_t>& pattern, int matchType = 1);
    CRegEx(const CRegEx&) = delete;
    CRegEx& operator=(const CRegEx&) = delete;
    ~CRegEx();

    // False on a syntax error (traced); the object then holds no pattern and matches nothing.
    bool SetRegex(const CSmartString<wchar_t>& pattern);

    bool Search(const CSmartString<wchar_t>& text) const;
    // As Search, and keeps the groups of the leftmost match.
    bool SearchAndStore(const CSmartString<wchar_t>& text);
    // True when the whole text matches; keeps the groups.
    bool Match(const CSmartString<wchar_t>& text);
    // Group i + 1 of the last stored match; the null string past the end.
    CSmartString<wchar_t> GetMatch(int index) const;
    int GetMatchCount() const;
    // Character index of the first match, -1 when there is none.
    int GetMatchPosition(const CSmartString<wchar_t>& text) const;

private:
    void ReleaseImpl();

    CRegExImpl* m_pImpl;
};

// The locale every wide pattern of the system is compiled under (UTF-8 character classes).
const std::locale& RegExPatternLocale();

CSmartString<wchar_t> RegExGet(const CSmartString<wchar_t>& text,
                               const CSmartString<wchar_t>& pattern, int position);
bool RegExMatch(const CSmartString<wchar_t>& text, const CSmartString<wchar_t>& pattern);

} // namespace String
