/*
 * Turns process arguments or a command line text into wide tokens and answers questions about
 * options from them; a second class answers the same questions from a ready-made map. The parser's
 * constructors all fill one token list whose place 0 is the program path, so searches begin at 1
 * and index 0 can mean not found. The lookups build on each other: a single value is picked from
 * the list of values, which starts right after the option found and runs up to the next token with
 * a leading dash.
 */
#include <qnCore/qnCommon/commandlineparser.h>

#include <qnCore/qnCommon/commandlinestringmap.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/stringtokenizer.h>

#include <cstring>

namespace Quenta {

namespace {

// Built from a null pointer rather than from an empty text; both classes return it when there is
// no value to give.
String::CSmartString<wchar_t> NullWide()
{
    return String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr));
}

// Only the first character counts: "-5" and a lone "-" are options and end the values before them,
// while an empty token is a value.
bool IsOptionToken(const String::CSmartString<wchar_t>& token)
{
    return !token.IsEmpty() && token.c_str()[0] == L'-';
}

bool TokenMatches(const String::CSmartString<wchar_t>& token,
                  const String::CSmartString<wchar_t>& option, bool bExactMatch)
{
    if (!IsOptionToken(token))
        return false;
    // The whole token is compared, so here the option must carry its dashes: "-wait" is met by
    // "-wait", not by "wait".
    if (bExactMatch)
        return token == option;
    const wchar_t* name = token.c_str();
    // Dashes are dropped from the token but not from the option: "-wait" and "--wait" both become
    // "wait", so the caller passes the bare name.
    while (*name == L'-')
        ++name;
    return String::CompareW(name, option.c_str(), 0) == 0;
}

// Arguments are bytes, as file names are: decoded without loss, so a folder named on the
// command line is found again, and no argument makes the parser throw.
String::CSmartString<wchar_t> DecodeArgument(const char* argument)
{
    const std::wstring wide = String::DecodeNameBytes(argument, std::strlen(argument));
    return String::CSmartString<wchar_t>(wide.c_str(), static_cast<int>(wide.size()));
}

} // namespace

CCommandLineParser::CCommandLineParser(int argc, const char** argv)
{
    // A null entry becomes an empty token, so the arguments after it keep their places; the
    // decoder calls strlen and can't take null.
    for (int i = 0; i < argc; ++i)
        m_vecTokens.push_back(DecodeArgument(argv[i] != nullptr ? argv[i] : ""));
}

// char** doesn't convert to const char** by itself, hence the cast; the strings are only read.
CCommandLineParser::CCommandLineParser(int argc, char** argv)
    : CCommandLineParser(argc, const_cast<const char**>(argv))
{
}

CCommandLineParser::CCommandLineParser(const char* commandLine)
{
    const String::CSmartString<wchar_t> wide =
        DecodeArgument(commandLine != nullptr ? commandLine : "");
    SplitCommandLine(wide.c_str());
}

CCommandLineParser::CCommandLineParser(const wchar_t* commandLine)
{
    SplitCommandLine(commandLine != nullptr ? commandLine : L"");
}

CCommandLineParser::CCommandLineParser(const std::vector<String::CSmartString<wchar_t>>& tokens)
    : m_vecTokens(tokens)
{
}

void CCommandLineParser::SplitCommandLine(const wchar_t* commandLine)
{
    const String::CStringTokenizer tokenizer(commandLine, L" ", L"\"", true);
    const int count = tokenizer.GetTokenCount();
    m_vecTokens.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i)
        m_vecTokens.push_back(tokenizer.GetToken(i));
}

std::size_t CCommandLineParser::FindOption(const String::CSmartString<wchar_t>& option,
                                           bool bExactMatch) const
{
    // Starting at 1 keeps the program path from being taken for an option and also covers an empty
    // list. When an option is repeated, the first one wins.
    for (std::size_t i = 1; i < m_vecTokens.size(); ++i) {
        if (TokenMatches(m_vecTokens[i], option, bExactMatch))
            return i;
    }
    return 0;
}

bool CCommandLineParser::HasOption(String::CSmartString<wchar_t> option, bool bExactMatch) const
{
    return FindOption(option, bExactMatch) != 0;
}

std::vector<String::CSmartString<wchar_t>> CCommandLineParser::GetValues(
    String::CSmartString<wchar_t> option, bool bExactMatch) const
{
    std::vector<String::CSmartString<wchar_t>> values;
    std::size_t first;
    if (option.IsNull()) {
        // No option: the leading arguments before the first option.
        first = 1;
    } else {
        const std::size_t found = FindOption(option, bExactMatch);
        // A missing option and one without values both give an empty list; HasOption tells them
        // apart.
        if (found == 0)
            return values;
        first = found + 1;
    }
    // With {app, -f, a, b, -g} and the option f this takes a and b and stops at -g. Values after a
    // later -f are not gathered.
    for (std::size_t i = first; i < m_vecTokens.size() && !IsOptionToken(m_vecTokens[i]); ++i)
        values.push_back(m_vecTokens[i]);
    return values;
}

String::CSmartString<wchar_t> CCommandLineParser::GetValue(String::CSmartString<wchar_t> option,
                                                           int index, bool bExactMatch) const
{
    const std::vector<String::CSmartString<wchar_t>> values = GetValues(option, bExactMatch);
    // The sign is tested before the cast, which would turn a negative index into a huge unsigned
    // one.
    if (index < 0 || static_cast<std::size_t>(index) >= values.size())
        return NullWide();
    return values[static_cast<std::size_t>(index)];
}

int CCommandLineParser::GetArgumentCount() const
{
    // The cast comes before the subtraction, so an empty list gives -1 and not a wrapped unsigned
    // value.
    return static_cast<int>(m_vecTokens.size()) - 1;
}

CCommandLineStringMap::CCommandLineStringMap(const OptionMap& options) : m_mapOptions(options) {}

// The map's own key order decides what matches: no dashes are stripped and the exact-match flag
// has no effect.
bool CCommandLineStringMap::HasOption(String::CSmartString<wchar_t> option, bool) const
{
    return m_mapOptions.find(option) != m_mapOptions.end();
}

// A null option has no special meaning here, unlike in the parser; it is looked up like any other
// key.
std::vector<String::CSmartString<wchar_t>> CCommandLineStringMap::GetValues(
    String::CSmartString<wchar_t> option, bool) const
{
    std::vector<String::CSmartString<wchar_t>> values;
    OptionMap::const_iterator it = m_mapOptions.find(option);
    if (it != m_mapOptions.end())
        values.push_back(it->second);
    return values;
}

// The index is ignored: an option in the map gives its one value for index 3 just as for 0.
String::CSmartString<wchar_t> CCommandLineStringMap::GetValue(String::CSmartString<wchar_t> option,
                                                              int, bool) const
{
    OptionMap::const_iterator it = m_mapOptions.find(option);
    return it != m_mapOptions.end() ? it->second : NullWide();
}

} // namespace Quenta
