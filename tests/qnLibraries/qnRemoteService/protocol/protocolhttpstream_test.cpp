/*
 * Checks the protocol that carries calls as complete HTTP messages over a byte channel, for both
 * client and server. The first tests compare built messages with exact text and then feed received
 * bytes through an in-memory accessor into ReceiveRequest, which gathers the message, checks it,
 * calls the handler and writes the answer to the same accessor. A message that is refused raises
 * an exception locally, while the other side gets only a short text or, when a filter says so,
 * nothing. The last test joins the real server and both kinds of client over loopback TCP.
 */
#include <qnLibraries/qnRemoteService/core/remoteserver.h>
#include <qnLibraries/qnRemoteService/protocol/ihttpexceptionfilter.h>
#include <qnLibraries/qnRemoteService/protocol/iprotocoleventhandler.h>
#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>
#include <qnLibraries/qnRemoteService/protocol/protocolhttpstream.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/services/nosecurity.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpclient.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkclient2.h>
#include <qnLibraries/qnRemoteService/transport/transportqtnetworkserver2.h>
#include <qnLibraries/qnRemoteService/transport/transportunittestmediaaccessor.h>
#include <qnLibraries/qnRemoteService/utils/exceptionhandlerempty.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"
#include "qnLibraries/qnRemoteService/testservice.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <boost/exception/diagnostic_information.hpp>

#include <gtest/gtest.h>

#include <string>

using namespace Quenta::RemoteService;
using String::CSmartString;

namespace {

std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// The three texts show up in the User-Agent line as "TolviTest 1.2.3 (Linux)", which kHead
// expects. Without a filter, failures are answered and not hidden.
CProtocolHttpStream Protocol(IHttpExceptionFilter* filter = nullptr)
{
    return CProtocolHttpStream(filter, CSmartString<wchar_t>(L"TolviTest"),
                               CSmartString<wchar_t>(L"1.2.3"), CSmartString<wchar_t>(L"Linux"));
}

stRequestStruct Ping()
{
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "ping";
    return request;
}

// Stops before Content-Length and the closing empty line, since the length depends on the body and
// tests add further headers here. The request is a GET even though it carries a body.
const char kHead[] = "GET / HTTP/1.1\r\nHost: localhost\r\nConnection: close\r\n"
                     "User-Agent: TolviTest 1.2.3 (Linux)\r\nQN-Http-Protocol: 1.0\r\n"
                     "Content-Type: application/octet-stream\r\n";
const char kPingBody[] = "QN-Command: ping\r\nQN-Service: echoService\r\n"
                         "QN-Service-Version: 20140211\r\n";

// Each call adds one entry to the accessor's queue, so the number of calls decides in how many
// pieces the protocol receives a message.
void Write(CTransportUnitTestMediaAccessor& accessor, const std::string& bytes)
{
    accessor.WriteString(CSmartString<char>(bytes.data(), int(bytes.size())));
}

// Keeps a copy of the request and sends its raw data back. If the protocol never calls it, seen
// stays in its default state, which the refusal test relies on.
class CRecordingHandler : public IProtocolEventHandler
{
public:
    void OnRequestReceived(stRequestStruct& request, stResponseStruct& response) override
    {
        seen = request;
        response.result.SetNarrow("ok");
        response.strUnformatedData = request.strUnformatedData;
    }
    stRequestStruct seen;
};

// Asks for every failure to be hidden, whatever the headers or the body contain.
class CHideAll : public IHttpExceptionFilter
{
public:
    bool HideException(CTransportMediaAccessorBase&, const THttpHeaderMap&,
                       const CSmartString<char>&) override
    {
        return true;
    }
};

} // namespace

