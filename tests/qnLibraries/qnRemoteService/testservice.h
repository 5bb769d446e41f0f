// A small service for the server tests: echoes its parameter, fails on request.
#pragma once

#include <qnLibraries/qnRemoteService/core/iremoteservice.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/servicedefinition.h>
#include <qnLibraries/qnRemoteService/utils/icustomexceptionhandler.h>

#include <qnCore/qnCommon/exception.h>

#include <atomic>
#include <stdexcept>
#include <string>

namespace RemoteServiceTest {

class CEchoService : public Quenta::RemoteService::IRemoteService
{
public:
    explicit CEchoService(Quenta::RemoteService::IRemoteServiceSecurity* pSecurity,
                          int* pDestroyed = nullptr, const wchar_t* name = L"echoService")
        : IRemoteService(pSecurity), m_pDestroyed(pDestroyed), m_name(name)
    {
    }
    ~CEchoService() override
    {
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }

    String::CSmartString<wchar_t> GetServiceName() override
    {
        return String::CSmartString<wchar_t>(m_name);
    }
    void ProceedCommand(Quenta::RemoteService::stRequestStruct& request,
                        Quenta::RemoteService::stResponseStruct& response) override
    {
        ++calls;
        if (request.strCommand == "fail") {
            QN_THROW(Quenta::exception(false)
                     << Quenta::MakeErrorMessage(L"disk /srv/secret/store is full"));
        }
        if (request.strCommand == "crash")
            throw std::runtime_error("plain failure");
        response.result = request.params["text"];
        response.params["seen"].SetNarrow(request.strCommand);
        response.strUnformatedData = request.strUnformatedData;
    }
    void GetServiceDefinition(Quenta::RemoteService::stServiceDefinition& definition) override
    {
        using namespace Quenta::RemoteService;
        definition.enmSecurity = Public;
        definition.commands["echo"].params["text"] = stServiceParamDefinition(true);
        definition.commands["echo"].params["note"] = stServiceParamDefinition(false);
        definition.commands["upload"].bRequestData = true;
        definition.commands["fail"].params["QN-Password"] = stServiceParamDefinition(false);
        definition.commands["crash"].params["QN-Password"] = stServiceParamDefinition(false);
        definition.commands["admin"].enmSecurity = Protected;
    }

    std::atomic<int> calls{0};

private:
    int* m_pDestroyed;
    const wchar_t* m_name;
};

// Counts the hook's calls and keeps the last request text it was given.
class CCountingHook : public Quenta::RemoteService::ICustomExceptionHandler
{
public:
    void onServerException(boost::exception&) override { ++serverExceptions; }
    void onExceptionOnRequest(Quenta::RemoteService::stRequestStruct& request,
                              Quenta::RemoteService::stResponseStruct& response,
                              boost::exception& e) const override
    {
        ++requestExceptions;
        lastText = String::ConvertToStdString(GetRequestExceptionText(request, response, e));
    }

    std::atomic<int> serverExceptions{0};
    mutable std::atomic<int> requestExceptions{0};
    mutable std::string lastText;
};

} // namespace RemoteServiceTest
