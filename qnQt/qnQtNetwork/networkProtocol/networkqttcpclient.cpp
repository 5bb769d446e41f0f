#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpclient.h>

#include <qnQt/qnQtNetwork/networkProtocol/inetworkclienthandler.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

#include <memory>

namespace Quenta {
namespace QtExt {

CNetworkQtTcpClient::CNetworkQtTcpClient(String::CSmartString<wchar_t> host, long port,
                                         int timeoutMs, int secondTimeoutMs, QObject* parent)
    : QObject(parent), m_strHost(host), m_nPort(port), m_nTimeoutMs(timeoutMs),
      m_nSecondTimeoutMs(secondTimeoutMs)
{
}

CNetworkQtTcpClient::~CNetworkQtTcpClient() {}

bool CNetworkQtTcpClient::Execute(INetworkClientHandler* handler, void* context)
{
    // The socket's destructor disconnects, also when the handler throws.
    std::unique_ptr<CNetworkQtTcp> socket(new CNetworkQtTcp(m_nTimeoutMs, m_nTimeoutMs));
    socket->ConnectToHost(m_strHost, m_nPort);
    const bool bResult = handler->OnConnected(socket.get(), context);
    socket->Disconnect();
    return bResult;
}

} // namespace QtExt
} // namespace Quenta
