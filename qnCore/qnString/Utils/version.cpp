#include <qnCore/qnString/Utils/version.h>

#include <qnCore/qnString/Utils/regex.h>

#include <climits>
#include <cwchar>

namespace Quenta {

namespace {

int ReadPart(const String::CRegEx& regex, int index)
{
    const String::CSmartString<wchar_t> group = regex.GetMatch(index);
    if (group.IsNullOrEmpty())
        return 0;
    // The parts are plain digits; one beyond the int range counts as the highest part.
    const long value = std::wcstol(group.c_str(), nullptr, 10);
    return value > INT_MAX ? INT_MAX : static_cast<int>(value);
}

int Sign(int a, int b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

} // namespace

Version::Version(int major_, int minor_, int build_, int revision_)
    : nMajor(major_), nMinor(minor_), nBuild(build_), nRevision(revision_)
{
}

Version Version::Parse(const String::CSmartString<wchar_t>& text)
{
    // Each part and each dot is optional and the tail takes the rest: "2.5-beta" gives 2, 5, 0, 0,
    // and "v2.5", with no digit in front, gives four zeros.
    String::CRegEx regex(L"([0-9]*)\\.?([0-9]*)\\.?([0-9]*)\\.?([0-9]*).*", 1);
    Version result;
    if (regex.Match(text)) {
        result.nMajor = ReadPart(regex, 0);
        result.nMinor = ReadPart(regex, 1);
        result.nBuild = ReadPart(regex, 2);
        result.nRevision = ReadPart(regex, 3);
    }
    return result;
}

int Version::CompareVersionStrings(const String::CSmartString<wchar_t>& a,
                                   const String::CSmartString<wchar_t>& b)
{
    return Parse(a).Compare(Parse(b));
}

int Version::Compare(const Version& other) const
{
    // Sign gives 0 for equal parts, which lets the next part decide.
    if (int c = Sign(nMajor, other.nMajor))
        return c;
    if (int c = Sign(nMinor, other.nMinor))
        return c;
    if (int c = Sign(nBuild, other.nBuild))
        return c;
    return Sign(nRevision, other.nRevision);
}

} // namespace Quenta
