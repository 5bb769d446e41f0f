#include <qnLibraries/qnRemoteService/core/remoteserverstandalonethread.h>

#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/transport/itransportserverinterface.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QtCore/QElapsedTimer>

#include <exception>

namespace Quenta {
namespace RemoteService {

CRemoteServerStandaloneThread::CRemoteServerStandaloneThread(CRemoteServer* server,
                                                             bool bOwnsServer)
    : QThread(nullptr), m_pServer(server), m_bOwnsServer(bOwnsServer),
      m_pOrigin(QThread::currentThread()), m_bServing(false)
{
}

CRemoteServerStandaloneThread::~CRemoteServerStandaloneThread()
{
    if (isRunning()) {
        quit();
        wait();
    }
    if (m_bOwnsServer && m_pServer)
        delete m_pServer;
}

CRemoteServerStandaloneThread* CRemoteServerStandaloneThread::StartServer(CRemoteServer* server,
                                                                          bool bOwnsServer)
{
    CRemoteServerStandaloneThread* thread = new CRemoteServerStandaloneThread(server, bOwnsServer);
    // The listening objects accept in the thread's event loop, so they live there.
    server->MoveTransportsToThread(thread);
    thread->start(QThread::InheritPriority);
    QElapsedTimer clock;
    clock.start();
    while (!thread->IsServing() && !thread->isFinished() && clock.elapsed() < kStartLimitMs)
        Sleep(100);
    if (!thread->IsServing()) {
        thread->quit();
        thread->wait();
        // The caller keeps the server when the start fails.
        thread->m_bOwnsServer = false;
        delete thread;
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"The remote server did not start listening in its thread"));
    }
    return thread;
}

void CRemoteServerStandaloneThread::StopServer()
{
    quit();
    while (isRunning())
        wait(100);
    deleteLater();
}

void CRemoteServerStandaloneThread::Sleep(unsigned long milliseconds)
{
    QThread::msleep(milliseconds);
}

void CRemoteServerStandaloneThread::run()
{
    bool bListening = false;
    try {
        m_pServer->StartListening(0);
        bListening = m_pServer->IsListening(0);
    } catch (const boost::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "#ERROR in CRemoteServerStandaloneThread: %s\n",
                  boost::diagnostic_information(e).c_str());
    } catch (const std::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "#ERROR in CRemoteServerStandaloneThread: %s\n",
                  e.what());
    }
    if (bListening) {
        m_bServing = true;
        exec();
    }
    // Stopped in the thread the listening objects live in, then handed back to their owner.
    try {
        m_pServer->StopListening(0);
    } catch (const boost::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "#ERROR in CRemoteServerStandaloneThread: %s\n",
                  boost::diagnostic_information(e).c_str());
    }
    m_bServing = false;
    m_pServer->MoveTransportsToThread(m_pOrigin);
}

} // namespace RemoteService
} // namespace Quenta
