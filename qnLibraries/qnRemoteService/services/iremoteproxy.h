// Base of every remote-service client: sends a request through the client transport after the
// proxy security has prepared it, and turns an error answer into an exception.
#pragma once

#include <qnCore/qnString/universalstringholder.h>

namespace Quenta {
namespace RemoteService {

class IRemoteProxySecurity;
class ITransportClientInterface;
struct stRequestStruct;
struct stResponseStruct;

class IRemoteProxy
{
public:
    // Neither is owned; both must outlive the proxy.
    IRemoteProxy(ITransportClientInterface& transport, IRemoteProxySecurity& security);
    virtual ~IRemoteProxy();

    // The response's own result; throws "[service.command] remote error. ..." on an error answer.
    virtual String::CUniversalStringHolder& SendRequestToServer(stRequestStruct& request,
                                                                stResponseStruct& response);

protected:
    ITransportClientInterface& m_transport;
    IRemoteProxySecurity& m_security;
};

} // namespace RemoteService
} // namespace Quenta
