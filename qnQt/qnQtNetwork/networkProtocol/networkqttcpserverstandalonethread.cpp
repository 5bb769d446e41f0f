#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserverstandalonethread.h>

#include <qnQt/qnQtNetwork/networkProtocol/inetworkserverhandler.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserver.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>

#include <boost/exception/diagnostic_information.hpp>

#include <QtCore/QElapsedTimer>

#include <exception>

namespace Quenta {
namespace QtExt {

CNetworkQtTcpServerStandaloneThread::CNetworkQtTcpServerStandaloneThread(
    INetworkServerHandler* handler, int timeoutMs, bool bOwnsHandler, unsigned short port,
    const QHostAddress& address)
    : QThread(nullptr), m_pHandler(handler), m_pServer(nullptr), m_nTimeoutMs(timeoutMs),
      m_bOwnsHandler(bOwnsHandler), m_nPort(port), m_address(address)
{
}

CNetworkQtTcpServerStandaloneThread::~CNetworkQtTcpServerStandaloneThread()
{
    if (isRunning()) {
        Stop();
    }
    delete m_pServer.exchange(nullptr);
    if (m_bOwnsHandler)
        delete m_pHandler;
}

void CNetworkQtTcpServerStandaloneThread::run()
{
    try {
        CNetworkQtTcpServer* server =
            new CNetworkQtTcpServer(m_pHandler, static_cast<unsigned short>(m_nTimeoutMs),
                                    m_nTimeoutMs, nullptr);
        m_pServer = server;
        server->ListenBlocking(m_nPort, m_address);
    } catch (const boost::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "#ERROR in TestServerThread: %s\n",
                  boost::diagnostic_information(e).c_str());
    } catch (const std::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeUser, "#ERROR in TestServerThread: %s\n", e.what());
    }
}

CNetworkQtTcpServerStandaloneThread*
CNetworkQtTcpServerStandaloneThread::Start(INetworkServerHandler* handler, int timeoutMs,
                                           bool bOwnsHandler, unsigned short port,
                                           const QHostAddress& address)
{
    CNetworkQtTcpServerStandaloneThread* thread =
        new CNetworkQtTcpServerStandaloneThread(handler, timeoutMs, bOwnsHandler, port, address);
    thread->start(QThread::InheritPriority);
    QElapsedTimer clock;
    clock.start();
    while (!thread->IsListening() && !thread->isFinished() && clock.elapsed() < kStartLimitMs)
        QThread::msleep(100);
    if (!thread->IsListening()) {
        thread->Stop();
        delete thread;
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"The server thread did not start listening on port [%d]", int(port)));
    }
    return thread;
}

void CNetworkQtTcpServerStandaloneThread::Stop()
{
    if (CNetworkQtTcpServer* server = m_pServer.load())
        server->Stop();
    while (isRunning())
        wait(1000);
}

unsigned short CNetworkQtTcpServerStandaloneThread::GetServerPort() const
{
    CNetworkQtTcpServer* server = m_pServer.load();
    return server ? server->GetListeningPort() : 0;
}

bool CNetworkQtTcpServerStandaloneThread::IsListening() const
{
    CNetworkQtTcpServer* server = m_pServer.load();
    return server && server->IsListeningNow();
}

} // namespace QtExt
} // namespace Quenta
