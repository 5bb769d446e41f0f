// A wire protocol: the client side and the serving side of one remote call over a media
// accessor. Failures are exceptions.
#pragma once

namespace Quenta {
namespace RemoteService {

class CTransportMediaAccessorBase;
class IProtocolEventHandler;
struct stRequestStruct;
struct stResponseStruct;

class IProtocol
{
public:
    virtual ~IProtocol() {}
    virtual void SendRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                             stResponseStruct& response) = 0;
    virtual void ReceiveRequest(CTransportMediaAccessorBase& accessor,
                                IProtocolEventHandler* handler) = 0;
};

} // namespace RemoteService
} // namespace Quenta
