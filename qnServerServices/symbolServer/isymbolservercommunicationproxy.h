// The symbol-server service: registers an uploaded file as a debugging-symbol file.
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace ServerServices {

class ISymbolServerCommunicationProxy : public RemoteService::IRemoteProxy
{
public:
    ISymbolServerCommunicationProxy(RemoteService::ITransportClientInterface& transport,
                                    RemoteService::IRemoteProxySecurity& security)
        : RemoteService::IRemoteProxy(transport, security)
    {
    }
    ~ISymbolServerCommunicationProxy() override {}

    virtual String::CSmartString<wchar_t> UploadSymbolFile(String::CSmartString<wchar_t> fileUuid) = 0;
};

} // namespace ServerServices
} // namespace Quenta
