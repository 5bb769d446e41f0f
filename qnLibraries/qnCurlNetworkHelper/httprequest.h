// One HTTP request for the HTTP helper: URL, header lines, optional body and its limits.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <map>

namespace Quenta {

struct stHttpRequest
{
    typedef std::map<String::CSmartString<char>, String::CSmartString<char>> THeaders;

    explicit stHttpRequest(const char* pUrl);

    // Handed to libcurl unchanged.
    String::CSmartString<char> url;
    // The null or empty text: a GET without body; otherwise a POST of all its bytes.
    String::CSmartString<char> data;
    // Sent in the map's order, as "name: value".
    THeaders headers;
    // Seconds until the connection must stand, and until the whole transfer must be done.
    int nConnectTimeoutSeconds;
    int nTotalTimeoutSeconds;
};

} // namespace Quenta
