/*
 * Wraps boost::wregex behind CRegEx: SetRegex compiles the pattern, the search methods run it, and
 * SearchAndStore and Match leave their groups in CRegExImpl for GetMatch. A pattern that fails to
 * compile leaves an object whose searches answer false. The match type is checked when a search
 * runs, not at construction, so an unknown one raises its error there. RegExGet and RegExMatch use
 * a temporary CRegEx and so compile the pattern on each call.
 */
#include <qnCore/qnString/Utils/regex.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>

#include <boost/regex.hpp>

#include <locale>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace String {

class CRegExImpl
{
public:
    explicit CRegExImpl(int matchType) : m_matchType(matchType) {}

    boost::regex_constants::match_flag_type GetBoostFlags() const
    {
        if (m_matchType == 0)
            return boost::regex_constants::match_any;
        if (m_matchType == 1)
            return boost::regex_constants::match_default;
        Quenta::exception e(true);
        e << Quenta::MakeErrorMessage(L"Unkown match type");
        QN_THROW(e);
    }

    void Store(const boost::wcmatch& match)
    {
        // Group 0, the whole match, is left out, so GetMatch(0) is the first parenthesised group.
        // An unmatched group still takes a place, which keeps the numbers steady: (a)|(b) on "b"
        // stores "" and "b".
        m_groups.clear();
        for (std::size_t i = 1; i < match.size(); ++i) {
            const boost::wcsub_match& group = match[i];
            if (group.matched)
                m_groups.emplace_back(group.first, static_cast<int>(group.length()));
            else
                m_groups.emplace_back(L"");
        }
    }

    // Null while no valid pattern is set; copies share the compiled form.
    std::shared_ptr<const boost::wregex> m_pattern;
    std::vector<CSmartString<wchar_t>> m_groups;
    const int m_matchType;
};

namespace {

const wchar_t* Begin(const CSmartString<wchar_t>& text) { return text.c_str(); }
const wchar_t* End(const CSmartString<wchar_t>& text) { return text.c_str() + text.GetLength(); }

} // namespace

// Classes such as \w and [[:alpha:]] follow Unicode letters only under a UTF-8 locale; the
// global C++ locale stays "C", so the pattern gets its own.
const std::locale& RegExPatternLocale()
{
    // Built once, on first use. The constructor throws where the system lacks a locale of that
    // name; the classic one then steps in, so patterns can still be compiled.
    static const std::locale locale = [] {
        try {
            return std::locale("C.UTF-8");
        } catch (const std::runtime_error&) {
            return std::locale::classic();
        }
    }();
    return locale;
}

CRegEx::CRegEx(const wchar_t* pattern, int matchType) : m_pImpl(new CRegExImpl(matchType))
{
    SetRegex(CSmartString<wchar_t>(pattern));
}

CRegEx::CRegEx(const CSmartString<wchar_t>& pattern, int matchType)
    : m_pImpl(new CRegExImpl(matchType))
{
    SetRegex(pattern);
}

CRegEx::~CRegEx()
{
    ReleaseImpl();
}

void CRegEx::ReleaseImpl()
{
    delete m_pImpl;
    m_pImpl = nullptr;
}

bool CRegEx::SetRegex(const CSmartString<wchar_t>& pattern)
{
    try {
        std::shared_ptr<boost::wregex> compiled = std::make_shared<boost::wregex>();
        // Setting the locale discards any compiled expression, so it has to come before assign.
        compiled->imbue(RegExPatternLocale());
        compiled->assign(Begin(pattern), End(pattern));
        // Reached only once assign has succeeded, so a half-built pattern is never stored.
        m_pImpl->m_pattern = compiled;
        return true;
    } catch (const boost::regex_error& error) {
        // Searching on with the old pattern would silently answer for the wrong question.
        m_pImpl->m_pattern.reset();
        CSmartString<char> text;
        text.Format("Regular expression CODE: %d position %ld, Message: [%s]",
                    static_cast<int>(error.code()), static_cast<long>(error.position()),
                    error.what());
        QN_TRACEA(0, "#ERROR-REGEX: %s\n", text.c_str());
        return false;
    }
}

bool CRegEx::Search(const CSmartString<wchar_t>& text) const
{
    const boost::regex_constants::match_flag_type flags = m_pImpl->GetBoostFlags();
    if (!m_pImpl->m_pattern)
        return false;
    return boost::regex_search(Begin(text), End(text), *m_pImpl->m_pattern, flags);
}

bool CRegEx::SearchAndStore(const CSmartString<wchar_t>& text)
{
    // Taken before the pattern check, so an unknown match type raises its error even without a
    // pattern.
    const boost::regex_constants::match_flag_type flags = m_pImpl->GetBoostFlags();
    // Cleared up front: after a failed search GetMatchCount is 0 and no group of an earlier text
    // lingers.
    m_pImpl->m_groups.clear();
    if (!m_pImpl->m_pattern)
        return false;
    boost::wcmatch match;
    if (!boost::regex_search(Begin(text), End(text), match, *m_pImpl->m_pattern, flags))
        return false;
    m_pImpl->Store(match);
    return true;
}

bool CRegEx::Match(const CSmartString<wchar_t>& text)
{
    const boost::regex_constants::match_flag_type flags = m_pImpl->GetBoostFlags();
    m_pImpl->m_groups.clear();
    if (!m_pImpl->m_pattern)
        return false;
    boost::wcmatch match;
    if (!boost::regex_match(Begin(text), End(text), match, *m_pImpl->m_pattern, flags))
        return false;
    m_pImpl->Store(match);
    return true;
}

CSmartString<wchar_t> CRegEx::GetMatch(int index) const
{
    if (index < 0 || index >= GetMatchCount())
        return CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return m_pImpl->m_groups[static_cast<std::size_t>(index)];
}

int CRegEx::GetMatchCount() const
{
    return static_cast<int>(m_pImpl->m_groups.size());
}

int CRegEx::GetMatchPosition(const CSmartString<wchar_t>& text) const
{
    // Called for its check of the match type alone; the search below uses the default flags for
    // both types.
    m_pImpl->GetBoostFlags();
    // Empty text gives -1 even for a pattern that can match an empty text, such as a*.
    if (!m_pImpl->m_pattern || text.IsNullOrEmpty())
        return -1;
    boost::wcmatch match;
    if (!boost::regex_search(Begin(text), End(text), match, *m_pImpl->m_pattern))
        return -1;
    return static_cast<int>(match.position(static_cast<boost::wcmatch::size_type>(0)));
}

// The position counts groups from 0: "id=42" with id=([0-9]+) and 0 gives "42". The null string
// covers a bad pattern, no match and a position out of range alike.
CSmartString<wchar_t> RegExGet(const CSmartString<wchar_t>& text,
                               const CSmartString<wchar_t>& pattern, int position)
{
    CRegEx regex(pattern, 1);
    if (!regex.SearchAndStore(text))
        return CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
    return regex.GetMatch(position);
}

bool RegExMatch(const CSmartString<wchar_t>& text, const CSmartString<wchar_t>& pattern)
{
    CRegEx regex(pattern, 1);
    return regex.Search(text);
}

} // namespace String
