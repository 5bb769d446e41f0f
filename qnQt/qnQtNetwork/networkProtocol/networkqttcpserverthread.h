// Serves one accepted connection on a pool thread: builds its socket and calls the handler.
#pragma once

#include <QtCore/QRunnable>

namespace Quenta {
namespace QtExt {

class CNetworkQtTcpServer;

class CNetworkQtTcpServerThread : public QRunnable
{
public:
    CNetworkQtTcpServerThread(CNetworkQtTcpServer* server, qintptr descriptor,
                              int connectionTimeoutMs, int ioTimeoutMs);
    ~CNetworkQtTcpServerThread() override;

    // No exception leaves: failures go to the handler or the trace.
    void run() override;

private:
    void Serve();

    CNetworkQtTcpServer* m_pServer;
    qintptr m_descriptor;
    int m_nConnectionTimeoutMs;
    int m_nIoTimeoutMs;
};

} // namespace QtExt
} // namespace Quenta
