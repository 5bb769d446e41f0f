/*
 * Holds the table of options and answers questions about a command line from it. The two token
 * searches walk the parser's tokens, pass each one that starts with a dash through Find, and work
 * with the row it returns. A row's address serves as the option's identity, which holds because
 * the table is a constant array that lives as long as the program. Both searches report "nothing
 * found" as a null text, so callers should test for null.
 */
#include <Controllers/Application/tolvicommandlineoptions.h>

#include <qnCore/qnCommon/commandlineparser.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;

using A = EOptionArgument;
using C = EOptionCommand;
using G = EOptionHelpGroup;

// Within a group of the help text the rows stand in the order of their lines.
const stCommandLineOption kOptions[] = {
    {L"import-project", A::Value, C::CommandLine, false, G::Input,
     L"-import-project ARG: import application model from ARG directory\n"},
    {L"orm", A::Value, C::CommandLine, false, G::Input,
     L"  -orm ARG         : ORM framework used in project\n"},
    {L"mvc", A::Value, C::CommandLine, false, G::Input,
     L"  [-mvc ARG]       : MVC framework used in project (optional)\n"},
    {L"export-image", A::Value, C::CommandLine, false, G::Output,
     L"-export-image      : exports imported data to image\n"},
    {L"without-border", A::None, C::CommandLine, false, G::Output,
     L"  [-without-border]: exports image without border (optional)\n"},
    {L"center-entities-horizontally", A::Value, C::CommandLine, false, G::None, nullptr},
    {L"center-entities-vertically", A::Value, C::CommandLine, false, G::None, nullptr},
    {L"verbose", A::None, C::CommandLine, false, G::Modifier,
     L"-verbose           : display more detailed info about progress\n"},
    {L"help", A::None, C::CommandLine, false, G::Other,
     L"-help              : display this help text\n"},
    {L"self-test", A::None, C::CommandLine, false, G::Other,
     L"-self-test         : validate tovli functions (generates test models)\n"},
    // A log file gets what the whole road traces.
    {L"log", A::None, C::Log, true, G::None, nullptr},
    {L"unittask", A::None, C::UnitTask, true, G::None, nullptr},
    {L"task", A::Value, C::UnitTask, false, G::None, nullptr},
    {L"param", A::Values, C::UnitTask, false, G::None, nullptr},
    {L"params", A::Value, C::UnitTask, false, G::None, nullptr},
    {L"list", A::None, C::UnitTask, false, G::None, nullptr},
    {L"crash-report", A::None, C::CrashReport, true, G::None, nullptr},
    {L"dump-directory", A::Value, C::CrashReport, false, G::None, nullptr},
    {L"project-files", A::Values, C::CrashReport, false, G::None, nullptr},
    {L"email", A::Value, C::CrashReport, false, G::None, nullptr},
    {L"app", A::Value, C::CrashReport, false, G::None, nullptr},
    {L"version", A::Value, C::CrashReport, false, G::None, nullptr},
    {L"xslt", A::Values, C::Xslt, true, G::None, nullptr},
    {L"application-update", A::None, C::Update, true, G::None, nullptr},
    {L"application-update-apply", A::None, C::Update, true, G::None, nullptr},
    {L"application-update-version", A::Value, C::Update, true, G::None, nullptr},
    {L"application-updated", A::None, C::Update, true, G::None, nullptr},
    {L"application-update-completed", A::None, C::Update, true, G::None, nullptr},
    {L"app-dir", A::Value, C::Update, false, G::None, nullptr},
    {L"update-dir", A::Value, C::Update, false, G::None, nullptr},
    {L"self-check", A::None, C::SelfCheck, true, G::None, nullptr},
};

} // namespace

// Begin and End form a half-open range: End points behind the last row and must not be read.
const stCommandLineOption* CTolviCommandLineOptions::Begin() { return std::begin(kOptions); }

const stCommandLineOption* CTolviCommandLineOptions::End() { return std::end(kOptions); }

// Builds a small parser that holds only this token and asks it for each row's name, so the
// matching rules live in the parser alone. The empty text in front fills the place of the program
// name at index 0. For "--ORM" the row named "orm" answers.
const stCommandLineOption* CTolviCommandLineOptions::Find(const WString& token)
{
    // Matched as the parser matches: any number of dashes, any letter case.
    const Quenta::CCommandLineParser alone(std::vector<WString>{WString(L""), token});
    for (const stCommandLineOption& option : kOptions) {
        if (alone.HasOption(WString(option.name), false))
            return &option;
    }
    // Reached when no row's name matches.
    return nullptr;
}

// For "tolvi -orm Doctrine -foo" the token at index 1 has a row, "Doctrine" is skipped for want of
// a dash, and "-foo" is returned as the user typed it.
WString CTolviCommandLineOptions::FindUnknownOption(const Quenta::CCommandLineParser& parser)
{
    const std::vector<WString>& tokens = parser.GetTokens();
    // Starts at 1 because index 0 holds the program name.
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const WString& token = tokens[i];
        // The empty test comes first, since the first character is read right after it. Only the
        // dash marks an option here, so a value that begins with a dash is looked up as an option
        // as well.
        if (token.IsNullOrEmpty() || token.c_str()[0] != L'-')
            continue;
        if (Find(token) == nullptr)
            return token;
    }
    // The cast selects the constructor that takes a pointer and gives a null text. A token that
    // was found is never empty, so the two results can't be confused.
    return WString(static_cast<const wchar_t*>(nullptr));
}

// For "tolvi -orm Doctrine -ORM Propel" the first option stores its row, and "-ORM" leads to the
// same row and is returned. Comparing rows and not texts catches repeats in another spelling.
WString CTolviCommandLineOptions::FindRepeatedOption(const Quenta::CCommandLineParser& parser)
{
    const std::vector<WString>& tokens = parser.GetTokens();
    std::vector<const stCommandLineOption*> seen;
    for (std::size_t i = 1; i < tokens.size(); ++i) {
        const WString& token = tokens[i];
        if (token.IsNullOrEmpty() || token.c_str()[0] != L'-')
            continue;
        const stCommandLineOption* option = Find(token);
        // Unknown options are left to FindUnknownOption. Options without a value may be repeated,
        // as in "-verbose -verbose", and so may those that take several values, such as "param".
        if (option == nullptr || option->argument != EOptionArgument::Value)
            continue;
        if (std::find(seen.begin(), seen.end(), option) != seen.end())
            return token;
        seen.push_back(option);
    }
    return WString(static_cast<const wchar_t*>(nullptr));
}

// The first test has the same conditions as the first two in ProceedCommandLine; change them
// together, or the two will disagree on when the help text is shown.
bool CTolviCommandLineOptions::AsksForUsageOnly(const Quenta::CCommandLineParser& parser)
{
    if (!parser.HasOption(L"help", false) && parser.GetArgumentCount() > 0)
        return false;
    for (const stCommandLineOption& option : kOptions) {
        // With "-help -log" the log row chooses a path of its own, so the answer is false. With
        // "-help -self-test" it stays true, because self-test belongs to the product's command
        // line, where help is tried first. A mere parameter such as "email" does not count either.
        if (option.bChoosesPath && option.command != EOptionCommand::CommandLine &&
            parser.HasOption(option.name, false))
            return false;
    }
    return true;
}

} // namespace Services
