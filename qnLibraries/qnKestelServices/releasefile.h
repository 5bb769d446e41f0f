// One file of a release to publish.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Kestel {

struct stReleaseFile
{
    String::CSmartString<wchar_t> osCode;
    String::CSmartString<wchar_t> osBit;
    String::CSmartString<wchar_t> minimalVersion;
    String::CSmartString<wchar_t> fileName;
    String::CSmartString<wchar_t> fileType;
};

} // namespace Kestel
