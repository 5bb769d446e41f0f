#include <qnLibraries/qnRemoteService/transport/transportqthttpclient.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpmediaaccessor.h>

namespace Quenta {
namespace RemoteService {

CTransportQtHttpClient::CTransportQtHttpClient(IProtocol* pProtocol)
    : CTransportClientBase2(pProtocol), m_pProtocol(pProtocol), m_strHost(L""), m_nPort(0),
      m_nTimeoutMs(kDefaultTimeoutMs)
{
}

CTransportQtHttpClient::CTransportQtHttpClient(IProtocol* pProtocol,
                                               String::CSmartString<wchar_t> host,
                                               std::int32_t port, std::int32_t timeoutMs)
    : CTransportClientBase2(pProtocol), m_pProtocol(pProtocol), m_strHost(host), m_nPort(port),
      m_nTimeoutMs(timeoutMs)
{
}

CTransportQtHttpClient::~CTransportQtHttpClient() {}

ITransportClientInterface* CTransportQtHttpClient::Clone()
{
    return new CTransportQtHttpClient(m_pProtocol, m_strHost, m_nPort, m_nTimeoutMs);
}

bool CTransportQtHttpClient::SendRequest(stRequestStruct& request, stResponseStruct& response)
{
    CTransportQtHttpMediaAccessor accessor(m_strHost, m_nPort, m_nTimeoutMs);
    m_pProtocol->SendRequest(accessor, request, response);
    return true;
}

} // namespace RemoteService
} // namespace Quenta