TEST(CProtocolHttpStream, WritesTheRequestAsOneHttpMessage)
{
    const CProtocolHttpStream protocol = Protocol();
    // The length counts the body only: 18 + 25 + 30 = 73 bytes for the three lines. With raw data,
    // the separating empty line and "xyz" add 2 + 3 and give 78.
    stRequestStruct request = Ping();
    EXPECT_EQ(Str(protocol.BuildHttpRequest(request)),
              std::string(kHead) + "Content-Length: 73\r\n\r\n" + kPingBody);
    request.strUnformatedData = "xyz";
    EXPECT_EQ(Str(protocol.BuildHttpRequest(request)),
              std::string(kHead) + "Content-Length: 78\r\n\r\n" + kPingBody + "\r\nxyz");

    stResponseStruct response;
    response.result.SetNarrow("ok");
    // The body is "QN-Error: " with its line break, 12 bytes, and "QN-Result: ok" with its own, 15
    // bytes, which makes the 27 in the length line.
    const std::string reply = Str(protocol.BuildHttpResponse(response));
    EXPECT_EQ(reply.rfind("HTTP/1.0 200 Ok\r\n", 0), 0u);
    EXPECT_NE(reply.find("Content-Type: application/octet-stream\r\nContent-Type: text/plain\r\n"),
              std::string::npos);
    // The empty error line is kept: empty values travel as "name: ".
    EXPECT_NE(reply.find("Content-Length: 27\r\n\r\nQN-Error: \r\nQN-Result: ok\r\n"),
              std::string::npos);
}

TEST(CProtocolHttpStream, TracesAndCutsWhatItSends)
{
    CProtocolHttpStream protocol = Protocol();
    // Sizes are shown in whole kilobytes, rounded down: 1500 / 1024 gives 1 and 250000 / 1024
    // gives 244. Below that the trace counts bytes. One dot stands for each piece sent.
    struct {
        int size;
        const char* trace;
        std::size_t pieces;
    } cases[] = {{500, "Sending 500 B: . Done\n", 1},
                 {1500, "Sending 1 KB: . Done\n", 1},
                 {250000, "Sending 244 KB: ... Done\n", 3}};
    for (const auto& item : cases) {
        // Both objects are new in each round, so the trace and the queue size belong to one call
        // only.
        RemoteServiceTest::CTraceCapture traces;
        CTransportUnitTestMediaAccessor accessor;
        protocol.SendHttpDataHelper(accessor,
                                    CSmartString<char>(std::string(item.size, 'a').c_str()));
        EXPECT_NE(traces.Text().find(item.trace), std::string::npos) << traces.Text();
        EXPECT_EQ(accessor.GetQueueSize(), item.pieces);
        if (item.pieces == 3) {
            // A piece holds at most 102400 bytes, so 250000 is cut into two full pieces and a rest
            // of 250000 - 204800 = 45200.
            EXPECT_EQ(accessor.ReadString().GetLength(), 102400);
            EXPECT_EQ(accessor.ReadString().GetLength(), 102400);
            EXPECT_EQ(accessor.ReadString().GetLength(), 45200);
        }
    }
}

