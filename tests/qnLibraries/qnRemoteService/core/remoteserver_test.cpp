/*
 * Passes requests straight to CRemoteServer::OnRequestReceived and checks the response, which
 * holds either an error text or the result of the service. CDefinedService supplies the definition
 * a request is checked against, and CKeySecurity records which security call the server chose.
 * Other tests cover who destroys a registered service, how transports are numbered, the XML
 * description and the order of wide names. The objects a server works with, such as its hook and
 * the security of its services, are declared before it and so outlive it.
 */
#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestclientserver.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"
#include "qnLibraries/qnRemoteService/testservice.h"

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenta::RemoteService;
using RemoteServiceTest::CCountingHook;
using RemoteServiceTest::CEchoService;
using String::CSmartString;

namespace {

// The length is taken from the text itself, so a zero byte inside it would not cut the comparison
// short.
std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// A service whose definitions the test sets.
class CDefinedService : public IRemoteService
{
public:
    // The definition is kept as the service's own copy, while the security object is passed on by
    // pointer and has to live as long as the service.
    CDefinedService(IRemoteServiceSecurity* pSecurity, stServiceDefinition definition)
        : IRemoteService(pSecurity), m_definition(definition)
    {
    }
    String::CSmartString<wchar_t> GetServiceName() override
    {
        return String::CSmartString<wchar_t>(L"svc");
    }
    void ProceedCommand(stRequestStruct&, stResponseStruct& response) override
    {
        // Every command gives the same result, so an unset result in a response shows that the
        // request never got as far as the service.
        response.result.SetNarrow("ran");
    }
    void GetServiceDefinition(stServiceDefinition& definition) override
    {
        definition = m_definition;
    }

private:
    stServiceDefinition m_definition;
};

// Records what the server asks of it; refuses protected requests without "key".
class CKeySecurity : public IRemoteServiceSecurity
{
public:
    void OnRequest(stRequestStruct&) override { events.push_back("public"); }
    void OnRequestWithValidation(stRequestStruct& request) override
    {
        // The call is recorded before the key is looked at, so a refused request shows up in the
        // events too.
        events.push_back("protected");
        if (!request.params.count("key"))
            QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(L"Wrong key"));
        // The key is taken out once it was accepted. The definitions in these tests do not name
        // it, and a parameter the definition does not know is an error.
        request.params.Erase("key");
    }
    std::vector<std::string> events;
};

} // namespace

