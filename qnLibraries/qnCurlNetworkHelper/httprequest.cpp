/*
 * Starts a request as a GET with default limits, and a response with empty texts to append to.
 */
#include <qnLibraries/qnCurlNetworkHelper/httprequest.h>

#include <qnLibraries/qnCurlNetworkHelper/httpresponse.h>

namespace Quenta {

stHttpRequest::stHttpRequest(const char* pUrl)
    : url(pUrl), data(""), nConnectTimeoutSeconds(5), nTotalTimeoutSeconds(15)
{
}

stHttpResponse::stHttpResponse() : headers(""), body("") {}

} // namespace Quenta
