/*
 * Writes failed requests to the log with the text built by the base class, and ignores exceptions
 * that escape a connection.
 */
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include <qnCore/qnCommon/trace.h>

namespace Quenta {
namespace RemoteService {

void CExceptionHandlerEmpty::onServerException(boost::exception&) {}

void CExceptionHandlerEmpty::onExceptionOnRequest(stRequestStruct& request,
                                                  stResponseStruct& response,
                                                  boost::exception& e) const
{
    // The temporary text lives until the trace statement ends, so its c_str() stays valid.
    QN_TRACEW(Quenta::Debug::TraceTypeLog, L"Exception info:\n%ts",
              GetRequestExceptionText(request, response, e).c_str());
}

} // namespace RemoteService
} // namespace Quenta
