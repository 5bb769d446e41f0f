#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/params.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/services/echoservice.h>
#include <qnLibraries/qnRemoteService/services/iremoteproxy.h>
#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceremoteservice.h>
#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceremoteserviceproxy.h>
#include <qnLibraries/qnRemoteService/services/maintenance/maintenanceservicehandler.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/services/security/remoteproxypasswordsecurity.h>
#include <qnLibraries/qnRemoteService/services/security/remoteservicepasswordsecurity.h>
#include <qnLibraries/qnRemoteService/transport/testremoteserviceclient.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnParalelExecution/paralelexecutor.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTime/time.h>

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

typedef CSmartString<wchar_t> WString;

const wchar_t* const kPassword = L"s3cret-Pa55";

std::string Str(const CSmartString<char>& text)
{
    return text.IsNull() ? std::string() : std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// A server with the echo service (open) and the maintenance service (password), reached over the
// in-memory transport.
struct stServer
{
    stServer()
    {
        server.RegisterRemoteService(&echo, false);
        server.RegisterRemoteService(&maintenance, false);
        server.AddServerTransport(&transport, false);
        server.StartListening(0);
    }
    ~stServer()
    {
        server.StopListening(0);
        server.RemoveAllTransports();
        server.UnregisterAllServices();
    }

    CExceptionHandlerEmpty hook;
    CRemoteServer server{hook};
    CRemoteServicePasswordSecurity serviceSecurity{WString(kPassword)};
    CEchoService echo{&CNoSecurity::Instance()};
    CMaintenanceServiceHandler handler{&server};
    CMaintenanceRemoteService maintenance{&handler, &serviceSecurity};
    CTransportUnitTestClientServer transport{static_cast<IProtocol*>(nullptr)};
};

class CCallProxy : public IRemoteProxy
{
public:
    using IRemoteProxy::IRemoteProxy;

    // The result (narrow); data in and out through the data block.
    std::string Call(const char* service, const char* command,
                     std::vector<std::pair<const char*, const char*>> params = {},
                     const std::string* pData = nullptr, std::string* pDataOut = nullptr)
    {
        stRequestStruct request;
        request.strService = service;
        request.strCommand = command;
        for (const auto& param : params)
            request.params[param.first].SetNarrow(param.second);
        if (pData)
            request.strUnformatedData = CSmartString<char>(pData->data(), int(pData->size()));
        stResponseStruct response;
        const std::string result = Str(SendRequestToServer(request, response).GetNarrow());
        if (pDataOut)
            *pDataOut = Str(response.strUnformatedData);
        return result;
    }
};

std::string ErrorOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const Quenta::exception& e) {
        return MessageOf(e);
    }
    return "<no error>";
}

} // namespace

TEST(CEchoService, AnswersPingCounterEchoAndErrors)
{
    stServer s;
    CCallProxy proxy(s.transport, CNoSecurity::Instance());
    EXPECT_EQ("pong", proxy.Call("echoService", "ping"));
    const int first = std::stoi(proxy.Call("echoService", "counter"));
    EXPECT_EQ(first + 1, std::stoi(proxy.Call("echoService", "counter")));
    EXPECT_EQ(first + 2, std::stoi(proxy.Call("echoService", "counter")));

    const std::string zero(1, '\0');
    std::string echoed;
    proxy.Call("echoService", "echo", {}, &zero, &echoed);
    EXPECT_EQ(zero, echoed);
    EXPECT_NE(std::string::npos,
              ErrorOf([&] { proxy.Call("echoService", "echo"); }).find("Missing request"));
    EXPECT_EQ("[echoService.exceptionTest] remote error. Test exception",
              ErrorOf([&] { proxy.Call("echoService", "exceptionTest"); }));
}

TEST(CEchoService, ChecksTheParametersOfParamsTest)
{
    stServer s;
    CCallProxy proxy(s.transport, CNoSecurity::Instance());
    const struct {
        std::vector<std::pair<const char*, const char*>> params;
        const char* error;
    } cases[] = {
        // Past the check there is no action of its own.
        {{{"value1", "a"}, {"value2", "b"}}, "Unknown service command. Service: [echoService], command [paramsTest]"},
        {{{"value1", "a"}, {"value2", "b"}, {"value3opt", "c"}}, "Unknown service command"},
        {{{"value1", "a"}}, "Missing parameter [value2]"},
        {{{"value1", "a"}, {"value2", "b"}, {"x", "c"}}, "Unknown parameter [x]"},
    };
    for (const auto& c : cases) {
        const std::string error = ErrorOf([&] { proxy.Call("echoService", "paramsTest", c.params); });
        EXPECT_NE(std::string::npos, error.find(c.error)) << error;
    }
}

