// The client of the release service: latest release of a channel, release list, publishing and
// state changes.
#pragma once

#include <qnLibraries/qnKestelServices/latestrelease.h>
#include <qnLibraries/qnKestelServices/release.h>
#include <qnLibraries/qnKestelServices/servicebase.h>

#include <vector>

namespace Kestel {

class CServiceReleases : public CServiceBase
{
public:
    // The settings are not owned and must outlive the client.
    explicit CServiceReleases(stConnectionSettings* pSettings);
    ~CServiceReleases() override;

    // The entries in the service's order; a 404 gives none, other failures throw.
    std::vector<stLatestRelease> GetLatestRelease(String::CSmartString<wchar_t> application,
                                                  String::CSmartString<wchar_t> channel,
                                                  String::CSmartString<wchar_t> osCode,
                                                  String::CSmartString<wchar_t> osBit,
                                                  String::CSmartString<wchar_t> build);
    // The answer body as it came (UTF-8).
    String::CSmartString<char> GetReleaseList(String::CSmartString<wchar_t> application);
    bool AddRelease(const stRelease& release);
    bool ChangeReleaseState(String::CSmartString<wchar_t> a, String::CSmartString<wchar_t> b,
                            String::CSmartString<wchar_t> c);

    // The path of the given segments, each percent-encoded as one segment; a segment holding
    // "/" or ".." is refused with an exception.
    static String::CSmartString<char> BuildPath(const char* prefix,
                                                const std::vector<String::CSmartString<wchar_t>>& segments);
};

} // namespace Kestel
