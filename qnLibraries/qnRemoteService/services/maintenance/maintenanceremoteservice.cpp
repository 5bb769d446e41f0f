#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceremoteservice.h>

#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/servicedefinition.h>
#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceservicehandler.h>

namespace Quenta {
namespace RemoteService {

String::CSmartString<wchar_t> CMaintenanceServiceHandler::GenerateServiceDefinitionXml()
{
    return m_pServer->GenerateServiceDefinitionXml();
}

CMaintenanceRemoteService::CMaintenanceRemoteService(CMaintenanceServiceHandler* pHandler,
                                                     IRemoteServiceSecurity* pSecurity)
    : IRemoteService(pSecurity), m_pHandler(pHandler)
{
}

CMaintenanceRemoteService::~CMaintenanceRemoteService() {}

String::CSmartString<wchar_t> CMaintenanceRemoteService::GetServiceName()
{
    return String::CSmartString<wchar_t>(L"MaintenanceService");
}

void CMaintenanceRemoteService::GetServiceDefinition(stServiceDefinition& definition)
{
    definition.enmSecurity = Protected;
    definition.commands["IsOnline"].enmSecurity = Public;
    definition.commands["PingRequest"];
    definition.commands["GenerateServiceDefinitionXml"];
}

void CMaintenanceRemoteService::ProceedCommand(stRequestStruct& request,
                                               stResponseStruct& response)
{
    if (request.strCommand == "IsOnline")
        response.result.SetWide(L"true");
    else if (request.strCommand == "PingRequest")
        response.result.SetWide(m_pHandler->PingRequest() ? L"true" : L"false");
    else if (request.strCommand == "GenerateServiceDefinitionXml")
        response.result.SetWide(m_pHandler->GenerateServiceDefinitionXml());
}

} // namespace RemoteService
} // namespace Quenta
