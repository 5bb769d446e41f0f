/*
 * Splits wide text at a separator while keeping quoted stretches together. Split records the start
 * and end of each token as pointers into the caller's text, and GetToken later copies one out and
 * strips its quotes. The text and the quote must therefore stay alive and unchanged for as long as
 * tokens are read.
 */
#include "stringtokenizer.h"

#include <cwchar>
#include <map>

namespace String {

CStringTokenizer::CStringTokenizer()
    : m_text(nullptr), m_separator(nullptr), m_quote(nullptr), m_skipEmptyText(true)
{
}

CStringTokenizer::CStringTokenizer(const wchar_t* text, const wchar_t* separator,
                                   const wchar_t* quote, bool skipEmptyText)
{
    Init(text, separator, quote, skipEmptyText);
}

void CStringTokenizer::Init(const wchar_t* text, const wchar_t* separator, const wchar_t* quote,
                            bool skipEmptyText)
{
    m_text = text;
    m_separator = separator;
    m_quote = quote;
    m_skipEmptyText = skipEmptyText;
    Split();
}

void CStringTokenizer::Split()
{
    m_tokenStarts.clear();
    m_tokenEnds.clear();
    if (!m_text)
        return;
    // The flag matters only for a wholly empty text, which otherwise gives one empty token. Empty
    // tokens between separators are kept either way: "a,,b" gives three.
    if (m_skipEmptyText && !*m_text)
        return;

    // Boundary candidates by position; true marks a quote (a quote wins over a separator).
    std::map<const wchar_t*, bool> candidates;
    const bool hasSeparator = m_separator && *m_separator;
    if (hasSeparator) {
        for (const wchar_t* hit = std::wcsstr(m_text, m_separator); hit && *hit;
             hit = std::wcsstr(hit + 1, m_separator))
            candidates.emplace(hit, false);
    }
    if (m_quote && *m_quote) {
        for (const wchar_t* hit = std::wcsstr(m_text, m_quote); hit && *hit;
             hit = std::wcsstr(hit + 1, m_quote))
            candidates[hit] = true;
    }

    // Pair quotes from the left; both quotes of a pair and everything between them go.
    for (;;) {
        // The search restarts at the beginning after each erase. In a,"b,c",d the quotes at 2 and
        // 6 go together with the comma at 4, leaving the boundaries 1 and 7.
        auto first = candidates.begin();
        while (first != candidates.end() && !first->second)
            ++first;
        if (first == candidates.end())
            break;
        auto second = std::next(first);
        while (second != candidates.end() && !second->second)
            ++second;
        // A last quote without a partner stays in the map and acts as a boundary.
        if (second == candidates.end())
            break;
        candidates.erase(first, std::next(second));
    }

    const std::size_t separatorLength = hasSeparator ? std::wcslen(m_separator) : 0;
    const wchar_t* start = m_text;
    // The map is ordered by address, so boundaries come in text order. There is always one token
    // more than there are boundaries.
    for (const auto& candidate : candidates) {
        m_tokenStarts.push_back(start);
        m_tokenEnds.push_back(candidate.first);
        start = candidate.first + separatorLength;
    }
    m_tokenStarts.push_back(start);
    m_tokenEnds.push_back(m_text + std::wcslen(m_text));
    // A quote longer than the separator can leave a start past the end of its own token.
    for (std::size_t i = 0; i < m_tokenStarts.size(); ++i) {
        if (m_tokenStarts[i] > m_tokenEnds[i])
            m_tokenStarts[i] = m_tokenEnds[i];
    }
}

CSmartString<wchar_t> CStringTokenizer::GetToken(int index, const wchar_t* defaultText) const
{
    // An index out of range is no error; it yields the default text.
    if (index < 0 || index >= GetTokenCount())
        return CSmartString<wchar_t>(defaultText);
    const wchar_t* begin = m_tokenStarts[std::size_t(index)];
    const wchar_t* end = m_tokenEnds[std::size_t(index)];
    if (m_quote && *m_quote) {
        const std::ptrdiff_t quoteLength = std::ptrdiff_t(std::wcslen(m_quote));
        // Each end is stripped on its own, once at most. The length is measured again for the
        // second test, so a token that is a single quote mark is not stripped twice.
        if (end - begin >= quoteLength && std::wcsncmp(begin, m_quote, std::size_t(quoteLength)) == 0)
            begin += quoteLength;
        if (end - begin >= quoteLength &&
            std::wcsncmp(end - quoteLength, m_quote, std::size_t(quoteLength)) == 0)
            end -= quoteLength;
    }
    if (begin == end)
        return CSmartString<wchar_t>();
    return CSmartString<wchar_t>(begin, int(end - begin));
}

std::list<CSmartString<wchar_t>> CStringTokenizer::GetTokenList() const
{
    std::list<CSmartString<wchar_t>> tokens;
    for (int i = 0; i < GetTokenCount(); ++i)
        tokens.push_back(GetToken(i));
    return tokens;
}

// Unlike GetTokenList, this drops duplicates and loses the order of the text.
std::set<CSmartString<wchar_t>> CStringTokenizer::GetTokenSet() const
{
    std::set<CSmartString<wchar_t>> tokens;
    for (int i = 0; i < GetTokenCount(); ++i)
        tokens.insert(GetToken(i));
    return tokens;
}

} // namespace String
