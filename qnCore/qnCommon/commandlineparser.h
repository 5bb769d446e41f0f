#pragma once

#include <qnCore/qnCommon/icommandlineparser.h>
#include <qnCore/qnString/smartstring.h>

#include <vector>

namespace Quenta {

// Options and their values over the process arguments. The arguments are kept as the tokens they
// arrived as, so a value can never turn into further options.
class CCommandLineParser : public ICommandLineParser
{
public:
    // Token 0 is the program path; every argument is decoded from UTF-8.
    CCommandLineParser(int argc, const char** argv);
    CCommandLineParser(int argc, char** argv);
    // A whole command line, split at blanks; double quotes protect blanks.
    explicit CCommandLineParser(const char* commandLine);
    explicit CCommandLineParser(const wchar_t* commandLine);
    // Ready-made tokens, token 0 being the program path.
    explicit CCommandLineParser(const std::vector<String::CSmartString<wchar_t>>& tokens);

    bool HasOption(String::CSmartString<wchar_t> option, bool bExactMatch = false) const override;
    std::vector<String::CSmartString<wchar_t>> GetValues(String::CSmartString<wchar_t> option,
                                                         bool bExactMatch = false) const override;
    String::CSmartString<wchar_t> GetValue(String::CSmartString<wchar_t> option, int index = 0,
                                           bool bExactMatch = false) const override;

    // The arguments after the program path; -1 for an empty command line.
    int GetArgumentCount() const;
    const std::vector<String::CSmartString<wchar_t>>& GetTokens() const { return m_vecTokens; }

private:
    void SplitCommandLine(const wchar_t* commandLine);
    // Index of the first argument that matches, or 0 when none does.
    std::size_t FindOption(const String::CSmartString<wchar_t>& option, bool bExactMatch) const;

    std::vector<String::CSmartString<wchar_t>> m_vecTokens;
};

} // namespace Quenta
