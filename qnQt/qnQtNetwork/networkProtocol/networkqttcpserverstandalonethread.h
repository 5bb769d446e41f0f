// Runs a TCP server with a blocking listen on a thread of its own.
#pragma once

#include <QtCore/QThread>
#include <QtNetwork/QHostAddress>

#include <atomic>

namespace Quenta {
namespace QtExt {

class CNetworkQtTcpServer;
class INetworkServerHandler;

class CNetworkQtTcpServerStandaloneThread : public QThread
{
    Q_OBJECT

public:
    static const unsigned short kDefaultPort = 12345;
    static const int kStartLimitMs = 5000;

    CNetworkQtTcpServerStandaloneThread(INetworkServerHandler* handler, int timeoutMs,
                                        bool bOwnsHandler, unsigned short port = kDefaultPort,
                                        const QHostAddress& address = QHostAddress(
                                            QHostAddress::AnyIPv4));
    ~CNetworkQtTcpServerStandaloneThread() override;

    // Started and listening; throws when the thread ends or 5 s pass without listening (the
    // thread's trace holds the reason). The caller owns and deletes the thread.
    static CNetworkQtTcpServerStandaloneThread*
    Start(INetworkServerHandler* handler, int timeoutMs, bool bOwnsHandler,
          unsigned short port = kDefaultPort,
          const QHostAddress& address = QHostAddress(QHostAddress::AnyIPv4));

    // Ends the listening, waits for running connections and for the thread.
    void Stop();
    bool IsListening() const;
    // The port actually listened on (port 0 asks the system for one).
    unsigned short GetServerPort() const;

protected:
    void run() override;

private:
    INetworkServerHandler* m_pHandler;
    std::atomic<CNetworkQtTcpServer*> m_pServer;
    int m_nTimeoutMs;
    bool m_bOwnsHandler;
    unsigned short m_nPort;
    QHostAddress m_address;
};

} // namespace QtExt
} // namespace Quenta
