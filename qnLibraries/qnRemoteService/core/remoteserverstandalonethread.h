// Starts a whole remote server, every transport at once, on a thread of its own whose event
// loop accepts the connections; may own the server.
#pragma once

#include <QtCore/QThread>

#include <atomic>

namespace Quenta {
namespace RemoteService {

class CRemoteServer;

class CRemoteServerStandaloneThread : public QThread
{
public:
    static const int kStartLimitMs = 5000;

    CRemoteServerStandaloneThread(CRemoteServer* server, bool bOwnsServer);
    // Destroys the server when it owns it.
    ~CRemoteServerStandaloneThread() override;

    // Started with every transport listening; when they do not within the limit, or the thread
    // ends first, the thread is stopped and deleted and the failure thrown.
    static CRemoteServerStandaloneThread* StartServer(CRemoteServer* server, bool bOwnsServer);
    // Ends the listening of every transport in the thread, waits for running calls and for
    // the thread, then hands the thread to Qt for deletion.
    void StopServer();
    static void Sleep(unsigned long milliseconds);

    CRemoteServer* GetServer() const { return m_pServer; }
    bool IsServing() const { return m_bServing.load(); }

protected:
    void run() override;

private:
    CRemoteServer* m_pServer;
    bool m_bOwnsServer;
    QThread* m_pOrigin;
    std::atomic<bool> m_bServing;
};

} // namespace RemoteService
} // namespace Quenta
