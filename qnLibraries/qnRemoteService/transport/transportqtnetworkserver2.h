// The TCP server transport: each accepted connection is served on a pool thread, where the
// protocol reads a request through a socket accessor, lets the server answer it and writes the
// answer back.
#pragma once

#include <qnLibraries/qnRemoteService/transport/transportserverbase2.h>

#include <qnQt/qnQtNetwork/networkProtocol/inetworkserverhandler.h>

#include <QtNetwork/QHostAddress>

#include <memory>

namespace Quenta {
namespace QtExt {
class CNetworkQtTcpServer;
}

namespace RemoteService {

class CTransportQtNetworkServer2 : public CTransportServerBase2
{
public:
    class CTransportQtNetworkServer2Impl : public QtExt::INetworkServerHandler
    {
    public:
        CTransportQtNetworkServer2Impl(CTransportQtNetworkServer2& transport, int timeoutMs);
        ~CTransportQtNetworkServer2Impl() override;

        bool OnClientConnection(QtExt::CNetworkQtTcp* socket) override;
        void OnServerUnhandledException(boost::exception& e) override;

        QtExt::CNetworkQtTcpServer& GetServer() { return *m_pServer; }

    private:
        CTransportQtNetworkServer2& m_transport;
        std::unique_ptr<QtExt::CNetworkQtTcpServer> m_pServer;
    };

    // Listens on every IPv4 address unless given another; port 0 lets the system choose.
    CTransportQtNetworkServer2(const boost::shared_ptr<IProtocol>& protocol, unsigned short port,
                               int timeoutMs,
                               const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));
    CTransportQtNetworkServer2(IProtocol* pProtocol, unsigned short port, int timeoutMs,
                               ICustomExceptionHandler* pHandler,
                               const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));
    ~CTransportQtNetworkServer2() override;

    bool IsListening() override;
    void StartListening(bool bBlocking) override;
    // Ends the listening and waits until no connection is being served.
    void StopListening() override;
    void MoveToThread(QThread* thread) override;

    // The port listened on; the system's choice for port 0.
    unsigned short GetListeningPort() const;

private:
    std::unique_ptr<CTransportQtNetworkServer2Impl> m_pImpl;
    unsigned short m_nPort;
    QHostAddress m_address;
};

} // namespace RemoteService
} // namespace Quenta
