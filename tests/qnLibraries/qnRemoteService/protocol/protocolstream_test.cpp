/*
 * Drives the stream protocol over real loopback sockets, with one side under test and the other
 * scripted by hand. The client transport talks to a raw peer that records the bytes and sends
 * prepared answers; the server transport runs in its own thread and is fed through a plain TCP
 * socket. A call starts with a handshake word and its answer, then carries an announced length and
 * a payload in blocks. The payload is a stream header followed by the encoded record. The
 * recording handler is shared between the server's thread and the test, so its fields are read
 * under its mutex.
 */
#include <qnLibraries/qnRemoteService/core/remoteservertransportthread.h>
#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/protocol/protocolstream.h>
#include <qnLibraries/qnRemoteService/protocol/structtostringbufferencoder.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkclient2.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkserver2.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"

#include <qnQt/qnQtNetwork/networkProtocol/networkqttcp.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <mutex>
#include <string>
#include <thread>

using namespace Quenta::RemoteService;
using NetworkTest::CRawPeer;
using String::CSmartString;

namespace {

// Copies by stored length instead of stopping at the first zero byte, so binary content can be
// compared whole.
std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// Most significant byte first, as the integers travel on the wire: 54 becomes 00 00 00 36 in hex.
std::string Be32(std::uint32_t value)
{
    return std::string{char(value >> 24), char(value >> 16), char(value >> 8), char(value)};
}

// Sends the bytes in pieces with pauses between them, as a slow network would.
void SendSplit(int socket, const std::string& bytes, std::size_t piece)
{
    // The piece size must be above zero, or the position would never advance. The last piece may
    // be shorter, because substr stops at the end of the string.
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        CRawPeer::Send(socket, bytes.substr(at, piece));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
    }
}

stRequestStruct Ping()
{
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "ping";
    return request;
}

class CRecordingHandler : public IProtocolEventHandler
{
public:
    void OnRequestReceived(stRequestStruct& request, stResponseStruct& response) override
    {
        // The call arrives on the server's side while the test body may read the same fields, so
        // both take this lock.
        std::lock_guard<std::mutex> lock(mutex);
        seen = request;
        ++calls;
        // The answer echoes the command and the data, which lets a test prove from the reply alone
        // that the request reached the handler.
        response.result.SetNarrow(request.strCommand);
        response.strUnformatedData = request.strUnformatedData;
    }
    std::mutex mutex;
    stRequestStruct seen;
    int calls = 0;
};

// A stream server on 127.0.0.1 with its blocking listen in a thread of its own.
struct CStreamServer {
    // Port 0 lets the system pick a free port, so tests must ask Port() for the real one. The
    // address limits the listener to the loopback interface.
    CStreamServer() : transport(&protocol, 0, 2000, nullptr, QHostAddress(QHostAddress::LocalHost))
    {
        RemoteServiceTest::App();
        transport.SetServerHandle(&handler);
        thread = CRemoteServerTransportThread::StartTransport(&transport);
    }
    ~CStreamServer()
    {
        thread->StopTransport();
        // Deferred deletions are normally run by an event loop, and the test body runs none, so
        // pending ones are delivered here by hand before the members are destroyed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    unsigned short Port() const { return transport.GetListeningPort(); }

    // Declaration order matters: the transport holds pointers to the protocol and the handler, so
    // both come before it and are destroyed after it.
    CProtocolStream protocol;
    CRecordingHandler handler;
    CTransportQtNetworkServer2 transport;
    CRemoteServerTransportThread* thread = nullptr;
};

} // namespace

