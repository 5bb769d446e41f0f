// Splits a wide text at a separator string; pairs of quote strings protect separators.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <list>
#include <set>
#include <vector>

namespace String {

class CStringTokenizer
{
public:
    // No tokens.
    CStringTokenizer();
    // The text is borrowed: it must stay unchanged while the tokenizer is used.
    CStringTokenizer(const wchar_t* text, const wchar_t* separator, const wchar_t* quote = nullptr,
                     bool skipEmptyText = true);

    // Stores the new fields and splits again.
    void Init(const wchar_t* text, const wchar_t* separator, const wchar_t* quote = nullptr,
              bool skipEmptyText = true);

    int GetTokenCount() const { return static_cast<int>(m_tokenStarts.size()); }
    // The token without one leading and one trailing quote string; past the end defaultText
    // (null gives "(NULL)").
    CSmartString<wchar_t> GetToken(int index, const wchar_t* defaultText = nullptr) const;
    std::list<CSmartString<wchar_t>> GetTokenList() const;
    std::set<CSmartString<wchar_t>> GetTokenSet() const;

private:
    void Split();

    const wchar_t* m_text;
    const wchar_t* m_separator;
    const wchar_t* m_quote;
    bool m_skipEmptyText;
    std::vector<const wchar_t*> m_tokenStarts;
    std::vector<const wchar_t*> m_tokenEnds;
};

} // namespace String
