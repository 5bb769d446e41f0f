// The one table of the program's options: the command line's reader, the help text, the check
// for options no command takes and the decision whether a run only prints the usage text all
// read it, so a new option is one row.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <cstddef>

namespace Quenta
{
class CCommandLineParser;
} // namespace Quenta

namespace Services
{

// What follows an option on the command line.
enum class EOptionArgument
{
    None,
    Value,
    Values
};

// The command path that takes an option, in the order the application tries them.
enum class EOptionCommand
{
    // The file log of the whole road.
    Log,
    UnitTask,
    CrashReport,
    Xslt,
    Update,
    SelfCheck,
    // The product's command line: help, self-test, import and export.
    CommandLine
};

// The group of the help text an option's line stands in.
enum class EOptionHelpGroup
{
    None,
    Input,
    Output,
    Modifier,
    Other
};

struct stCommandLineOption
{
    const wchar_t* name;
    EOptionArgument argument;
    EOptionCommand command;
    // The option chooses its command's path; without it the others are its parameters.
    bool bChoosesPath;
    EOptionHelpGroup group;
    // The line of the help text, null when the help text leaves the option out.
    const wchar_t* help;
};

class CTolviCommandLineOptions
{
public:
    static const stCommandLineOption* Begin();
    static const stCommandLineOption* End();
    // The row of a name as the parser matches it (any number of dashes, any letter case); null
    // when no command takes it.
    static const stCommandLineOption* Find(const String::CSmartString<wchar_t>& token);

    // The first argument that the parser takes for an option and no command takes; null when
    // none.
    static String::CSmartString<wchar_t> FindUnknownOption(const Quenta::CCommandLineParser& parser);
    // The first argument that names again an option of one value (the parser would keep the
    // first value and drop this one); null when none.
    static String::CSmartString<wchar_t> FindRepeatedOption(const Quenta::CCommandLineParser& parser);
    // The arguments alone make the run the usage text: help or no arguments, and no option
    // that chooses a path taken before the product's command line (or the file log).
    static bool AsksForUsageOnly(const Quenta::CCommandLineParser& parser);
};

} // namespace Services