TEST(CProtocolStream, ChecksTheStreamHeaderOfEveryPayload)
{
    EXPECT_EQ(Str(CProtocolStream::GetStreamHeader()), "RemoteService-1.0StrData-1.0 ");
    EXPECT_EQ(&CProtocolStream::GetStringEncoder(), &CProtocolStream::GetStringEncoder());
    const CSmartString<char> payload = CProtocolStream::EncodeRequestWithHeader(Ping());
    // The header takes 17 + 12 = 29 characters. The record adds 25: "11|echoService", "4|ping",
    // "1|0" for a parameter count of zero and "0|" for empty data, which gives 54. Decoding of the
    // record therefore starts at offset 29.
    EXPECT_EQ(Str(payload), "RemoteService-1.0StrData-1.0 11|echoService4|ping1|00|");
    EXPECT_EQ(payload.GetLength(), 54);
    EXPECT_EQ(CProtocolStream::DecodeAndValidateHeader(payload), 29);

    struct {
        std::string payload;
        const char* message;
    } cases[] = {
        {"RemoteService-1.1StrData-1.0 0|",
         "Unknown remote service header [RemoteService-1.1] found"},
        {"RemoteService-1.0XmlData-1.0 <a/>",
         "Unknown string encoder header. Required [StrData-1.0 ] but [XmlData-1.0 ] found"},
        {"Remote", "Unknown remote service header [Remote] found"},
        {std::string("RemoteService-1.0\x01\0", 19),
         "Unknown string encoder header. Required [StrData-1.0 ] but [??] found"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.message);
        stRequestStruct request;
        try {
            CProtocolStream::DecodeRequestWithHeader(
                CSmartString<char>(item.payload.data(), int(item.payload.size())), request);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(MessageOf(e), item.message);
            EXPECT_FALSE(e.GetWriteMinidump());
        }
    }
}

TEST(CProtocolStream, ClientWritesTheHandshakeAndOneFramedPayload)
{
    RemoteServiceTest::App();
    std::string received;
    stResponseStruct answer;
    answer.result.SetNarrow("pong");
    // Built before the peer exists, because the peer's callback uses it by reference.
    const std::string reply = Str(CProtocolStream::EncodeResponseWithHeader(answer));
    CRawPeer peer([&](int socket) {
        // The handshake word is exactly 21 bytes long. Asking for more here would stall, since the
        // client waits for the answer before it sends the payload.
        received = CRawPeer::Receive(socket, 21);
        // The answer and the reply arrive in small pieces, with pauses.
        SendSplit(socket, "Ok", 1);
        // Four bytes of announced length, eight bytes of framing and the 54-byte payload. All are
        // collected before the reply goes out, so the string is complete when SendRequest returns.
        received += CRawPeer::Receive(socket, 4 + 8 + 54);
        // The framing announces no block larger than the whole.
        SendSplit(socket,
                  Be32(std::uint32_t(reply.size())) + Be32(std::uint32_t(reply.size())) + reply, 7);
        CRawPeer::WaitForClose(socket);
    });
    CProtocolStream protocol;
    CTransportQtNetworkClient2 transport(&protocol, CSmartString<wchar_t>(L"127.0.0.1"),
                                         peer.Port(), 2000);
    stRequestStruct request = Ping();
    stResponseStruct response;
    EXPECT_TRUE(transport.SendRequest(request, response));
    EXPECT_TRUE(response.result == "pong");
    // The number 54 appears three times: once as the announced length, then as the total and the
    // block size of the framing, which are equal because the payload fits in one block.
    EXPECT_EQ(received, "QtNetworkProtocol-1.0" + Be32(54) + Be32(54) + Be32(54) +
                            "RemoteService-1.0StrData-1.0 11|echoService4|ping1|00|");
}

