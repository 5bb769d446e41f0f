#include <qnServerServices/crashReport/crashreportremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

namespace Quenta {
namespace ServerServices {

CCrashReportRemoteServiceProxy::CCrashReportRemoteServiceProxy(
    RemoteService::ITransportClientInterface& transport,
    RemoteService::IRemoteProxySecurity& security)
    : ICrashReportCommunicationProxy(transport, security)
{
}

CCrashReportRemoteServiceProxy::~CCrashReportRemoteServiceProxy() {}

String::CSmartString<wchar_t> CCrashReportRemoteServiceProxy::UploadReportToServer(
    String::CSmartString<wchar_t> application, String::CSmartString<wchar_t> version,
    String::CSmartString<wchar_t> message, String::CSmartString<wchar_t> fileUuids)
{
    RemoteService::stRequestStruct request;
    request.strService = "CrashReportService";
    request.strCommand = "UploadReportToServer";
    request.params["application"].SetWide(application);
    request.params["version"].SetWide(version);
    request.params["message"].SetWide(message);
    request.params["fileUuids"].SetWide(fileUuids);
    RemoteService::stResponseStruct response;
    return String::CSmartString<wchar_t>(SendRequestToServer(request, response).GetWide());
}

} // namespace ServerServices
} // namespace Quenta
