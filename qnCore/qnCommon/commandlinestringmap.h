/*
 * Answers command line questions from a map, through the same interface as the parser of real
 * arguments; the match flag and the index are accepted but play no part.
 */
#pragma once

#include <qnCore/qnCommon/icommandlineparser.h>
#include <qnCore/qnString/smartstring.h>

#include <map>
#include <vector>

namespace Quenta {

// A ready-made option map standing in for a command line (one value an option).
class CCommandLineStringMap : public ICommandLineParser
{
public:
    typedef std::map<String::CSmartString<wchar_t>, String::CSmartString<wchar_t>> OptionMap;

    // Keeps a copy, so later changes to the caller's map don't show here.
    explicit CCommandLineStringMap(const OptionMap& options);

    bool HasOption(String::CSmartString<wchar_t> option, bool bExactMatch = false) const override;
    // Holds one entry when the option is in the map and is empty otherwise.
    std::vector<String::CSmartString<wchar_t>> GetValues(String::CSmartString<wchar_t> option,
                                                         bool bExactMatch = false) const override;
    String::CSmartString<wchar_t> GetValue(String::CSmartString<wchar_t> option, int index = 0,
                                           bool bExactMatch = false) const override;

private:
    OptionMap m_mapOptions;
};

} // namespace Quenta
