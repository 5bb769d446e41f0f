#include <qnLibraries/qnRemoteService/transport/transportqtnetworkclient2.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkmediaaccessor.h>

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpclient.h>

#include <utility>

namespace Quenta {
namespace RemoteService {

namespace {

typedef std::pair<stRequestStruct*, stResponseStruct*> TRecords;

} // namespace

bool CTransportQtNetworkClient2::CTransportQtNetworkClient2Impl::OnConnected(
    QtExt::CNetworkQtTcp* socket, void* context)
{
    TRecords* records = static_cast<TRecords*>(context);
    CTransportQtNetworkMediaAccessor accessor(socket);
    m_transport.GetProtocolPtr()->SendRequest(accessor, *records->first, *records->second);
    return true;
}

CTransportQtNetworkClient2::CTransportQtNetworkClient2(IProtocol* pProtocol)
    : CTransportClientBase2(pProtocol), m_pImpl(new CTransportQtNetworkClient2Impl(*this)),
      m_strHost(L""), m_nPort(0), m_nTimeoutMs(kDefaultTimeoutMs)
{
}

CTransportQtNetworkClient2::CTransportQtNetworkClient2(IProtocol* pProtocol,
                                                       String::CSmartString<wchar_t> host,
                                                       std::int32_t port, std::int32_t timeoutMs)
    : CTransportClientBase2(pProtocol), m_pImpl(new CTransportQtNetworkClient2Impl(*this)),
      m_strHost(host), m_nPort(port), m_nTimeoutMs(timeoutMs)
{
}

CTransportQtNetworkClient2::CTransportQtNetworkClient2(const boost::shared_ptr<IProtocol>& protocol,
                                                       String::CSmartString<wchar_t> host,
                                                       std::int32_t port, std::int32_t timeoutMs)
    : CTransportClientBase2(protocol), m_pImpl(new CTransportQtNetworkClient2Impl(*this)),
      m_strHost(host), m_nPort(port), m_nTimeoutMs(timeoutMs)
{
}

CTransportQtNetworkClient2::~CTransportQtNetworkClient2() {}

ITransportClientInterface* CTransportQtNetworkClient2::Clone()
{
    return new CTransportQtNetworkClient2(GetProtocolPtr(), m_strHost, m_nPort, m_nTimeoutMs);
}

bool CTransportQtNetworkClient2::SendRequest(stRequestStruct& request, stResponseStruct& response)
{
    QtExt::CNetworkQtTcpClient client(m_strHost, m_nPort, m_nTimeoutMs, m_nTimeoutMs, nullptr);
    TRecords records(&request, &response);
    return client.ProceedConnection(m_pImpl.get(), &records);
}

} // namespace RemoteService
} // namespace Quenta
