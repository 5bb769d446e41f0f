#pragma once

#include <qnCore/qnString/smartstring.h>

#include <vector>

namespace Quenta {

// What a command path asks of the command line: is an option there, and which values follow it.
class ICommandLineParser
{
public:
    virtual ~ICommandLineParser() {}

    virtual bool HasOption(String::CSmartString<wchar_t> option, bool bExactMatch) const = 0;
    virtual std::vector<String::CSmartString<wchar_t>> GetValues(
        String::CSmartString<wchar_t> option, bool bExactMatch) const = 0;
    // Element index of GetValues; the null string when there are not that many values.
    virtual String::CSmartString<wchar_t> GetValue(String::CSmartString<wchar_t> option, int index,
                                                   bool bExactMatch) const = 0;
};

} // namespace Quenta
