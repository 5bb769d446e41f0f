// The proxy of "MaintenanceService"; a failed call throws, so true is the only answer.
#pragma once

#include <qnLibraries/qnRemoteService/services/maintenance/imaintenancecommunicationproxy.h>

namespace Quenta {
namespace RemoteService {

class CMaintenanceRemoteServiceProxy : public IMaintenanceCommunicationProxy
{
public:
    CMaintenanceRemoteServiceProxy(ITransportClientInterface& transport,
                                   IRemoteProxySecurity& security);
    ~CMaintenanceRemoteServiceProxy() override;

    bool IsOnline() override;
    bool PingRequest() override;
    String::CSmartString<wchar_t> GenerateServiceDefinitionXml() override;

private:
    String::CSmartString<wchar_t> Call(const char* command);
};

} // namespace RemoteService
} // namespace Quenta
