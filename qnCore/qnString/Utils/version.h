#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {

// A four-part version number (major.minor.build.revision); missing parts are 0.
struct Version
{
    Version() = default;
    Version(int major_, int minor_, int build_ = 0, int revision_ = 0);

    // Reads the leading digits of up to four dot-separated parts; never fails.
    static Version Parse(const String::CSmartString<wchar_t>& text);
    // -1, 0 or 1 for a lower, equal or higher first text.
    static int CompareVersionStrings(const String::CSmartString<wchar_t>& a,
                                     const String::CSmartString<wchar_t>& b);

    int Compare(const Version& other) const;
    bool operator<(const Version& other) const { return Compare(other) < 0; }
    bool operator>(const Version& other) const { return Compare(other) > 0; }
    bool operator==(const Version& other) const { return Compare(other) == 0; }

    int nMajor = 0;
    int nMinor = 0;
    int nBuild = 0;
    int nRevision = 0;
};

} // namespace Quenta
