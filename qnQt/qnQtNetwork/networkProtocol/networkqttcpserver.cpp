#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserver.h>

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserverthread.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnString/qstringconversions.h>

#include <QtCore/QThread>
#include <QtCore/QThreadPool>

namespace Quenta {
namespace QtExt {

CNetworkQtTcpServer::CNetworkQtTcpServer(INetworkServerHandler* handler,
                                         unsigned short connectionTimeoutMs, int ioTimeoutMs,
                                         QObject* parent)
    : QTcpServer(parent), m_pHandler(handler), m_nConnectionTimeoutMs(connectionTimeoutMs),
      m_nIoTimeoutMs(ioTimeoutMs), m_bBlocking(false), m_bStop(false), m_nConnections(0),
      m_bListening(false), m_nListeningPort(0)
{
    QThreadPool::globalInstance()->setMaxThreadCount(kMaxPoolThreads);
}

CNetworkQtTcpServer::~CNetworkQtTcpServer()
{
    // Pool tasks point at this server until they end.
    m_bListening = false;
    while (m_nConnections.load() > 0)
        QThread::msleep(50);
}

bool CNetworkQtTcpServer::ListenHelper(unsigned short port, const QHostAddress& address)
{
    if (listen(address, port)) {
        m_nListeningPort = serverPort();
        m_bListening = true;
        return true;
    }
    QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                 L"Can't listen on address [%ts] and port [%d]. Error: [%ts]",
                 String::FromQString(address.toString()).c_str(), int(port),
                 String::FromQString(errorString()).c_str()));
}

bool CNetworkQtTcpServer::Listen(unsigned short port, const QHostAddress& address)
{
    m_bBlocking = false;
    return ListenHelper(port, address);
}

bool CNetworkQtTcpServer::ListenBlocking(unsigned short port, const QHostAddress& address)
{
    m_bBlocking = true;
    m_bStop = false;
    try {
        ListenHelper(port, address);
    } catch (...) {
        m_bBlocking = false;
        throw;
    }
    while (!m_bStop.load())
        waitForNewConnection(500);
    m_bListening = false;
    close();
    m_bBlocking = false;
    return true;
}

void CNetworkQtTcpServer::Stop()
{
    if (m_bBlocking.load()) {
        m_bStop = true;
    } else {
        m_bListening = false;
        close();
    }
    while (m_nConnections.load() > 0 || (m_bBlocking.load() && m_bListening.load()))
        QThread::msleep(500);
}

void CNetworkQtTcpServer::UpdateConnectionCount(int delta)
{
    if (delta >= 1)
        ++m_nConnections;
    else
        --m_nConnections;
}

void CNetworkQtTcpServer::incomingConnection(qintptr descriptor)
{
    // Counted from acceptance, so Stop also waits for connections still queued in the pool.
    UpdateConnectionCount(1);
    QThreadPool::globalInstance()->start(
        new CNetworkQtTcpServerThread(this, descriptor, m_nConnectionTimeoutMs, m_nIoTimeoutMs),
        0);
}

} // namespace QtExt
} // namespace Quenta
