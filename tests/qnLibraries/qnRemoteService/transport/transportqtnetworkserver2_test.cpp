#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/protocol/iprotocol.h>
#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportmediaaccessorbase.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkmediaaccessor.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkserver2.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"
#include "qnLibraries/qnRemoteService/testservice.h"

#include <qnQt/qnQtNetwork/networkProtocol/inetworkclienthandler.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>
#include <qnQt/qnQtNetwork/networkProtocol/networkqttcpclient.h>

#include <qnCore/qnString/stringconversions.h>

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>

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

// A tiny wire format of the test's own: service, command and the "text" parameter as sized
// buffers, the data as a block transfer; the answer as result, error and data.
class CTinyProtocol : public IProtocol
{
public:
    void SendRequest(CTransportMediaAccessorBase& accessor, stRequestStruct& request,
                     stResponseStruct& response) override
    {
        Write(accessor, request.strService);
        Write(accessor, request.strCommand);
        Write(accessor, request.params["text"].GetNarrow());
        accessor.WriteBufferBlocks(request.strUnformatedData.c_str(),
                                   std::uint32_t(request.strUnformatedData.GetLength()), 4);
        response.result.SetNarrow(accessor.ReadBufferWithSize());
        response.strError = accessor.ReadBufferWithSize();
        response.strUnformatedData = accessor.ReadBufferBlocks();
    }
    void ReceiveRequest(CTransportMediaAccessorBase& accessor,
                        IProtocolEventHandler* handler) override
    {
        stRequestStruct request;
        request.strService = accessor.ReadBufferWithSize();
        request.strCommand = accessor.ReadBufferWithSize();
        request.params["text"].SetNarrow(accessor.ReadBufferWithSize());
        request.strUnformatedData = accessor.ReadBufferBlocks();
        request.strSender = String::ConvertToNarrowLenient(accessor.GetConnectionName());
        stResponseStruct response;
        handler->OnRequestReceived(request, response);
        Write(accessor, response.result.GetNarrow());
        Write(accessor, response.strError);
        accessor.WriteBufferBlocks(response.strUnformatedData.c_str(),
                                   std::uint32_t(response.strUnformatedData.GetLength()), 4);
    }

private:
    static void Write(CTransportMediaAccessorBase& accessor, const CSmartString<char>& text)
    {
        accessor.WriteBufferWithSize(text.c_str(), text.GetLength());
    }
};

// The client half: one call over a fresh connection, through the socket accessor.
class CCallHandler : public Quenta::QtExt::INetworkClientHandler
{
public:
    explicit CCallHandler(IProtocol& protocol) : m_protocol(protocol) {}
    bool OnConnected(Quenta::QtExt::CNetworkQtTcp* socket, void* context) override
    {
        auto* records = static_cast<std::pair<stRequestStruct*, stResponseStruct*>*>(context);
        CTransportQtNetworkMediaAccessor accessor(socket);
        EXPECT_TRUE(accessor.IsConnected());
        m_protocol.SendRequest(accessor, *records->first, *records->second);
        return true;
    }

private:
    IProtocol& m_protocol;
};

stResponseStruct Call(unsigned short port, const char* command, const char* text,
                      const char* data)
{
    CTinyProtocol protocol;
    CCallHandler handler(protocol);
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = command;
    request.params["text"].SetNarrow(text);
    request.strUnformatedData = data;
    stResponseStruct response;
    std::pair<stRequestStruct*, stResponseStruct*> records(&request, &response);
    Quenta::QtExt::CNetworkQtTcpClient client(CSmartString<wchar_t>(L"127.0.0.1"), port, 3000,
                                              3000);
    client.Execute(&handler, &records);
    return response;
}

} // namespace

TEST(CTransportQtNetworkServer2, ServesALoopbackConnectionThroughItsProtocol)
{
    RemoteServiceTest::App();
    CTinyProtocol protocol;
    RemoteServiceTest::CCountingHook hook;
    CExceptionHandlerEmpty serverHook;
    CRemoteServer server(serverHook);
    server.RegisterRemoteService(new RemoteServiceTest::CEchoService(&CNoSecurity::Instance()),
                                 true);
    CTransportQtNetworkServer2* transport = new CTransportQtNetworkServer2(
        &protocol, 0, 3000, &hook, QHostAddress(QHostAddress::LocalHost));
    EXPECT_TRUE(transport->HasCustomExceptionHandler());
    const long handle = server.AddServerTransport(transport, true);
    EXPECT_FALSE(server.IsListening(handle));
    server.StartListening(handle);
    ASSERT_TRUE(server.IsListening(handle));
    const unsigned short port = transport->GetListeningPort();
    ASSERT_NE(port, 0);

    // The non-blocking listen accepts through this thread's event loop.
    std::atomic<bool> bDone{false};
    stResponseStruct echoed;
    stResponseStruct refused;
    std::thread client([&]() {
        echoed = Call(port, "echo", "hello", "");
        refused = Call(port, "upload", "x", "");
        bDone = true;
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!bDone && std::chrono::steady_clock::now() < deadline)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    client.join();

    EXPECT_TRUE(echoed.result == "hello");
    EXPECT_EQ(Str(echoed.strError), "");
    EXPECT_EQ(Str(refused.strError),
              "Unknown parameter [text] in service [echoService] and command [upload]");
    server.StopListening(handle);
    EXPECT_FALSE(server.IsListening(handle));
}

TEST(CTransportQtNetworkServer2, ABlockingListenServesFromItsThreadAndReportsFailures)
{
    RemoteServiceTest::App();
    CTinyProtocol protocol;
    RemoteServiceTest::CCountingHook hook;
    CTransportQtNetworkServer2 transport(&protocol, 0, 500, &hook,
                                         QHostAddress(QHostAddress::LocalHost));
    CRemoteServer server(hook);
    server.RegisterRemoteService(new RemoteServiceTest::CEchoService(&CNoSecurity::Instance()),
                                 true);
    server.AddServerTransport(&transport, false);
    // The server object moves to the listening thread, as the server threads arrange it.
    std::unique_ptr<QThread> listener(QThread::create([&]() { transport.StartListening(true); }));
    transport.MoveToThread(listener.get());
    listener->start();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!transport.IsListening() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(transport.IsListening());

    const stResponseStruct response = Call(transport.GetListeningPort(), "echo", "hi", "");
    EXPECT_TRUE(response.result == "hi");

    // A peer that sends half a request: the connection fails, the hook hears of it.
    {
        RemoteServiceTest::CTraceCapture traces;
        Quenta::QtExt::CNetworkQtTcp socket(1000, 1000);
        socket.ConnectToHost(CSmartString<wchar_t>(L"127.0.0.1"), transport.GetListeningPort());
        socket.WriteBufferDirect("\x00\x10", 2);
        const auto wait = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (hook.serverExceptions.load() == 0 && std::chrono::steady_clock::now() < wait)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(traces.Text().find("###SERVER EXCEPTION:"), std::string::npos);
    }
    EXPECT_EQ(hook.serverExceptions.load(), 1);
    transport.StopListening();
    listener->wait(5000);
    EXPECT_FALSE(transport.IsListening());
}
