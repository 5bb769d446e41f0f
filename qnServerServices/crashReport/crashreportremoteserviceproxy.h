// The proxy of the remote service "CrashReportService".
#pragma once

#include <qnServerServices/crashReport/icrashreportcommunicationproxy.h>

namespace Quenta {
namespace ServerServices {

class CCrashReportRemoteServiceProxy : public ICrashReportCommunicationProxy
{
public:
    CCrashReportRemoteServiceProxy(RemoteService::ITransportClientInterface& transport,
                                   RemoteService::IRemoteProxySecurity& security);
    ~CCrashReportRemoteServiceProxy() override;

    String::CSmartString<wchar_t> UploadReportToServer(
        String::CSmartString<wchar_t> application, String::CSmartString<wchar_t> version,
        String::CSmartString<wchar_t> message, String::CSmartString<wchar_t> fileUuids) override;
};

} // namespace ServerServices
} // namespace Quenta
