#include <qnLibraries/qnRemoteService/transport/transportqtnetworkserver2.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkmediaaccessor.h>
#include <qnLibraries/qnRemoteService/utils/icustomexceptionhandler.h>

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpserver.h>

#include <qnCore/qnCommon/trace.h>

#include <boost/exception/diagnostic_information.hpp>

namespace Quenta {
namespace RemoteService {

CTransportQtNetworkServer2::CTransportQtNetworkServer2Impl::CTransportQtNetworkServer2Impl(
    CTransportQtNetworkServer2& transport, int timeoutMs)
    : m_transport(transport),
      m_pServer(new QtExt::CNetworkQtTcpServer(this, static_cast<unsigned short>(timeoutMs),
                                               timeoutMs, nullptr))
{
}

CTransportQtNetworkServer2::CTransportQtNetworkServer2Impl::~CTransportQtNetworkServer2Impl() {}

bool CTransportQtNetworkServer2::CTransportQtNetworkServer2Impl::OnClientConnection(
    QtExt::CNetworkQtTcp* socket)
{
    CTransportQtNetworkMediaAccessor accessor(socket);
    m_transport.GetServerProtocol()->ReceiveRequest(accessor, m_transport.GetServerHandle());
    return true;
}

void CTransportQtNetworkServer2::CTransportQtNetworkServer2Impl::OnServerUnhandledException(
    boost::exception& e)
{
    QN_TRACEA(Quenta::Debug::TraceTypeUser, "###SERVER EXCEPTION:\n%s\n\n",
              boost::diagnostic_information(e, true).c_str());
    if (m_transport.HasCustomExceptionHandler())
        m_transport.GetCustomExceptionHandler().onServerException(e);
}

CTransportQtNetworkServer2::CTransportQtNetworkServer2(const boost::shared_ptr<IProtocol>& protocol,
                                                       unsigned short port, int timeoutMs,
                                                       const QHostAddress& address)
    : CTransportServerBase2(protocol), m_pImpl(new CTransportQtNetworkServer2Impl(*this, timeoutMs)),
      m_nPort(port), m_address(address)
{
}

CTransportQtNetworkServer2::CTransportQtNetworkServer2(IProtocol* pProtocol, unsigned short port,
                                                       int timeoutMs,
                                                       ICustomExceptionHandler* pHandler,
                                                       const QHostAddress& address)
    : CTransportServerBase2(pProtocol, pHandler),
      m_pImpl(new CTransportQtNetworkServer2Impl(*this, timeoutMs)), m_nPort(port),
      m_address(address)
{
}

CTransportQtNetworkServer2::~CTransportQtNetworkServer2()
{
    if (IsListening())
        StopListening();
    m_pImpl.reset();
}

bool CTransportQtNetworkServer2::IsListening()
{
    return m_pImpl && m_pImpl->GetServer().IsListeningNow();
}

void CTransportQtNetworkServer2::StartListening(bool bBlocking)
{
    if (bBlocking)
        m_pImpl->GetServer().ListenBlocking(m_nPort, m_address);
    else
        m_pImpl->GetServer().Listen(m_nPort, m_address);
}

void CTransportQtNetworkServer2::StopListening() { m_pImpl->GetServer().Stop(); }

void CTransportQtNetworkServer2::MoveToThread(QThread* thread)
{
    m_pImpl->GetServer().moveToThread(thread);
}

unsigned short CTransportQtNetworkServer2::GetListeningPort() const
{
    return m_pImpl->GetServer().GetListeningPort();
}

} // namespace RemoteService
} // namespace Quenta