TEST(CProtocolHttpStream, GathersSplitHeadersAndBodySegments)
{
    CProtocolHttpStream protocol = Protocol();
    const std::string message = std::string(kHead) +
                                "X-Forwarded-For: 10.0.0.7\r\nContent-Length: 78\r\n\r\n" +
                                kPingBody + "\r\nxyz";
    // The first empty line ends the headers. The body contains another one before "xyz", which
    // this forward search does not reach.
    const std::size_t bodyStart = message.find("\r\n\r\n") + 4;
    CTransportUnitTestMediaAccessor accessor;
    // The header block over two reads, the body in three segments.
    Write(accessor, message.substr(0, 40));
    // Ends 10 bytes into the body, so the read that completes the headers also brings the first
    // body bytes. Those have to be kept and counted towards the 78; the next writes bring 30 and
    // then 38.
    Write(accessor, message.substr(40, bodyStart - 40 + 10));
    Write(accessor, message.substr(bodyStart + 10, 30));
    Write(accessor, message.substr(bodyStart + 40));
    CRecordingHandler handler;
    // Reads until the declared length is there, then calls the handler and writes the answer into
    // the accessor just emptied.
    protocol.ReceiveRequest(accessor, &handler);
    EXPECT_EQ(Str(handler.seen.strService), "echoService");
    EXPECT_EQ(Str(handler.seen.strCommand), "ping");
    EXPECT_EQ(handler.seen.nServiceVersion, 20140211u);
    EXPECT_EQ(Str(handler.seen.strUnformatedData), "xyz");
    // The sender is the channel's peer; the forwarding header is only metadata.
    EXPECT_EQ(Str(handler.seen.strSender), "unit-test-accessor");
    EXPECT_EQ(Str(handler.seen.metadata["X-Forwarded-For"].GetNarrow()), "10.0.0.7");
    EXPECT_EQ(Str(handler.seen.metadata["_Method"].GetNarrow()), "GET");

    // The answer read back as the client reads it.
    stResponseStruct response;
    // This works because the request was consumed completely; any bytes left over would be read
    // here as the start of the answer.
    protocol.ReadHttpResponse(accessor, response);
    EXPECT_TRUE(response.result == "ok");
    EXPECT_EQ(Str(response.strUnformatedData), "xyz");
    EXPECT_EQ(Str(response.metadata["_Method"].GetNarrow()), "HTTP/1.0");
    EXPECT_EQ(Str(response.metadata["_Command"].GetNarrow()), "200");
    EXPECT_EQ(Str(response.metadata["_Version"].GetNarrow()), "Ok");
}

TEST(CProtocolHttpStream, RefusesMessagesItCannotBoundAndAnswersShortly)
{
    const std::string head = "GET / HTTP/1.1\r\nQN-Http-Protocol: 1.0\r\n";
    // Without a plain, valid length the end of the body cannot be known, so a missing or malformed
    // one and a transfer coding are all refused. "1x" fails here, whereas the service version is
    // read leniently. The length 99999999999 is refused from the header alone, before any body
    // arrives. The last case never ends its headers and is stopped once it passes 65536 bytes.
    struct {
        std::string message;
        const char* error;
    } cases[] = {
        {head + "\r\n", "HTTP message without Content-Length refused"},
        {head + "Transfer-Encoding: chunked\r\n\r\n5\r\nhello\r\n0\r\n\r\n",
         "HTTP message with a transfer coding refused"},
        {head + "Content-Length: 99999999999\r\n\r\n",
         "HTTP body too large [more than 16777216 bytes]"},
        {head + "Content-Length: 1x\r\n\r\n",
         "HTTP message with an invalid Content-Length refused"},
        {"GET / HTTP/1.1\r\nContent-Length: 0\r\n\r\n",
         "Missing protocol information, can't proceed this request"},
        {head + std::string(70000, 'h'), "HTTP header block too large [more than 65536 bytes]"},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.error);
        CProtocolHttpStream protocol = Protocol();
        CTransportUnitTestMediaAccessor accessor;
        Write(accessor, item.message);
        CRecordingHandler handler;
        try {
            protocol.ReceiveRequest(accessor, &handler);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            // The exact cause is kept for the local side; the answer checked below says only "Bad
            // request" for all six cases.
            EXPECT_EQ(MessageOf(e), item.error);
            EXPECT_FALSE(e.GetWriteMinidump());
        }
        // One entry means that the request was taken out and a single answer put in. ASSERT leaves
        // the test here, since the read that follows needs that entry.
        ASSERT_EQ(accessor.GetQueueSize(), 1u);
        const std::string answer = Str(accessor.ReadString());
        EXPECT_EQ(answer.rfind("HTTP/1.0 400 Bad Request\r\n", 0), 0u);
        EXPECT_EQ(answer.substr(answer.find("\r\n\r\n")), "\r\n\r\nQN-Error: Bad request\r\n");
        // An empty service name shows that the handler was not called for a refused message.
        EXPECT_TRUE(handler.seen.strService.IsNullOrEmpty());
    }
}

