#include <qnLibraries/qnRemoteService/transport/itransportserverinterface.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace RemoteService {

ICustomExceptionHandler& ITransportServerInterface::GetCustomExceptionHandler() const
{
    if (!m_pCustomExceptionHandler) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Exception handler not found"));
    }
    return *m_pCustomExceptionHandler;
}

} // namespace RemoteService
} // namespace Quenta
