#include <qnLibraries/qnRemoteService/services/nosecurity.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace RemoteService {

CNoSecurity& CNoSecurity::Instance()
{
    static CNoSecurity* const instance = new CNoSecurity();
    return *instance;
}

void CNoSecurity::PrepareRequest(stRequestStruct&) {}

void CNoSecurity::OnRequest(stRequestStruct&) {}

void CNoSecurity::OnRequestWithValidation(stRequestStruct& request)
{
    QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                 "Access denied: command [%s] of service [%s] is protected",
                 request.strCommand.c_str(), request.strService.c_str()));
}

} // namespace RemoteService
} // namespace Quenta
