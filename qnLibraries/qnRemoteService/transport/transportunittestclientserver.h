// A client and a server transport in one object: a proxy's request goes straight to the
// server's request receiver, as records, on the caller's thread.
#pragma once

#include <qnLibraries/qnRemoteService/transport/transportclientbase2.h>
#include <qnLibraries/qnRemoteService/transport/transportserverbase2.h>

namespace Quenta {
namespace RemoteService {

class CTransportUnitTestClientServer : public CTransportClientBase2, public CTransportServerBase2
{
public:
    explicit CTransportUnitTestClientServer(IProtocol* pProtocol);
    explicit CTransportUnitTestClientServer(const boost::shared_ptr<IProtocol>& protocol);
    ~CTransportUnitTestClientServer() override;

    // Over the same protocol, without server handle and not listening.
    ITransportClientInterface* Clone() override;
    // Throws when no server handle was set.
    bool SendRequest(stRequestStruct& request, stResponseStruct& response) override;

    bool IsListening() override { return m_bListening; }
    void StartListening(bool) override { m_bListening = true; }
    void StopListening() override { m_bListening = false; }

private:
    bool m_bListening;
};

} // namespace RemoteService
} // namespace Quenta
