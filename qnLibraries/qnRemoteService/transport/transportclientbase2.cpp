#include <qnLibraries/qnRemoteService/transport/transportclientbase2.h>

#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>

#include <qnCore/qnCommon/keepalivedeallocator.h>

namespace Quenta {
namespace RemoteService {

CTransportClientBase2::CTransportClientBase2(IProtocol* pProtocol)
    : m_protocol(pProtocol, KeepAliveDeallocator<IProtocol>())
{
}

CTransportClientBase2::CTransportClientBase2(const boost::shared_ptr<IProtocol>& protocol)
    : m_protocol(protocol)
{
}

CTransportClientBase2::~CTransportClientBase2() {}

} // namespace RemoteService
} // namespace Quenta
