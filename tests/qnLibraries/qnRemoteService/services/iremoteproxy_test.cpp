#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>
#include <qnLibraries/qnRemoteService/services/iremoteproxysecurity.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/itransportclientinterface.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpclient.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// Answers with a fixed error text and flag, recording what reached it.
class CScriptedTransport : public ITransportClientInterface
{
public:
    ITransportClientInterface* Clone() override { return new CScriptedTransport(*this); }
    bool SendRequest(stRequestStruct& request, stResponseStruct& response) override
    {
        events.push_back("send");
        seen = request.params.count("token") ? "token" : "plain";
        response.result.SetNarrow("r");
        response.strError = error;
        return bDone;
    }

    CSmartString<char> error{""};
    bool bDone = true;
    std::string seen;
    std::vector<std::string>* pEvents = nullptr;
    std::vector<std::string> events;
};

class CTokenSecurity : public IRemoteProxySecurity
{
public:
    explicit CTokenSecurity(std::vector<std::string>& events) : m_events(events) {}
    void PrepareRequest(stRequestStruct& request) override
    {
        m_events.push_back("prepare");
        request.params["token"].SetNarrow("t");
    }

private:
    std::vector<std::string>& m_events;
};

class CTestProxy : public IRemoteProxy
{
public:
    using IRemoteProxy::IRemoteProxy;
};

stRequestStruct Call()
{
    stRequestStruct request;
    request.strService = "CrashReportService";
    request.strCommand = "UploadReportToServer";
    return request;
}

} // namespace

TEST(IRemoteProxy, SucceedsOnEmptyOrNullErrors)
{
    CScriptedTransport transport;
    CTestProxy proxy(transport, CNoSecurity::Instance());
    for (const CSmartString<char>& error :
         {CSmartString<char>(""), CSmartString<char>(static_cast<const char*>(nullptr))}) {
        transport.error = error;
        stRequestStruct request = Call();
        stResponseStruct response;
        String::CUniversalStringHolder& result = proxy.SendRequestToServer(request, response);
        EXPECT_TRUE(result == "r");
        result.SetNarrow("changed");
        EXPECT_TRUE(response.result == "changed");
        EXPECT_EQ(transport.seen, "plain");
    }
}

TEST(IRemoteProxy, TurnsErrorAnswersAndFailedExchangesIntoExceptions)
{
    struct
    {
        const char* error;
        bool bDone;
        const char* message;
    } const cases[] = {
        {"x", true, "[CrashReportService.UploadReportToServer] remote error. x"},
        {"disk full", true, "[CrashReportService.UploadReportToServer] remote error. disk full"},
        {"", false, "[CrashReportService.UploadReportToServer] remote error. "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        CScriptedTransport transport;
        transport.error = c.error;
        transport.bDone = c.bDone;
        CTestProxy proxy(transport, CNoSecurity::Instance());
        stRequestStruct request = Call();
        stResponseStruct response;
        try {
            proxy.SendRequestToServer(request, response);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(MessageOf(e), c.message);
            EXPECT_FALSE(e.GetWriteMinidump());
        }
        EXPECT_TRUE(response.result == "r");
    }
}

TEST(IRemoteProxy, SecurityPreparesEachRequestOnceBeforeTheTransport)
{
    CScriptedTransport transport;
    CTokenSecurity security(transport.events);
    CTestProxy proxy(transport, security);
    stRequestStruct request = Call();
    stResponseStruct response;
    proxy.SendRequestToServer(request, response);
    proxy.SendRequestToServer(request, response);
    EXPECT_EQ(transport.events, (std::vector<std::string>{"prepare", "send", "prepare", "send"}));
    EXPECT_EQ(transport.seen, "token");
}

TEST(CNoSecurity, PreparesNothingAndValidatesNothing)
{
    stRequestStruct request = Call();
    request.params["a"].SetNarrow("1");
    const stRequestStruct before(request);
    CNoSecurity::Instance().PrepareRequest(request);
    CNoSecurity::Instance().OnRequest(request);
    EXPECT_TRUE(request.params == before.params);
    EXPECT_THROW(CNoSecurity::Instance().OnRequestWithValidation(request), Quenta::exception);
    EXPECT_EQ(&CNoSecurity::Instance(), &CNoSecurity::Instance());
}

TEST(IRemoteProxy, ErrorAnswerFromALoopbackServerBecomesTheProxyException)
{
    RemoteServiceTest::App();
    RemoteServiceTest::CLoopbackHttpServer server(
        [](const std::string&) {
            return RemoteServiceTest::HttpReply("QN-Http-Protocol: 1.0\r\n",
                                                "QN-Error: Report refused\r\n\r\n");
        },
        1);
    CProtocolHttpPost protocol;
    CTransportQtHttpClient transport(&protocol, CSmartString<wchar_t>(L"http://127.0.0.1"),
                                     server.Port(), 3000);
    CTestProxy proxy(transport, CNoSecurity::Instance());
    stRequestStruct request = Call();
    stResponseStruct response;
    try {
        proxy.SendRequestToServer(request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e),
                  "[CrashReportService.UploadReportToServer] remote error. Report refused");
    }
}
