// The maintenance service as its clients see it.
#pragma once

#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta {
namespace RemoteService {

class IMaintenanceCommunicationProxy : public IRemoteProxy
{
public:
    IMaintenanceCommunicationProxy(ITransportClientInterface& transport,
                                   IRemoteProxySecurity& security)
        : IRemoteProxy(transport, security)
    {
    }
    ~IMaintenanceCommunicationProxy() override {}

    virtual bool IsOnline() = 0;
    virtual bool PingRequest() = 0;
    virtual String::CSmartString<wchar_t> GenerateServiceDefinitionXml() = 0;
};

} // namespace RemoteService
} // namespace Quenta
