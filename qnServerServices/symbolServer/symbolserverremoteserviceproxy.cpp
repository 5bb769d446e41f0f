#include <qnServerServices/symbolServer/symbolserverremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

namespace Quenta {
namespace ServerServices {

CSymbolServerRemoteServiceProxy::CSymbolServerRemoteServiceProxy(
    RemoteService::ITransportClientInterface& transport,
    RemoteService::IRemoteProxySecurity& security)
    : ISymbolServerCommunicationProxy(transport, security)
{
}

CSymbolServerRemoteServiceProxy::~CSymbolServerRemoteServiceProxy() {}

String::CSmartString<wchar_t> CSymbolServerRemoteServiceProxy::UploadSymbolFile(
    String::CSmartString<wchar_t> fileUuid)
{
    RemoteService::stRequestStruct request;
    request.strService = "SymbolServerService";
    request.strCommand = "UploadSymbolFile";
    request.params["fileUuid"].SetWide(fileUuid);
    RemoteService::stResponseStruct response;
    return String::CSmartString<wchar_t>(SendRequestToServer(request, response).GetWide());
}

} // namespace ServerServices
} // namespace Quenta
