#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceclient.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

namespace Quenta {
namespace RemoteService {

String::CSmartString<wchar_t> CMaintenanceClient::UniversalRequest(
    String::CSmartString<wchar_t> service, String::CSmartString<wchar_t> command,
    const stParams& params, stParams& outParams)
{
    stRequestStruct request;
    request.strService = String::ConvertToNarrow(service);
    request.strCommand = String::ConvertToNarrow(command);
    request.params = params;
    stResponseStruct response;
    m_pTransport->SendRequest(request, response);
    if (!response.strError.IsNullOrEmpty()) {
        // An error answer is an outcome of the network, not a crash: no dump.
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Remote service [%ts] and command [%ts] return error: %ts", service.c_str(),
                     command.c_str(), String::ConvertToWideLenient(response.strError).c_str()));
    }
    if (&outParams != &response.params)
        outParams = response.params;
    return String::CSmartString<wchar_t>(response.result.GetWide());
}

String::CSmartString<wchar_t> CMaintenanceClient::UniversalRequest(
    String::CSmartString<wchar_t> service, String::CSmartString<wchar_t> command,
    const stParams& params)
{
    stParams ignored;
    return UniversalRequest(service, command, params, ignored);
}

} // namespace RemoteService
} // namespace Quenta
