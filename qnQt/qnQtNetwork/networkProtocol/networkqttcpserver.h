// A TCP server that serves every accepted connection on a thread of Qt's global pool.
#pragma once

#include <qnCore/qnString/smartstring.h>

#include <QtNetwork/QHostAddress>
#include <QtNetwork/QTcpServer>

#include <atomic>

namespace Quenta {
namespace QtExt {

class INetworkServerHandler;

class CNetworkQtTcpServer : public QTcpServer
{
    Q_OBJECT

public:
    static const int kMaxPoolThreads = 20;

    // Sets the global pool to 20 threads for the whole process.
    CNetworkQtTcpServer(INetworkServerHandler* handler, unsigned short connectionTimeoutMs,
                        int ioTimeoutMs, QObject* parent = nullptr);
    ~CNetworkQtTcpServer() override;

    // Listens or throws.
    bool ListenHelper(unsigned short port, const QHostAddress& address);
    // Accepts through the event loop of the server's thread.
    bool Listen(unsigned short port, const QHostAddress& address);
    // Accepts in steps of 500 ms until Stop, then closes.
    bool ListenBlocking(unsigned short port, const QHostAddress& address);
    // Ends the listening and waits until no connection is being served.
    void Stop();

    void UpdateConnectionCount(int delta);
    int GetConnectionCount() const { return m_nConnections.load(); }
    INetworkServerHandler* GetHandler() const { return m_pHandler; }
    // Readable from any thread, unlike isListening.
    bool IsListeningNow() const { return m_bListening.load(); }
    // The port listened on (a listen on port 0 gets one from the system); 0 before.
    unsigned short GetListeningPort() const { return m_nListeningPort.load(); }

protected:
    void incomingConnection(qintptr descriptor) override;

private:
    INetworkServerHandler* m_pHandler;
    unsigned short m_nConnectionTimeoutMs;
    int m_nIoTimeoutMs;
    std::atomic<bool> m_bBlocking;
    std::atomic<bool> m_bStop;
    std::atomic<int> m_nConnections;
    std::atomic<bool> m_bListening;
    std::atomic<unsigned short> m_nListeningPort;
};

} // namespace QtExt
} // namespace Quenta
