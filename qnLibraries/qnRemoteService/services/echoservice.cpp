#include <qnLibraries/qnRemoteService/services/echoservice.h>

#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/servicedefinition.h>

#include <qnCore/qnCommon/exception.h>

namespace Quenta {
namespace RemoteService {

namespace {

// The echo service exists to test error answers: its failures may reach the peer as they are.
[[noreturn]] void ThrowToPeer(Quenta::exception e)
{
    e.SetParameter("remote-peer-visible", "true");
    QN_THROW(e);
}

} // namespace

CEchoService::CEchoService(IRemoteServiceSecurity* pSecurity)
    : IRemoteService(pSecurity), m_nCounter(0)
{
}

CEchoService::~CEchoService() {}

String::CSmartString<wchar_t> CEchoService::GetServiceName()
{
    return String::CSmartString<wchar_t>(L"echoService");
}

void CEchoService::GetServiceDefinition(stServiceDefinition& definition)
{
    definition.enmSecurity = Public;
    definition.commands["ping"];
    definition.commands["counter"];
    definition.commands["exceptionTest"];
    definition.commands["echo"].bRequestData = true;
    stServiceCommandDefinition& params = definition.commands["paramsTest"];
    params.params["value1"] = stServiceParamDefinition(true);
    params.params["value1opt"] = stServiceParamDefinition(false);
    params.params["value2"] = stServiceParamDefinition(true);
    params.params["value3opt"] = stServiceParamDefinition(false);
}

void CEchoService::ProceedCommand(stRequestStruct& request, stResponseStruct& response)
{
    if (request.strCommand == "ping") {
        response.result.SetNarrow("pong");
    } else if (request.strCommand == "counter") {
        std::int32_t value;
        {
            QMutexLocker lock(&m_mutex);
            value = m_nCounter++;
        }
        response.result.SetWide(String::FormatString(L"%d", static_cast<int>(value)));
    } else if (request.strCommand == "echo") {
        response.strUnformatedData = request.strUnformatedData;
    } else if (request.strCommand == "exceptionTest") {
        ThrowToPeer(Quenta::exception(false) << Quenta::MakeErrorMessage(L"Test exception"));
    } else {
        ThrowToPeer(Quenta::exception(false) << Quenta::MakeErrorMessage(
                        "Unknown service command. Service: [%s], command [%s]",
                        request.strService.c_str(), request.strCommand.c_str()));
    }
}

} // namespace RemoteService
} // namespace Quenta
