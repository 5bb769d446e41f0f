// The crash-report service as the crash-report package sees it.
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace ServerServices {

class ICrashReportCommunicationProxy : public RemoteService::IRemoteProxy
{
public:
    ICrashReportCommunicationProxy(RemoteService::ITransportClientInterface& transport,
                                   RemoteService::IRemoteProxySecurity& security)
        : RemoteService::IRemoteProxy(transport, security)
    {
    }
    ~ICrashReportCommunicationProxy() override {}

    // Registers one report; fileUuids are the uploads' uuids joined by ",".
    virtual String::CSmartString<wchar_t> UploadReportToServer(
        String::CSmartString<wchar_t> application, String::CSmartString<wchar_t> version,
        String::CSmartString<wchar_t> message, String::CSmartString<wchar_t> fileUuids) = 0;
};

} // namespace ServerServices
} // namespace Quenta
