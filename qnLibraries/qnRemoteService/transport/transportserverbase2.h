// Common base of the server transports: the protocol and the server's request receiver.
#pragma once

#include <qnLibraries/qnRemoteService/transport/itransportserverinterface.h>

#include <boost/shared_ptr.hpp>

namespace Quenta {
namespace RemoteService {

class IProtocol;

class CTransportServerBase2 : public ITransportServerInterface
{
public:
    explicit CTransportServerBase2(const boost::shared_ptr<IProtocol>& protocol);
    // The protocol is not owned.
    CTransportServerBase2(IProtocol* pProtocol, ICustomExceptionHandler* pHandler);
    ~CTransportServerBase2() override;

    void SetServerHandle(IProtocolEventHandler* handle) override { m_pServerHandle = handle; }
    IProtocolEventHandler* GetServerHandle() const { return m_pServerHandle; }
    const boost::shared_ptr<IProtocol>& GetServerProtocol() const { return m_serverProtocol; }

protected:
    boost::shared_ptr<IProtocol> m_serverProtocol;
    IProtocolEventHandler* m_pServerHandle;
};

} // namespace RemoteService
} // namespace Quenta
