// Sends any command of any service with a parameter map and answers its result and parameters.
#pragma once

#include <qnLibraries/qnRemoteService/params.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

class ITransportClientInterface;

class CMaintenanceClient
{
public:
    // The transport is not owned.
    explicit CMaintenanceClient(ITransportClientInterface* pTransport) : m_pTransport(pTransport) {}

    // Throws on an error answer; outParams then stays as it was.
    String::CSmartString<wchar_t> UniversalRequest(String::CSmartString<wchar_t> service,
                                                   String::CSmartString<wchar_t> command,
                                                   const stParams& params, stParams& outParams);
    String::CSmartString<wchar_t> UniversalRequest(String::CSmartString<wchar_t> service,
                                                   String::CSmartString<wchar_t> command,
                                                   const stParams& params);

private:
    ITransportClientInterface* m_pTransport;
};

} // namespace RemoteService
} // namespace Quenta