TEST(CRemoteServer, ValidatesParametersDataAndSecurity)
{
    stServiceDefinition definition;
    definition.enmSecurity = Public;
    stServiceCommandDefinition& command = definition.commands["cmd"];
    // The argument says whether the parameter is required: leaving out "b" is accepted below,
    // leaving out "a" or "c" is not.
    command.params["a"] = stServiceParamDefinition(true);
    command.params["b"] = stServiceParamDefinition(false);
    command.params["c"] = stServiceParamDefinition(true);
    // This command has to come with unformatted data. For the others data in the request is an
    // error.
    definition.commands["data"].bRequestData = true;
    definition.commands["twoRequired"].params["a"] = stServiceParamDefinition(true);
    definition.commands["twoRequired"].params["b"] = stServiceParamDefinition(true);

    CKeySecurity security;
    CExceptionHandlerEmpty hook;
    CRemoteServer server(hook);
    // With true the server takes over the service and destroys it. The security object stays with
    // the test.
    server.RegisterRemoteService(new CDefinedService(&security, definition), true);

    struct
    {
        const char* command;
        // Names are compared with regard to case, so "A" is unknown although "a" exists. A missing
        // required parameter is reported ahead of an unknown one: twoRequired with "a" and "c"
        // complains about the missing "b" and not about "c".
        std::vector<const char*> params;
        // An empty text and the text "(NULL)" both count as no data, so the command "data" refuses
        // either.
        const char* data;
        // Null marks a case that must pass all checks and run the service.
        const char* error;
    } const cases[] = {
        {"cmd", {"a", "c"}, "", nullptr},
        {"cmd", {"a", "b", "c"}, "", nullptr},
        {"cmd", {"c"}, "", "Missing parameter [a] in service [svc] and command [cmd]"},
        {"cmd", {"a"}, "", "Missing parameter [c] in service [svc] and command [cmd]"},
        {"cmd", {"a", "c", "d"}, "", "Unknown parameter [d] in service [svc] and command [cmd]"},
        {"cmd", {"A", "a", "c"}, "", "Unknown parameter [A] in service [svc] and command [cmd]"},
        {"twoRequired", {"a", "c"}, "",
         "Missing parameter [b] in service [svc] and command [twoRequired]"},
        {"cmd", {"a", "c"}, "x",
         "Excess request (strUnformatedData) data in service [svc] and command [cmd]"},
        {"data", {}, "", "Missing request (strUnformatedData) data in service [svc] and command [data]"},
        {"data", {}, "(NULL)",
         "Missing request (strUnformatedData) data in service [svc] and command [data]"},
        {"data", {}, "bytes", nullptr},
        {"nope", {}, "", "Service [svc] doesn't contain command with name [nope]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        stRequestStruct request;
        request.strService = "svc";
        request.strCommand = c.command;
        for (const char* name : c.params)
            request.params[name].SetNarrow("1");
        request.strUnformatedData = c.data;
        stResponseStruct response;
        server.OnRequestReceived(request, response);
        if (c.error) {
            EXPECT_EQ(Str(response.strError), c.error);
            // A refused request leaves the result untouched; the error text is all the peer gets.
            EXPECT_TRUE(response.result.IsUnset());
        } else {
            EXPECT_EQ(Str(response.strError), "");
            EXPECT_TRUE(response.result == "ran");
        }
    }
    // No command is set here, and the error still names the service, so the service is looked up
    // first.
    stRequestStruct unknown;
    unknown.strService = "other";
    stResponseStruct response;
    server.OnRequestReceived(unknown, response);
    EXPECT_EQ(Str(response.strError), "Can't find service [other] in service definition map");
}

TEST(CRemoteServer, ResolvesSecuritySettings)
{
    // A command's own setting wins over that of its service, and NotSet on the command falls back
    // to the service: Public with NotSet runs as public, Public with Protected as protected. When
    // both are NotSet the request fails without any call to the security object. The row with the
    // value 7 is treated as protected, not as public.
    struct
    {
        TenmServiceSecurity service;
        TenmServiceSecurity command;
        bool bKey;
        const char* event;
        const char* error;
    } const cases[] = {
        {NotSet, NotSet, false, nullptr, "Missing security settings for service [svc] and command [cmd]"},
        {NotSet, Public, false, "public", nullptr},
        {Public, NotSet, false, "public", nullptr},
        {Public, Protected, false, "protected", "Wrong key"},
        {Public, Protected, true, "protected", nullptr},
        {Protected, NotSet, true, "protected", nullptr},
        {Public, TenmServiceSecurity(7), false, "protected", "Wrong key"},
    };
    for (const auto& c : cases) {
        stServiceDefinition definition;
        definition.enmSecurity = c.service;
        definition.commands["cmd"].enmSecurity = c.command;
        // Each row starts with a new security object and a new server, so the events belong to one
        // request.
        CKeySecurity security;
        CExceptionHandlerEmpty hook;
        CRemoteServer server(hook);
        server.RegisterRemoteService(new CDefinedService(&security, definition), true);
        stRequestStruct request;
        request.strService = "svc";
        request.strCommand = "cmd";
        if (c.bKey)
            request.params["key"].SetNarrow("k");
        stResponseStruct response;
        server.OnRequestReceived(request, response);
        EXPECT_EQ(Str(response.strError), c.error ? c.error : "");
        // The whole list is compared, which also shows that the security object was asked exactly
        // once, or not at all in the row without an event.
        EXPECT_EQ(security.events, c.event ? std::vector<std::string>{c.event}
                                           : std::vector<std::string>{});
    }
}

TEST(CRemoteServer, ProtectedCommandsNeedASecurityThatValidates)
{
    CExceptionHandlerEmpty hook;
    CRemoteServer server(hook);
    // The server owns the service after the next line. The pointer is kept to read the call
    // counter and stays valid while the server lives.
    CEchoService* service = new CEchoService(&CNoSecurity::Instance());
    server.RegisterRemoteService(service, true);
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "admin";
    stResponseStruct response;
    server.OnRequestReceived(request, response);
    EXPECT_EQ(Str(response.strError),
              "Access denied: command [admin] of service [echoService] is protected");
    // Access is denied before the service is called. CNoSecurity does not validate anything, so a
    // protected command behind it must not run.
    EXPECT_EQ(service->calls.load(), 0);
}

TEST(CRemoteServer, AServiceFailureGivesThePeerAShortTextAndTheTraceTheDetail)
{
    CCountingHook hook;
    CRemoteServer server(hook);
    server.RegisterRemoteService(new CEchoService(&CNoSecurity::Instance()), true);
    for (const char* command : {"fail", "crash"}) {
        SCOPED_TRACE(command);
        // The capture is local to the pass, so its text holds the traces of one command.
        RemoteServiceTest::CTraceCapture traces;
        stRequestStruct request;
        request.strService = "echoService";
        request.strCommand = command;
        // The password is there to be searched for: it must not turn up in the trace, and the
        // hook's text shows the parameter's name with asterisks in place of the value.
        request.params["QN-Password"].SetNarrow("hunter2");
        stResponseStruct response;
        server.OnRequestReceived(request, response);
        EXPECT_EQ(Str(response.strError), "Internal server error");
        const std::string text = traces.Text();
        EXPECT_NE(text.find("###Remote server EXCEPTION:"), std::string::npos);
        EXPECT_EQ(text.find("hunter2"), std::string::npos);
    }
    // One report to the hook for each of the two commands. lastText is that of "crash", which ran
    // last.
    EXPECT_EQ(hook.requestExceptions.load(), 2);
    EXPECT_NE(hook.lastText.find("Request Exception\n\nService: echoService\nCommand: crash"),
              std::string::npos)
        << hook.lastText;
    EXPECT_NE(hook.lastText.find("QN-Password: ********"), std::string::npos);
    EXPECT_NE(hook.lastText.find("\n\nException\n"), std::string::npos);

    RemoteServiceTest::CTraceCapture traces;
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "fail";
    stResponseStruct response;
    server.OnRequestReceived(request, response);
    // The detail of the failure, here a path, is written to the trace, while the response sent to
    // the peer must not contain it.
    EXPECT_NE(traces.Text().find("disk /srv/secret/store is full"), std::string::npos);
    EXPECT_EQ(Str(response.strError).find("secret"), std::string::npos);
}

TEST(CRemoteServer, RegistersServicesOnceAndOwnsWhatItIsGiven)
{
    int destroyed = 0;
    // Registered with false below, so this service stays with the test. It is declared after the
    // counter, which its destructor still needs.
    CEchoService kept(&CNoSecurity::Instance(), &destroyed);
    {
        CExceptionHandlerEmpty hook;
        CRemoteServer server(hook);
        server.RegisterRemoteService(&kept, false);
        EXPECT_TRUE(server.IsServiceRegistered(CSmartString<wchar_t>(L"echoService")));
        EXPECT_FALSE(server.IsServiceRegistered(CSmartString<wchar_t>(L"other")));
        try {
            // The name is taken, so the registration throws. The server was told to own the
            // service and destroys it even then, which is why the counter is 1 afterwards and the
            // caller must not delete it.
            server.RegisterRemoteService(new CEchoService(&CNoSecurity::Instance(), &destroyed),
                                         true);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(MessageOf(e), "Remote server already contains service with name [echoService]");
        }
        EXPECT_EQ(destroyed, 1);
        server.RegisterRemoteService(
            new CEchoService(&CNoSecurity::Instance(), &destroyed, L"second"), true);
    }
    // The server destroyed "second" when the block ended, which makes 1 + 1 = 2. The service
    // "kept" is not counted, as it lives until the end of the test.
    EXPECT_EQ(destroyed, 2);
}

TEST(CRemoteServer, NumbersTransportsAndListensThroughThem)
{
    // The transports outlive the server, which stops them when it goes.
    CTransportUnitTestClientServer first(static_cast<IProtocol*>(nullptr));
    CTransportUnitTestClientServer third(static_cast<IProtocol*>(nullptr));
    CExceptionHandlerEmpty hook;
    CRemoteServer server(hook);
    // Handle 0 stands for all transports together. With none added the answer is true, as there is
    // none that does not listen.
    EXPECT_TRUE(server.IsListening(0));
    CTransportUnitTestClientServer* second =
        new CTransportUnitTestClientServer(static_cast<IProtocol*>(nullptr));
    // Handles are given out from 1 in the order of adding.
    EXPECT_EQ(server.AddServerTransport(&first, false), 1);
    EXPECT_EQ(server.AddServerTransport(second, true), 2);
    EXPECT_EQ(first.GetServerHandle(), &server);
    EXPECT_FALSE(server.IsListening(0));
    // Starting one transport is not enough for handle 0, which answers true only when both listen.
    server.StartListening(2);
    EXPECT_TRUE(server.IsListening(2));
    EXPECT_FALSE(server.IsListening(0));
    server.StartListening(0);
    EXPECT_TRUE(server.IsListening(0));
    server.StopListening(1);
    EXPECT_FALSE(first.IsListening());
    EXPECT_THROW(server.GetServerTransport(3), Quenta::exception);
    // The numbering starts again as well: the next transport gets handle 1, so handles from before
    // this call must not be used any more.
    server.RemoveAllTransports();
    EXPECT_EQ(server.AddServerTransport(&third, false), 1);
}

TEST(CRemoteServer, DescribesItsServicesAsXml)
{
    stServiceDefinition definition;
    // Access through the index operator is enough to create the command. It has no parameters, so
    // its XML element is empty.
    definition.commands["ping"];
    CExceptionHandlerEmpty hook;
    CRemoteServer server(hook);
    server.RegisterRemoteService(new CDefinedService(&CNoSecurity::Instance(), definition), true);
    EXPECT_EQ(String::ConvertToStdString(server.GenerateServiceDefinitionXml()),
              "<remote-service>\n <service name='svc'>\n  <command name='ping'>\n  </command>\n"
              " </service>\n</remote-service>\n");

    CRemoteServer echo(hook);
    echo.RegisterRemoteService(new CEchoService(&CNoSecurity::Instance()), true);
    const std::string text = String::ConvertToStdString(echo.GenerateServiceDefinitionXml());
    // Just a part of the text is compared, because the echo service has more commands than this
    // one. Each parameter says in words whether it is required.
    EXPECT_NE(text.find("  <command name='echo'>\n   <param name='note' required='false'/>\n"
                        "   <param name='text' required='true'/>\n  </command>\n"),
              std::string::npos)
        << text;
}

TEST(stRemoteWideNameLess, OrdersByUtf16UnitsNullFirst)
{
    // A null name and an empty one are different keys, with null in front. Otherwise units are
    // compared by value, so "B" (0042) comes before "a" (0061), and a prefix comes before the
    // longer name.
    stRemoteWideNameLess less;
    const CSmartString<wchar_t> null(static_cast<const wchar_t*>(nullptr));
    EXPECT_TRUE(less(null, CSmartString<wchar_t>(L"")));
    EXPECT_TRUE(less(CSmartString<wchar_t>(L"a"), CSmartString<wchar_t>(L"ab")));
    EXPECT_TRUE(less(CSmartString<wchar_t>(L"B"), CSmartString<wchar_t>(L"a")));
    // A supplementary character is a surrogate pair in UTF-16, below U+E000.
    EXPECT_TRUE(less(CSmartString<wchar_t>(L"\U0001F600"), CSmartString<wchar_t>(L"\uFF21")));
    // In UTF-16 U+1F600 begins with the unit D83D, which is below FF21, although the code point
    // itself is the larger one. Comparing whole 32-bit characters would give the opposite order.
    EXPECT_FALSE(less(CSmartString<wchar_t>(L"\uFF21"), CSmartString<wchar_t>(L"\U0001F600")));
}
