// Command lines and trace capture for the plugin tests.
#pragma once

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnString/stringconversions.h>

#include <support/tracecapture.h>

#include <string>
#include <vector>

namespace PluginsTest
{

// Puts "tolvi" first, in the place argv[0] has on a real command line, and appends the arguments
// in their order. An empty list therefore still gives the parser one token.
inline Quenta::CCommandLineParser CommandLine(const std::vector<std::string>& arguments)
{
    std::vector<String::CSmartString<wchar_t>> tokens{String::CSmartString<wchar_t>(L"tolvi")};
    for (const std::string& argument : arguments)
        tokens.push_back(String::ConvertToWide(argument));
    return Quenta::CCommandLineParser(tokens);
}

using TolviTest::CTraceCapture;

} // namespace PluginsTest
