/*
 * Holds the protocol and the request receiver for server transports; both constructors start
 * without a receiver, so SetServerHandle has to run before requests can be passed on.
 */
#include <qnLibraries/qnRemoteService/transport/transportserverbase2.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>

#include <qnCore/qnCommon/keepalivedeallocator.h>

namespace Quenta {
namespace RemoteService {

CTransportServerBase2::CTransportServerBase2(const boost::shared_ptr<IProtocol>& protocol)
    : ITransportServerInterface(nullptr), m_serverProtocol(protocol), m_pServerHandle(nullptr)
{
}

// KeepAliveDeallocator lets a borrowed protocol sit in the shared pointer without being deleted.
CTransportServerBase2::CTransportServerBase2(IProtocol* pProtocol,
                                             ICustomExceptionHandler* pHandler)
    : ITransportServerInterface(pHandler),
      m_serverProtocol(pProtocol, KeepAliveDeallocator<IProtocol>()), m_pServerHandle(nullptr)
{
}

CTransportServerBase2::~CTransportServerBase2() {}

} // namespace RemoteService
} // namespace Quenta