TEST(CProtocolStream, ClientThrowsWhenTheServerRefusesTheHandshake)
{
    RemoteServiceTest::App();
    CRawPeer peer([](int socket) {
        CRawPeer::Receive(socket, 21);
        CRawPeer::Send(socket, "Unknown header");
        CRawPeer::WaitForClose(socket);
    });
    CProtocolStream protocol;
    CTransportQtNetworkClient2 transport(&protocol, CSmartString<wchar_t>(L"127.0.0.1"),
                                         peer.Port(), 2000);
    stRequestStruct request = Ping();
    stResponseStruct response;
    try {
        transport.SendRequest(request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        // The message quotes both the word the client sent and the text the server answered.
        EXPECT_EQ(MessageOf(e),
                  "Server denied client header [QtNetworkProtocol-1.0] with error Unknown header.");
    }
}

TEST(CProtocolStream, ServerReadsSplitPiecesAndIgnoresTheAnnouncedLength)
{
    CStreamServer server;
    stRequestStruct request = Ping();
    // Version and sender are not part of the encoded record, so these two values must not show up
    // on the server's side.
    request.nServiceVersion = 77;
    request.strSender = "forged";
    request.strUnformatedData = CSmartString<char>(std::string(3000, 'x').c_str(), 3000);
    const std::string payload = Str(CProtocolStream::EncodeRequestWithHeader(request));
    Quenta::QtExt::CNetworkQtTcp socket(2000, 2000);
    socket.ConnectToHost(CSmartString<wchar_t>(L"127.0.0.1"), server.Port());
    const std::string handshake = "QtNetworkProtocol-1.0";
    // Cuts the word into 5 and 16 bytes, so the server has to keep reading until the whole word is
    // there.
    socket.WriteBufferDirect(handshake.data(), 5);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    socket.WriteBufferDirect(handshake.data() + 5, long(handshake.size() - 5));
    EXPECT_EQ(Str(socket.ReadBufferDirect(2)), "Ok");
    // A wrong length is not used.
    socket.WriteInt32(12);
    // The payload is 29 + 23 + 5 + 3000 = 3057 bytes, more than one block of 1024 can hold, while
    // the length announced before it was 12.
    socket.WriteBufferBlocks(payload.data(), unsigned(payload.size()), 1024);
    stResponseStruct response;
    CProtocolStream::DecodeResponseWithHeader(socket.ReadBufferBlocks(), response);
    EXPECT_TRUE(response.result == "ping");
    EXPECT_EQ(response.strUnformatedData.GetLength(), 3000);
    // Declared after the server, so the lock is released before the server's destructor stops the
    // thread.
    std::lock_guard<std::mutex> lock(server.handler.mutex);
    EXPECT_EQ(server.handler.seen.nServiceVersion, 0u);
    // The sender is filled in from the connection; the port after the colon varies, so only the
    // start is compared.
    EXPECT_EQ(Str(server.handler.seen.strSender).rfind("127.0.0.1:", 0), 0u);
}

TEST(CProtocolStream, ServerRefusesAWrongWordAndAnswersABadPayloadShortly)
{
    CStreamServer server;
    {
        Quenta::QtExt::CNetworkQtTcp socket(2000, 2000);
        socket.ConnectToHost(CSmartString<wchar_t>(L"127.0.0.1"), server.Port());
        // As long as the right word and different only in the version, so the refusal comes from
        // the comparison and not from missing bytes.
        socket.WriteString(CSmartString<char>("QtNetworkProtocol-2.0"));
        EXPECT_EQ(Str(socket.ReadBufferDirect(14)), "Unknown header");
    }
    {
        // Capturing starts before the request is sent, so the server's trace cannot be missed.
        RemoteServiceTest::CTraceCapture traces;
        Quenta::QtExt::CNetworkQtTcp socket(2000, 2000);
        socket.ConnectToHost(CSmartString<wchar_t>(L"127.0.0.1"), server.Port());
        socket.WriteString(CSmartString<char>("QtNetworkProtocol-1.0"));
        EXPECT_EQ(Str(socket.ReadBufferDirect(2)), "Ok");
        // Ends right after the command, where the decoder still expects the parameter count. The
        // client is told just "Bad request"; the exact reason appears in the trace.
        const std::string bad = "RemoteService-1.0StrData-1.0 11|echoService4|ping";
        socket.WriteInt32(int(bad.size()));
        socket.WriteBufferBlocks(bad.data(), unsigned(bad.size()), 1024);
        stResponseStruct response;
        CProtocolStream::DecodeResponseWithHeader(socket.ReadBufferBlocks(), response);
        EXPECT_EQ(Str(response.strError), "Bad request");
        // The trace is written by another thread and may come after the reply, so the test polls
        // for up to five seconds instead of checking once.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (traces.Text().find("###SERVER EXCEPTION") == std::string::npos &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        EXPECT_NE(traces.Text().find("Can't find separator"), std::string::npos);
    }
    std::lock_guard<std::mutex> lock(server.handler.mutex);
    // Neither the wrong word nor the undecodable payload may get as far as the handler.
    EXPECT_EQ(server.handler.calls, 0);
}
