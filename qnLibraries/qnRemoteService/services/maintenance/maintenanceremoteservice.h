// "MaintenanceService": whether the server is up ("IsOnline", open to all) and, for holders of
// the password, a ping and the XML description of every service of the server.
#pragma once

#include <qnLibraries/qnRemoteService/core/iremoteservice.h>

namespace Quenta {
namespace RemoteService {

class CMaintenanceServiceHandler;

class CMaintenanceRemoteService : public IRemoteService
{
public:
    // Neither is owned.
    CMaintenanceRemoteService(CMaintenanceServiceHandler* pHandler,
                              IRemoteServiceSecurity* pSecurity);
    ~CMaintenanceRemoteService() override;

    String::CSmartString<wchar_t> GetServiceName() override;
    void ProceedCommand(stRequestStruct& request, stResponseStruct& response) override;
    void GetServiceDefinition(stServiceDefinition& definition) override;

private:
    CMaintenanceServiceHandler* m_pHandler;
};

} // namespace RemoteService
} // namespace Quenta