TEST(CMaintenanceRemoteService, IsOnlineIsOpenTheRestNeedsThePassword)
{
    stServer s;
    CMaintenanceRemoteServiceProxy open(s.transport, CNoSecurity::Instance());
    CRemoteProxyPasswordSecurity password{WString(kPassword)};
    CMaintenanceRemoteServiceProxy guarded(s.transport, password);
    EXPECT_TRUE(open.IsOnline());
    // The proof parameters are taken off before the parameter check of an open command.
    EXPECT_TRUE(guarded.IsOnline());
    EXPECT_EQ("[MaintenanceService.PingRequest] remote error. Authentization error. Can't execute "
              "protected method [MaintenanceService.PingRequest].",
              ErrorOf([&] { open.PingRequest(); }));
    EXPECT_TRUE(guarded.PingRequest());
    const std::string xml = String::ConvertToStdString(guarded.GenerateServiceDefinitionXml());
    EXPECT_NE(std::string::npos, xml.find("MaintenanceService")) << xml;
    EXPECT_NE(std::string::npos, xml.find("echoService")) << xml;
    EXPECT_NE(std::string::npos, xml.find("paramsTest")) << xml;
}

TEST(CRemoteServicePasswordSecurity, AcceptsOnlyAFreshProofOfTheRightPassword)
{
    stServer s;
    const std::int64_t now = Quenta::CTime::Now().GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
    const struct {
        const char* what;
        const char* password;  // null: no proof at all
        std::int64_t stamp;
        const char* nonce;
        bool bAccepted;
    } cases[] = {
        {"right", "s3cret-Pa55", now, "n-1", true},
        {"wrong", "s3cret-pa55", now, "n-2", false},
        {"missing", nullptr, now, "n-3", false},
        {"stale", "s3cret-Pa55", now - 600, "n-4", false},
        {"from the future", "s3cret-Pa55", now + 600, "n-5", false},
        {"replayed", "s3cret-Pa55", now, "n-1", false},
    };
    for (const auto& c : cases) {
        stRequestStruct request;
        request.strService = "MaintenanceService";
        request.strCommand = "PingRequest";
        if (c.password) {
            const CSmartString<char> nonce(c.nonce);
            request.params[kPasswordParameterName].SetNarrow(CRemoteProxyPasswordSecurity::Sign(
                request.strService, request.strCommand, c.stamp, nonce, CSmartString<char>(c.password)));
            request.params[CRemoteProxyPasswordSecurity::kTimestampParameterName].SetNarrow(
                std::to_string(c.stamp).c_str());
            request.params[CRemoteProxyPasswordSecurity::kNonceParameterName].SetNarrow(nonce);
        }
        stResponseStruct response;
        s.transport.SendRequest(request, response);
        EXPECT_EQ(c.bAccepted, Str(response.strError).empty()) << c.what << ": " << Str(response.strError);
        if (c.bAccepted) {
            EXPECT_EQ("true", Str(response.result.GetNarrow())) << c.what;
        }
    }
    // A proof made for another command does not open this one.
    stRequestStruct request;
    CRemoteProxyPasswordSecurity(WString(kPassword)).PrepareRequest(request);
    request.strService = "MaintenanceService";
    request.strCommand = "GenerateServiceDefinitionXml";
    stResponseStruct response;
    s.transport.SendRequest(request, response);
    EXPECT_NE("", Str(response.strError));
}

TEST(CRemoteServicePasswordSecurity, AnEmptyPasswordIsRefusedOnBothSides)
{
    EXPECT_THROW(CRemoteServicePasswordSecurity(WString(L"")), Quenta::exception);
    EXPECT_THROW(CRemoteProxyPasswordSecurity(WString(L"")), Quenta::exception);
    EXPECT_THROW(CRemoteServicePasswordSecurity(WString(static_cast<const wchar_t*>(nullptr))),
                 Quenta::exception);
}

