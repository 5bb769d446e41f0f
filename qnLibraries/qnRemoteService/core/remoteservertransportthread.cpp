#include <qnLibraries/qnRemoteService/core/remoteservertransportthread.h>

#include <qnLibraries/qnRemoteService/transport/itransportserverinterface.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QtCore/QElapsedTimer>

#include <exception>

namespace Quenta {
namespace RemoteService {

CRemoteServerTransportThread::CRemoteServerTransportThread(ITransportServerInterface* transport)
    : QThread(nullptr), m_pTransport(transport), m_pOrigin(QThread::currentThread())
{
}

CRemoteServerTransportThread::~CRemoteServerTransportThread()
{
    if (isRunning()) {
        m_pTransport->StopListening();
        wait();
    }
}

CRemoteServerTransportThread*
CRemoteServerTransportThread::StartTransport(ITransportServerInterface* transport)
{
    CRemoteServerTransportThread* thread = new CRemoteServerTransportThread(transport);
    transport->MoveToThread(thread);
    thread->start(QThread::InheritPriority);
    QElapsedTimer clock;
    clock.start();
    while (!transport->IsListening() && !thread->isFinished() && clock.elapsed() < kStartLimitMs)
        QThread::msleep(100);
    if (!transport->IsListening()) {
        if (thread->isRunning())
            transport->StopListening();
        thread->wait();
        delete thread;
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"The server transport did not start listening in its thread"));
    }
    return thread;
}

bool CRemoteServerTransportThread::IsListening()
{
    return m_pTransport->IsListening();
}

void CRemoteServerTransportThread::StopTransport()
{
    m_pTransport->StopListening();
    while (m_pTransport->IsListening())
        wait(100);
    while (isRunning())
        wait(100);
    deleteLater();
}

void CRemoteServerTransportThread::run()
{
    try {
        m_pTransport->StartListening(true);
    } catch (const boost::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "#ERROR in CRemoteServerTransportThread: %s\n",
                  boost::diagnostic_information(e).c_str());
    } catch (const std::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "#ERROR in CRemoteServerTransportThread: %s\n",
                  e.what());
    }
    // Back to its owner, which may listen again or delete it from its own thread.
    m_pTransport->MoveToThread(m_pOrigin);
}

} // namespace RemoteService
} // namespace Quenta
