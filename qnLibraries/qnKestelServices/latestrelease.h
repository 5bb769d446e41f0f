// One entry of the release service's answer for the latest release of a channel.
#pragma once

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/time.h>

namespace Kestel {

struct stLatestRelease
{
    String::CSmartString<wchar_t> version;
    // Not-a-date-time when the answer has none.
    Quenta::CTime createdAt;
    String::CSmartString<wchar_t> fileName;
    String::CSmartString<wchar_t> changeLog;
    String::CSmartString<wchar_t> minimalVersion;
    String::CSmartString<wchar_t> fileType;
    // The digest the service publishes for the file (hex), null when none.
    String::CSmartString<wchar_t> sha256;
};

} // namespace Kestel
