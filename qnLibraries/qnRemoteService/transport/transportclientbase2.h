// Common base of the client transports: the protocol they run, shared or merely kept alive.
#pragma once

#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace RemoteService {

class IProtocol;

class CTransportClientBase2 : public ITransportClientInterface
{
public:
    // Not owned: whoever built the transport keeps the protocol alive.
    explicit CTransportClientBase2(IProtocol* pProtocol);
    explicit CTransportClientBase2(const boost::shared_ptr<IProtocol>& protocol);
    ~CTransportClientBase2() override;

    const boost::shared_ptr<IProtocol>& GetProtocolPtr() const { return m_protocol; }

protected:
    boost::shared_ptr<IProtocol> m_protocol;
};

} // namespace RemoteService
} // namespace Quenta
