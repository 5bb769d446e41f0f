// What the maintenance service asks of its server: that it is up, and its services' definitions.
#pragma once

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

class CRemoteServer;

class CMaintenanceServiceHandler
{
public:
    // The server is not owned and must outlive the handler.
    explicit CMaintenanceServiceHandler(CRemoteServer* pServer) : m_pServer(pServer) {}
    virtual ~CMaintenanceServiceHandler() {}

    virtual bool PingRequest() { return true; }
    virtual String::CSmartString<wchar_t> GenerateServiceDefinitionXml();

private:
    CRemoteServer* m_pServer;
};

} // namespace RemoteService
} // namespace Quenta
