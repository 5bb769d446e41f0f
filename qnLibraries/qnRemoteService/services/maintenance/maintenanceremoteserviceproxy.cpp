#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>

namespace Quenta {
namespace RemoteService {

CMaintenanceRemoteServiceProxy::CMaintenanceRemoteServiceProxy(
    ITransportClientInterface& transport, IRemoteProxySecurity& security)
    : IMaintenanceCommunicationProxy(transport, security)
{
}

CMaintenanceRemoteServiceProxy::~CMaintenanceRemoteServiceProxy() {}

String::CSmartString<wchar_t> CMaintenanceRemoteServiceProxy::Call(const char* command)
{
    stRequestStruct request;
    request.strService = "MaintenanceService";
    request.strCommand = command;
    stResponseStruct response;
    return String::CSmartString<wchar_t>(SendRequestToServer(request, response).GetWide());
}

bool CMaintenanceRemoteServiceProxy::IsOnline()
{
    Call("IsOnline");
    return true;
}

bool CMaintenanceRemoteServiceProxy::PingRequest()
{
    Call("PingRequest");
    return true;
}

String::CSmartString<wchar_t> CMaintenanceRemoteServiceProxy::GenerateServiceDefinitionXml()
{
    return Call("GenerateServiceDefinitionXml");
}

} // namespace RemoteService
} // namespace Quenta
