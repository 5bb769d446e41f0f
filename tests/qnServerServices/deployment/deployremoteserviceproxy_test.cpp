#include "../serverservicestestsupport.h"

#include <qnServerServices/deployment/deployclient.h>
#include <qnServerServices/deployment/deployremoteserviceproxy.h>

#include <qnLibraries/qnRemoteService/core/iremoteservice.h>
#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/servicedefinition.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/services/security/remoteproxypasswordsecurity.h>
#include <qnLibraries/qnRemoteService/services/security/remoteservicepasswordsecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include <qnCore/qnCommon/exception.h>

#include <gtest/gtest.h>

#include <map>

using namespace ServerServicesTest;
using namespace Quenta::RemoteService;
using Quenta::ServerServices::CDeployClient;
using Quenta::ServerServices::CDeployRemoteServiceProxy;
typedef String::CSmartString<wchar_t> WString;

namespace
{

const wchar_t* const kPassword = L"deploy-key";

const std::map<std::string, std::vector<const char*>> kCommands = {
    {"RegisterNewOS", {"osCode", "osName", "customData"}},
    {"RegisterNewApplication", {"applicationCode", "applicationName", "customData"}},
    {"RegisterNewVersion", {"applicationUuid", "version", "customData"}},
    {"SetChangeLogToVersion", {"applicationUuid", "version", "changeLog"}},
    {"SetApplicationVersionType", {"applicationUuid", "version", "type"}},
    {"RegisterApplicationFile", {"applicationCode", "version", "osCode", "fileUuid", "minOsVersion"}},
    {"GetApplicationVersions", {"applicationCode"}},
};

// Records each call with its parameters; answers with the prepared result and data.
class CFakeDeploymentService : public IRemoteService
{
public:
    explicit CFakeDeploymentService(IRemoteServiceSecurity* pSecurity) : IRemoteService(pSecurity) {}

    WString GetServiceName() override { return WString(L"DeploymentService"); }
    void GetServiceDefinition(stServiceDefinition& definition) override
    {
        definition.enmSecurity = Protected;
        for (const auto& command : kCommands) {
            for (const char* name : command.second)
                definition.commands[command.first.c_str()].params[name] =
                    stServiceParamDefinition(true);
        }
    }
    void ProceedCommand(stRequestStruct& request, stResponseStruct& response) override
    {
        std::string call = Bytes(request.strCommand);
        for (const char* name : kCommands.at(call))
            call += std::string(" ") + name + "=" + Bytes(request.params[name].GetNarrow());
        calls.push_back(call);
        response.result.SetNarrow(result.c_str());
        response.strUnformatedData = String::CSmartString<char>(data.data(), int(data.size()));
    }

    std::vector<std::string> calls;
    std::string result = "uuid-7";
    std::string data;
};

struct stDeploySetup
{
    stDeploySetup()
    {
        server.RegisterRemoteService(&service, false);
        server.AddServerTransport(&transport, false);
        server.StartListening(0);
    }
    ~stDeploySetup()
    {
        server.StopListening(0);
        server.RemoveAllTransports();
        server.UnregisterAllServices();
    }

    CExceptionHandlerEmpty hook;
    CRemoteServer server{hook};
    CRemoteServicePasswordSecurity serviceSecurity{WString(kPassword)};
    CFakeDeploymentService service{&serviceSecurity};
    CTransportUnitTestClientServer transport{static_cast<IProtocol*>(nullptr)};
    CRemoteProxyPasswordSecurity proxySecurity{WString(kPassword)};
    CDeployRemoteServiceProxy proxy{transport, proxySecurity};
};

} // namespace

TEST(CDeployRemoteServiceProxy, EachOperationReachesTheServiceWithItsParameters)
{
    stDeploySetup s;
    s.service.data = "1.0\n2.0 \xc3\xa4";
    CDeployClient client(&s.proxy);
    EXPECT_EQ(L"uuid-7", client.RegisterNewOS(WString(L"linux"), WString(L"Linux"), WString(L"x")));
    EXPECT_EQ(L"uuid-7", client.RegisterNewApplication(WString(L"tolvi"), WString(L"Tolvi"),
                                                       WString(L"")));
    EXPECT_EQ(L"uuid-7", client.RegisterNewVersion(WString(L"app-1"), WString(L"2.0"),
                                                   WString(L"c")));
    client.SetChangeLogToVersion(WString(L"app-1"), WString(L"2.0"), WString(L""));
    client.SetApplicationVersionType(WString(L"app-1"), WString(L"2.0"), WString(L"beta"));
    s.service.result = "TRUE";
    EXPECT_TRUE(client.RegisterApplicationFile(WString(L"tolvi"), WString(L"2.0"),
                                               WString(L"linux"), WString(L"f-1"), WString(L"6")));
    EXPECT_EQ(L"1.0\n2.0 \u00e4", client.GetApplicationVersions(WString(L"tolvi")));
    EXPECT_EQ((std::vector<std::string>{
                  "RegisterNewOS osCode=linux osName=Linux customData=x",
                  "RegisterNewApplication applicationCode=tolvi applicationName=Tolvi customData=",
                  "RegisterNewVersion applicationUuid=app-1 version=2.0 customData=c",
                  "SetChangeLogToVersion applicationUuid=app-1 version=2.0 changeLog=",
                  "SetApplicationVersionType applicationUuid=app-1 version=2.0 type=beta",
                  "RegisterApplicationFile applicationCode=tolvi version=2.0 osCode=linux "
                  "fileUuid=f-1 minOsVersion=6",
                  "GetApplicationVersions applicationCode=tolvi"}),
              s.service.calls);
    s.service.data.clear();
    EXPECT_EQ(L"", s.proxy.GetApplicationVersions(WString(L"tolvi")));
}

TEST(CDeployRemoteServiceProxy, RegisterApplicationFileReadsTheResultAsATruthValue)
{
    stDeploySetup s;
    const struct {
        const char* result;
        bool bExpected;
    } cases[] = {{"TRUE", true}, {"Yes", true}, {"3", true}, {"no", false},
                 {"0", false},   {"-2", false}, {"abc", false}, {"", false}};
    for (const auto& c : cases) {
        s.service.result = c.result;
        EXPECT_EQ(c.bExpected,
                  s.proxy.RegisterApplicationFile(WString(L"a"), WString(L"1"), WString(L"os"),
                                                  WString(L"f"), WString(L"1")))
            << c.result;
    }
}

TEST(CDeployRemoteServiceProxy, WithoutThePasswordEveryCommandIsRefused)
{
    stDeploySetup s;
    CDeployRemoteServiceProxy open(s.transport, CNoSecurity::Instance());
    try {
        open.RegisterNewOS(WString(L"linux"), WString(L"Linux"), WString(L""));
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"[DeploymentService.RegisterNewOS] remote error. Authentization error. Can't "
                  L"execute protected method [DeploymentService.RegisterNewOS].",
                  e.GetErrorMessage());
    }
    EXPECT_TRUE(s.service.calls.empty());
}
