#include <qnLibraries/qnRemoteService/core/iremoteservice.h>
#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/protocol/protocolstream.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/servicedefinition.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkclient2.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkserver2.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"
#include "qnLibraries/qnRemoteService/testservice.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

// Takes its time, so that a stop can arrive while it runs.
class CSlowService : public IRemoteService
{
public:
    CSlowService() : IRemoteService(&CNoSecurity::Instance()) {}
    String::CSmartString<wchar_t> GetServiceName() override
    {
        return String::CSmartString<wchar_t>(L"slowService");
    }
    void ProceedCommand(stRequestStruct&, stResponseStruct& response) override
    {
        started = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(700));
        response.result.SetNarrow("finished");
        finished = true;
    }
    void GetServiceDefinition(stServiceDefinition& definition) override
    {
        definition.enmSecurity = Public;
        definition.commands["wait"];
    }
    std::atomic<bool> started{false};
    std::atomic<bool> finished{false};
};

// A remote server with one stream transport on 127.0.0.1 served in its own thread.
struct CStreamServer {
    CStreamServer() : server(hook)
    {
        RemoteServiceTest::App();
        server.RegisterRemoteService(new RemoteServiceTest::CEchoService(&CNoSecurity::Instance()),
                                     true);
        server.RegisterRemoteService(slow = new CSlowService, true);
        transport = new CTransportQtNetworkServer2(&protocol, 0, 3000, nullptr,
                                                   QHostAddress(QHostAddress::LocalHost));
        handle = server.AddServerTransport(transport, true);
        server.StartListeningInThread(handle);
    }
    ~CStreamServer() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    int Port() const { return transport->GetListeningPort(); }

    CProtocolStream protocol;
    CExceptionHandlerEmpty hook;
    CRemoteServer server;
    CTransportQtNetworkServer2* transport = nullptr;
    CSlowService* slow = nullptr;
    long handle = 0;
};

stRequestStruct Echo(const std::string& text, const std::string& data)
{
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = data.empty() ? "echo" : "upload";
    if (data.empty())
        request.params["text"].SetNarrow(CSmartString<char>(text.data(), int(text.size())));
    request.strUnformatedData = CSmartString<char>(data.data(), int(data.size()));
    return request;
}

} // namespace

TEST(CTransportQtNetworkClient2, CallsTheServerInItsThreadOverOneConnectionEach)
{
    CStreamServer server;
    ASSERT_TRUE(server.server.IsListening(server.handle));
    CTransportQtNetworkClient2 client(&server.protocol, CSmartString<wchar_t>(L"127.0.0.1"),
                                      server.Port(), 3000);
    EXPECT_EQ(client.GetTimeout(), 3000);
    stRequestStruct request = Echo("hello", "");
    stResponseStruct response;
    EXPECT_TRUE(client.SendRequest(request, response));
    EXPECT_TRUE(response.result == "hello");
    EXPECT_EQ(Str(response.strError), "");

    // A clone runs the same protocol; the data block keeps every byte.
    std::unique_ptr<ITransportClientInterface> clone(client.Clone());
    const std::string data = std::string("\0|\r\n", 4) + std::string(70000, 'd');
    stRequestStruct upload = Echo("", data);
    stResponseStruct uploaded;
    EXPECT_TRUE(clone->SendRequest(upload, uploaded));
    EXPECT_EQ(Str(uploaded.strUnformatedData), data);
    EXPECT_EQ(Str(uploaded.params["seen"].GetNarrow()), "upload");
    EXPECT_EQ(server.server.GetServerTransportStructure(server.handle).thread != nullptr, true);

    // The server's refusal arrives as the answer's error text.
    stRequestStruct unknown = Echo("x", "");
    unknown.strCommand = "nothing";
    stResponseStruct refused;
    client.SendRequest(unknown, refused);
    EXPECT_EQ(Str(refused.strError),
              "Service [echoService] doesn't contain command with name [nothing]");
    server.server.StopListening(server.handle);
    EXPECT_FALSE(server.server.IsListening(server.handle));
}

TEST(CTransportQtNetworkClient2, DefaultsAndAFailedConnection)
{
    RemoteServiceTest::App();
    CProtocolStream protocol;
    CTransportQtNetworkClient2 bare(&protocol);
    EXPECT_EQ(String::ConvertToStdString(bare.GetHost()), "");
    EXPECT_EQ(bare.GetPort(), 0);
    EXPECT_EQ(bare.GetTimeout(), 30000);

    // A port nobody listens on: the listener of a finished server.
    int port = 0;
    {
        CStreamServer gone;
        port = gone.Port();
        gone.server.StopListening(gone.handle);
    }
    CTransportQtNetworkClient2 client(&protocol, CSmartString<wchar_t>(L"127.0.0.1"), port, 1000);
    stRequestStruct request = Echo("x", "");
    stResponseStruct response;
    try {
        client.SendRequest(request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(String::ConvertToStdString(e.GetErrorCode()), "NETWORK-CONNECTION-TIMEOUT");
    }
}

TEST(CTransportQtNetworkClient2, StoppingTheServerWaitsForTheRunningCall)
{
    CStreamServer server;
    CTransportQtNetworkClient2 client(&server.protocol, CSmartString<wchar_t>(L"127.0.0.1"),
                                      server.Port(), 3000);
    stResponseStruct response;
    std::thread call([&]() {
        stRequestStruct request;
        request.strService = "slowService";
        request.strCommand = "wait";
        client.SendRequest(request, response);
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server.slow->started && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(server.slow->started);
    server.server.StopListening(server.handle);
    // The stop returned only after the call had been served.
    EXPECT_TRUE(server.slow->finished);
    call.join();
    EXPECT_TRUE(response.result == "finished");
    EXPECT_FALSE(server.server.IsListening(server.handle));
}
