/*
 * Joins both transport ends in one object, so that SendRequest becomes a direct call of the
 * receiver stored through SetServerHandle.
 */
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace RemoteService {

CTransportUnitTestClientServer::CTransportUnitTestClientServer(IProtocol* pProtocol)
    : CTransportClientBase2(pProtocol), CTransportServerBase2(pProtocol, nullptr),
      m_bListening(false)
{
}

CTransportUnitTestClientServer::CTransportUnitTestClientServer(
    const boost::shared_ptr<IProtocol>& protocol)
    : CTransportClientBase2(protocol), CTransportServerBase2(protocol), m_bListening(false)
{
}

CTransportUnitTestClientServer::~CTransportUnitTestClientServer() {}

// The caller owns the returned object. It shares the protocol but needs its own SetServerHandle
// call before SendRequest.
ITransportClientInterface* CTransportUnitTestClientServer::Clone()
{
    return new CTransportUnitTestClientServer(m_protocol);
}

bool CTransportUnitTestClientServer::SendRequest(stRequestStruct& request,
                                                 stResponseStruct& response)
{
    if (!GetServerHandle()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"The unit-test transport has no server to send to"));
    }
    // The receiver fills the response before this call returns, and an exception it throws reaches
    // the sender directly. The listening flag is not consulted.
    GetServerHandle()->OnRequestReceived(request, response);
    return true;
}

} // namespace RemoteService
} // namespace Quenta
