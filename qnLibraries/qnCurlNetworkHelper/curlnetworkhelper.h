// One blocking HTTP or HTTPS request over libcurl, loaded on first use; statuses are not
// interpreted.
#pragma once

#include <qnLibraries/qnCurlNetworkHelper/httprequest.h>
#include <qnLibraries/qnCurlNetworkHelper/httpresponse.h>

#include <qnCore/qnString/smartstring.h>

#include <cstddef>

namespace Quenta {

class CCurlNetworkHelper
{
public:
    // Loads and starts libcurl now; the first request does it otherwise. Throws a framework
    // exception without the dump flag, as every call here does, when libcurl can't be loaded.
    static void GlobalInit();

    // True when the transfer completed (any status); throws a framework exception without the
    // dump flag otherwise. Appends to the response. Peer and host are verified against the
    // system's CAs, or the file of "cfg/system/networkCaFile" when set; only http and https,
    // no redirects, no proxy.
    static bool SendHttpRequest(stHttpRequest& request, stHttpResponse& response);
    // libcurl's write function: appends to the narrow string of pUserData.
    static std::size_t WriteCallback(char* pData, std::size_t nSize, std::size_t nCount,
                                     void* pUserData);
    // The text percent-escaped; the null text when libcurl fails.
    static String::CSmartString<char> EscapeUrl(String::CSmartString<char> text);
};

} // namespace Quenta
