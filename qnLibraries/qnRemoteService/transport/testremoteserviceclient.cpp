#include <qnLibraries/qnRemoteService/transport/testremoteserviceclient.h>

#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>

namespace Quenta {
namespace RemoteService {

CTestRemoteServiceClient::CTestRemoteServiceClient() : m_pTransport(nullptr) {}

CTestRemoteServiceClient::~CTestRemoteServiceClient()
{
    delete m_pTransport;
}

void CTestRemoteServiceClient::SetTransport(ITransportClientInterface* pTransport)
{
    if (pTransport != m_pTransport)
        delete m_pTransport;
    m_pTransport = pTransport;
}

ParalelExecution::IParalelExecutionClient* CTestRemoteServiceClient::Clone()
{
    CTestRemoteServiceClient* pClone = new CTestRemoteServiceClient;
    pClone->m_pTransport = m_pTransport ? m_pTransport->Clone() : nullptr;
    pClone->request = request;
    pClone->response = response;
    return pClone;
}

void CTestRemoteServiceClient::Execute()
{
    if (m_pTransport)
        m_pTransport->SendRequest(request, response);
}

} // namespace RemoteService
} // namespace Quenta
