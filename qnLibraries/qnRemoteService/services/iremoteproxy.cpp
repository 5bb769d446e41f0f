#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/services/iremoteproxysecurity.h>
#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace RemoteService {

IRemoteProxy::IRemoteProxy(ITransportClientInterface& transport, IRemoteProxySecurity& security)
    : m_transport(transport), m_security(security)
{
}

IRemoteProxy::~IRemoteProxy() {}

String::CUniversalStringHolder& IRemoteProxy::SendRequestToServer(stRequestStruct& request,
                                                                  stResponseStruct& response)
{
    m_security.PrepareRequest(request);
    const bool bDone = m_transport.SendRequest(request, response);
    if (bDone && response.strError.IsNullOrEmpty())
        return response.result;
    // An error the server sends is an expected outcome on the network, not a crash.
    QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                 "[%s.%s] remote error. %s", request.strService.c_str(),
                 request.strCommand.c_str(), response.strError.c_str()));
}

} // namespace RemoteService
} // namespace Quenta