TEST(CRemoteProxyPasswordSecurity, ThePasswordNeverTravelsNorShowsInTraces)
{
    stServer s;
    RemoteServiceTest::CTraceCapture traces;
    CRemoteProxyPasswordSecurity password{WString(kPassword)};
    CCallProxy proxy(s.transport, password);
    EXPECT_EQ("true", proxy.Call("MaintenanceService", "PingRequest"));
    stRequestStruct request;
    request.strService = "MaintenanceService";
    request.strCommand = "PingRequest";
    password.PrepareRequest(request);
    const std::string proof = Str(request.params[kPasswordParameterName].GetNarrow());
    EXPECT_EQ(64u, proof.size());
    EXPECT_EQ(std::string::npos, proof.find("s3cret"));
    const std::string text = Str(request.ToString());
    EXPECT_EQ(std::string::npos, text.find("s3cret")) << text;
    EXPECT_EQ(std::string::npos, text.find(proof)) << text;
    // A refused call traces the request: still no password.
    CCallProxy open(s.transport, CNoSecurity::Instance());
    ErrorOf([&] { open.Call("MaintenanceService", "PingRequest", {{"QN-Password", "s3cret-Pa55"}}); });
    EXPECT_EQ(std::string::npos, traces.Text().find("s3cret")) << traces.Text();
}

TEST(CTestRemoteServiceClient, TwentyParallelJobsEachGetTheirOwnCounterValue)
{
    stServer s;
    CTestRemoteServiceClient prototype;
    CTransportUnitTestClientServer* pTransport =
        new CTransportUnitTestClientServer(static_cast<IProtocol*>(nullptr));
    pTransport->SetServerHandle(&s.server);
    prototype.SetTransport(pTransport);
    prototype.request.strService = "echoService";
    prototype.request.strCommand = "counter";

    std::vector<std::unique_ptr<CTestRemoteServiceClient>> jobs;
    Quenta::ParalelExecution::CParalelExecutor executor;
    for (int i = 0; i < 20; ++i) {
        jobs.emplace_back(static_cast<CTestRemoteServiceClient*>(prototype.Clone()));
        // A clone's in-memory transport starts without a server.
        dynamic_cast<CTransportUnitTestClientServer&>(*jobs.back()->GetTransport())
            .SetServerHandle(&s.server);
        executor.AddClient(jobs.back().get());
    }
    executor.StartParalelExecution(20);
    std::set<int> values;
    for (const auto& job : jobs) {
        EXPECT_EQ("", Str(job->response.strError));
        values.insert(std::stoi(Str(job->response.result.GetNarrow())));
    }
    EXPECT_EQ(20u, values.size());
    EXPECT_EQ(19, *values.rbegin() - *values.begin());
    for (auto& item : executor.GetItems())
        EXPECT_EQ(L"", item.m_error);
}

TEST(CTestRemoteServiceClient, CloneIsIndependentAndNoTransportDoesNothing)
{
    CTestRemoteServiceClient empty;
    empty.Execute();
    EXPECT_TRUE(empty.response.result.IsUnset());
    std::unique_ptr<CTestRemoteServiceClient> emptyClone(
        static_cast<CTestRemoteServiceClient*>(empty.Clone()));
    EXPECT_EQ(nullptr, emptyClone->GetTransport());

    CTestRemoteServiceClient job;
    job.SetTransport(new CTransportUnitTestClientServer(static_cast<IProtocol*>(nullptr)));
    job.request.strCommand = "ping";
    job.request.params["a"].SetNarrow("1");
    job.response.result.SetNarrow("old");
    {
        std::unique_ptr<CTestRemoteServiceClient> clone(
            static_cast<CTestRemoteServiceClient*>(job.Clone()));
        EXPECT_NE(job.GetTransport(), clone->GetTransport());
        EXPECT_EQ("ping", Str(clone->request.strCommand));
        EXPECT_EQ("old", Str(clone->response.result.GetNarrow()));
        clone->request.params["a"].SetNarrow("2");
        clone->request.params["b"].SetNarrow("3");
    }
    EXPECT_EQ("1", Str(job.request.params["a"].GetNarrow()));
    EXPECT_EQ(1u, job.request.params.size());
    // The original's transport outlived the clone's.
    std::unique_ptr<ITransportClientInterface> again(job.GetTransport()->Clone());
    EXPECT_NE(nullptr, again.get());
}
