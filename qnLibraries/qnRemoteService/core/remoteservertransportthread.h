// Serves one server transport with its blocking listen on a thread of its own.
#pragma once

#include <QtCore/QThread>

#include <atomic>

namespace Quenta {
namespace RemoteService {

class ITransportServerInterface;

class CRemoteServerTransportThread : public QThread
{
public:
    // How long a start waits for the transport to listen.
    static const int kStartLimitMs = 5000;

    // The transport is not owned.
    explicit CRemoteServerTransportThread(ITransportServerInterface* transport);
    ~CRemoteServerTransportThread() override;

    // Started and listening. When the transport cannot listen (the thread ended, or the limit
    // passed), the thread is stopped and deleted and the failure thrown; the thread's trace
    // holds the reason.
    static CRemoteServerTransportThread* StartTransport(ITransportServerInterface* transport);

    bool IsListening();
    // Ends the listening, waits for running calls and for the thread, then hands the thread to
    // Qt for deletion.
    void StopTransport();

protected:
    void run() override;

private:
    ITransportServerInterface* m_pTransport;
    // The thread that started this one: the listening object returns there at the end.
    QThread* m_pOrigin;
};

} // namespace RemoteService
} // namespace Quenta