TEST(CProtocolHttpStream, KeepsTheReceivedBytesInTheLocalTraceOnlyMasked)
{
    // Declared before the protocol, which is given its address, so the filter is destroyed after
    // it.
    CHideAll hide;
    CProtocolHttpStream protocol = Protocol(&hide);
    CTransportUnitTestMediaAccessor accessor;
    // The QN-Http-Protocol header is absent, so the request is refused although its body could be
    // read. That body holds the password which must not show up in the exception.
    Write(accessor,
          "GET / HTTP/1.1\r\nContent-Length: 34\r\n\r\nQN-Password: secret\r\nQN-Service: s\r\n");
    CRecordingHandler handler;
    try {
        protocol.ReceiveRequest(accessor, &handler);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(e.GetParameter("hide-exception"), "true");
        // This call prints all the data attached to the exception, so a password anywhere in it
        // would be found. Only the value is masked, by eight characters for a value of six, and
        // harmless lines stay readable.
        const std::string detail = boost::diagnostic_information(e);
        EXPECT_EQ(detail.find("secret"), std::string::npos);
        EXPECT_NE(detail.find("QN-Password: ********"), std::string::npos);
        EXPECT_NE(detail.find("QN-Service: s"), std::string::npos);
    }
    // A hidden failure sends nothing back.
    EXPECT_EQ(accessor.GetQueueSize(), 0u);
}

TEST(CProtocolHttpStream, ServesCallsOverLoopbackTcp)
{
    RemoteServiceTest::App();
    // One protocol object serves the server transport and the stream client alike.
    CProtocolHttpStream protocol = Protocol();
    CExceptionHandlerEmpty hook;
    CRemoteServer server(hook);
    server.RegisterRemoteService(new RemoteServiceTest::CEchoService(&CNoSecurity::Instance()),
                                 true);
    // Port 0 lets the system pick a free port, and the address limits the server to this machine.
    // The pointer is kept because the port has to be asked for later.
    CTransportQtNetworkServer2* transport = new CTransportQtNetworkServer2(
        &protocol, 0, 3000, nullptr, QHostAddress(QHostAddress::LocalHost));
    const long handle = server.AddServerTransport(transport, true);
    server.StartListeningInThread(handle);
    // Read only after listening has started, since the system assigns the port at that point.
    const int port = transport->GetListeningPort();

    // The HTTP stream client.
    CTransportQtNetworkClient2 client(&protocol, CSmartString<wchar_t>(L"127.0.0.1"), port, 3000);
    stRequestStruct request;
    request.strService = "echoService";
    request.strCommand = "echo";
    // The line break checks the escaping over a real connection, in the request and again in the
    // echoed result.
    request.params["text"].SetNarrow("hello\r\nworld");
    stResponseStruct response;
    EXPECT_TRUE(client.SendRequest(request, response));
    EXPECT_TRUE(response.result == "hello\r\nworld");
    EXPECT_EQ(Str(response.strError), "");

    // The crash reporter's road: an HTTP POST through the HTTP client transport.
    CProtocolHttpPost post(nullptr);
    // The server answers this POST through the same code that answers the GET above; the method of
    // the start line does not decide whether a call is served.
    CTransportQtHttpClient http(&post, CSmartString<wchar_t>(L"http://127.0.0.1"), port, 3000);
    stResponseStruct posted;
    request.params["text"].SetNarrow("posted");
    EXPECT_TRUE(http.SendRequest(request, posted));
    EXPECT_TRUE(posted.result == "posted");
    EXPECT_EQ(Str(posted.params["seen"].GetNarrow()), "echo");

    // A failing service answers with a short text, never its internals.
    request.strCommand = "fail";
    // The request is used a third time, so the parameter of the earlier calls is taken out first.
    request.params.Erase("text");
    stResponseStruct failed;
    client.SendRequest(request, failed);
    EXPECT_EQ(Str(failed.strError), "Internal server error");

    server.StopListening(handle);
    EXPECT_FALSE(server.IsListening(handle));
    // Objects released with deleteLater are destroyed only when their events are delivered, and
    // this test runs no event loop of its own. The null receiver means all objects that belong to
    // this thread.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
