#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserverthread.h>

#include <qnQt/qnQtNetwork/networkProtocol/inetworkserverhandler.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserver.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>

#include <boost/exception/diagnostic_information.hpp>

#include <exception>
#include <memory>

#include <unistd.h>

namespace Quenta {
namespace QtExt {

CNetworkQtTcpServerThread::CNetworkQtTcpServerThread(CNetworkQtTcpServer* server,
                                                     qintptr descriptor, int connectionTimeoutMs,
                                                     int ioTimeoutMs)
    : m_pServer(server), m_descriptor(descriptor), m_nConnectionTimeoutMs(connectionTimeoutMs),
      m_nIoTimeoutMs(ioTimeoutMs)
{
    setAutoDelete(true);
}

CNetworkQtTcpServerThread::~CNetworkQtTcpServerThread() {}

void CNetworkQtTcpServerThread::Serve()
{
    INetworkServerHandler* handler = m_pServer->GetHandler();
    try {
        std::unique_ptr<CNetworkQtTcp> socket(
            new CNetworkQtTcp(m_nConnectionTimeoutMs, m_nIoTimeoutMs));
        socket->ConnectToDescriptor(m_descriptor);
        m_descriptor = -1;
        handler->OnClientConnection(socket.get());
    } catch (Quenta::exception& e) {
        if (e.GetParameter("hide-exception") != "true")
            handler->OnServerUnhandledException(e);
    } catch (boost::exception& e) {
        handler->OnServerUnhandledException(e);
    }
}

void CNetworkQtTcpServerThread::run()
{
    // Nothing may cross into Qt's pool: every failure ends here, in the trace at the latest.
    try {
        if (m_pServer->GetHandler())
            Serve();
    } catch (const boost::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "#ERROR in connection handler: %s\n",
                  boost::diagnostic_information(e).c_str());
    } catch (const std::exception& e) {
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "#ERROR in connection handler: %s\n", e.what());
    } catch (...) {
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "#ERROR in connection handler: unknown exception\n");
    }
    // A descriptor no socket took over is closed here.
    if (m_descriptor >= 0)
        ::close(int(m_descriptor));
    m_pServer->UpdateConnectionCount(-1);
}

} // namespace QtExt
} // namespace Quenta
