// The command-line parser fed a token list (tokens split at zero bytes, as argv holds them),
// then asked for each option that it holds.
#include "fuzzsupport.h"

#include <qnCore/qnCommon/commandlineparser.h>

#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<std::string> tokens = TolviFuzz::Fields(data, size);
    std::vector<const char*> argv;
    for (const std::string& token : tokens)
        argv.push_back(token.c_str());
    try {
        const Quenta::CCommandLineParser parser(static_cast<int>(argv.size()), argv.data());
        for (const String::CSmartString<wchar_t>& token : parser.GetTokens()) {
            for (bool exact : {false, true}) {
                const bool has = parser.HasOption(token, exact);
                const auto values = parser.GetValues(token, exact);
                parser.GetValue(token, 0, exact);
                if (!has && !values.empty())
                    TolviFuzz::Fail("values of an option that is not there");
            }
        }
        parser.GetArgumentCount();
    } catch (const std::exception&) {
    }
    return 0;
}
