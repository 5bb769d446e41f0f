// A release to publish with its files.
#pragma once

#include <qnLibraries/qnKestelServices/releasefile.h>

#include <qnCore/qnString/smartstring.h>
#include <qnCore/qnTime/time.h>

#include <vector>

namespace Kestel {

struct stRelease
{
    String::CSmartString<wchar_t> application;
    String::CSmartString<wchar_t> version;
    Quenta::CTime createdAt;
    String::CSmartString<wchar_t> state;
    String::CSmartString<wchar_t> changeLog;
    std::vector<stReleaseFile> files;
};

} // namespace Kestel
