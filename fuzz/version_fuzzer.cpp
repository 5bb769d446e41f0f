// Version-number parsing; a text always compares equal to itself.
#include "fuzzsupport.h"

#include <qnCore/qnString/Utils/version.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    String::CSmartString<wchar_t> text;
    if (!TolviFuzz::Utf8Text(data, size, text))
        return 0;
    try {
        const Quenta::Version version = Quenta::Version::Parse(text);
        if (version.nMajor < 0 || version.nMinor < 0 || version.nBuild < 0
            || version.nRevision < 0)
            TolviFuzz::Fail("a negative version part");
        // Reached only for a text that Parse accepted, because its exception leaves the block; a
        // refused text is no failure. The comparison takes the raw text on both sides, not the
        // parsed version.
        if (Quenta::Version::CompareVersionStrings(text, text) != 0)
            TolviFuzz::Fail("a version differs from itself");
    } catch (const std::exception&) {
    }
    return 0;
}
