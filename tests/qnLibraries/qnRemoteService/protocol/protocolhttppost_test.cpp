/*
 * Checks the client side that sends a call as an HTTP POST and fills a response struct from the
 * answer. Exchange is the common path: it starts a loopback server with a fixed reply, sends one
 * request through the HTTP accessor and returns the bytes the server received, while the reply
 * ends up in the response. Failures arrive as exceptions, except for an error reported by the
 * service itself, which arrives in strError. The tests also fix what must be refused before any
 * traffic, such as plain http to an outside host or an accessor of another type, and the limits on
 * time and reply size.
 */
#include <qnLibraries/qnRemoteService/protocol/protocolhttppost.h>
#include <qnLibraries/qnRemoteService/requeststruct.h>
#include <qnLibraries/qnRemoteService/responsestruct.h>
#include <qnLibraries/qnRemoteService/transport/transportqthttpmediaaccessor.h>

#include "qnLibraries/qnRemoteService/remotetestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using namespace Quenta::RemoteService;
using RemoteServiceTest::CLoopbackHttpServer;
using RemoteServiceTest::HttpReply;
using RemoteServiceTest::RequestBody;
using String::CSmartString;

namespace {

// Copies by length, which the tests with zero bytes in the data depend on.
std::string Str(const CSmartString<char>& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string MessageOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// The parameters are those of kCrashReportBody below; changing one here means changing the
// expected text too.
stRequestStruct CrashReportCall()
{
    stRequestStruct request;
    request.strService = "CrashReportService";
    request.strCommand = "UploadReportToServer";
    request.params["application"].SetNarrow("A");
    request.params["fileUuids"].SetNarrow("F");
    request.params["message"].SetNarrow("M");
    request.params["version"].SetNarrow("V");
    return request;
}

// The lines stand in the order of the sorted map, capitals before small letters. The version was
// never set by CrashReportCall, so it is the default of the struct.
const char kCrashReportBody[] =
    "QN-Command: UploadReportToServer\r\nQN-Service: CrashReportService\r\n"
    "QN-Service-Version: 20140211\r\napplication: A\r\nfileUuids: F\r\nmessage: M\r\n"
    "version: V\r\n";

// The scheme is written out because an address without one becomes https, which the loopback
// server does not speak.
CTransportQtHttpMediaAccessor Loopback(const CLoopbackHttpServer& server, int timeoutMs = 3000)
{
    return CTransportQtHttpMediaAccessor(CSmartString<wchar_t>(L"http://127.0.0.1"),
                                         server.Port(), timeoutMs);
}

// Sends one call and gives back what the server received.
std::string Exchange(const std::string& reply, stRequestStruct request, stResponseStruct& response)
{
    // App() runs before the server is created, an order that the other tests with a server keep as
    // well.
    RemoteServiceTest::App();
    // The lambda holds a reference to reply, which is fine because the server is destroyed before
    // this function returns. It is declared before the accessor and so outlives it.
    CLoopbackHttpServer server([&](const std::string&) { return reply; }, 1);
    CProtocolHttpPost protocol;
    CTransportQtHttpMediaAccessor accessor = Loopback(server);
    // An exception from here leaves Exchange without a result, but whatever was already written to
    // response stays visible to the caller. Tests use this to check that a refused reply changes
    // nothing.
    protocol.SendRequest(accessor, request, response);
    const auto requests = server.Requests();
    return requests.empty() ? std::string() : requests.front();
}

// A byte channel that is not the HTTP accessor.
class CByteChannel : public CTransportMediaAccessorBase
{
public:
    CSmartString<wchar_t> GetConnectionName() override { return CSmartString<wchar_t>(L"bytes"); }
    bool IsConnected() override { return true; }
    CSmartString<char> ReadBufferWithSize() override { return Fail(); }
    void WriteBufferWithSize(const char*, std::int32_t) override { Fail(); }
    void WriteInt32(std::int32_t) override { Fail(); }
    // The comma operator runs Fail for its report, throws its string away and returns 0, as this
    // method needs a number.
    std::int32_t ReadInt32() override { return Fail(), 0; }
    void WriteString(CSmartString<char>) override { Fail(); }
    CSmartString<char> ReadString() override { return Fail(); }
    void WriteBufferBlocks(const char*, std::uint32_t, std::uint32_t) override { Fail(); }
    CSmartString<char> ReadBufferBlocks() override { return Fail(); }
    CSmartString<char> ReadBufferDirect(std::int32_t) override { return Fail(); }
    void WriteBufferDirect(const char*, std::int32_t) override { Fail(); }

private:
    // Returns an empty string so that the reading methods can pass it on directly. ADD_FAILURE
    // records the failure and carries on, so it can be used in a function with a return value,
    // where ASSERT macros cannot.
    CSmartString<char> Fail()
    {
        ADD_FAILURE() << "the protocol touched the channel";
        return CSmartString<char>("");
    }
};

} // namespace

TEST(CProtocolHttpPost, BuildsTheGoldenRequestBody)
{
    CProtocolHttpPost protocol;
    stRequestStruct request = CrashReportCall();
    EXPECT_EQ(Str(protocol.BuildRequestBody(request)), kCrashReportBody);
    // Without raw data the body ends after the last header line; with it, an empty line and the
    // data follow. The empty line therefore appears only when there is something to separate.
    request.strUnformatedData = "xyz";
    EXPECT_EQ(Str(protocol.BuildRequestBody(request)),
              std::string(kCrashReportBody) + "\r\nxyz");
    // The line break must be escaped, or "line2" would start a line of its own and be read as
    // another header.
    request.params["message"].SetNarrow("line1\r\nline2");
    EXPECT_NE(Str(protocol.BuildRequestBody(request)).find("message: line1&newline;line2\r\n"),
              std::string::npos);
}

TEST(CProtocolHttpPost, PostsTheBodyAndReadsTheReply)
{
    stResponseStruct response;
    // The reply has header lines and an empty line but nothing after it, which is why the raw data
    // is expected to be empty further down.
    const std::string received =
        Exchange(HttpReply("QN-Http-Protocol: 1.0\r\n", "QN-Result: ok\r\nsize: 12\r\n\r\n"),
                 CrashReportCall(), response);
    // Searching backwards from position 0 can match only at the very start, so this is a test for
    // a prefix.
    EXPECT_EQ(received.rfind("POST / HTTP/1.1\r\n", 0), 0u) << received;
    EXPECT_NE(received.find("QN-Http-Protocol: 1.0\r\n"), std::string::npos);
    EXPECT_NE(received.find("Content-Type: application/octet-stream\r\n"), std::string::npos);
    EXPECT_EQ(RequestBody(received), kCrashReportBody);

    EXPECT_TRUE(response.result == "ok");
    EXPECT_EQ(Str(response.params["size"].GetNarrow()), "12");
    EXPECT_EQ(Str(response.strUnformatedData), "");
    EXPECT_EQ(Str(response.strError), "");
    EXPECT_EQ(Str(response.metadata["QN-Http-Protocol"].GetNarrow()), "1.0");
    // The sender is taken from the address that was called; only its start is compared, since the
    // port differs from run to run.
    EXPECT_EQ(Str(response.strSender).rfind("127.0.0.1:", 0), 0u);
}

TEST(CProtocolHttpPost, ReplyDataWithZeroBytesArrivesWhole)
{
    // The explicit length is needed because the data starts with a zero byte and would otherwise
    // be an empty string. The 15 bytes are the 14 written out plus the literal's own closing zero.
    // The data also holds an empty line, which must not be taken for a second split.
    const std::string data("\0PAY\0LOAD\r\n\r\n\0", 15);
    stResponseStruct response;
    stRequestStruct request = CrashReportCall();
    request.strUnformatedData = CSmartString<char>("a\0b", 3);
    const std::string received =
        Exchange(HttpReply("QN-Http-Protocol: 1.0\r\n", "QN-Result: ok\r\n\r\n" + data), request,
                 response);
    // The 5 bytes are the line break, then "a", a zero and "b": the request side has to carry zero
    // bytes too.
    EXPECT_EQ(RequestBody(received), std::string(kCrashReportBody) + std::string("\r\na\0b", 5));
    EXPECT_EQ(Str(response.strUnformatedData), data);

    stResponseStruct bare;
    // A reply that starts with the empty line has no header lines, so all the rest is data and the
    // result stays unset rather than empty.
    Exchange(HttpReply("QN-Http-Protocol: 1.0\r\n", "\r\nPAYLOAD"), CrashReportCall(), bare);
    EXPECT_EQ(Str(bare.strUnformatedData), "PAYLOAD");
    EXPECT_TRUE(bare.params.empty());
    EXPECT_TRUE(bare.result.IsUnset());
}

TEST(CProtocolHttpPost, ReadsFormRepliesAndErrorAnswers)
{
    stResponseStruct form;
    // The HTTP header QN-Protocol-Type decides how the body is read. Without it this text would go
    // to the line parser and give no result.
    Exchange(HttpReply("QN-Http-Protocol: 1.0\r\nQN-Protocol-Type: POST\r\n",
                       "QN-Result=ok&size=12"),
             CrashReportCall(), form);
    EXPECT_TRUE(form.result == "ok");
    EXPECT_EQ(Str(form.params["size"].GetNarrow()), "12");

    stResponseStruct failed;
    // An error line is a valid answer: it goes to strError and SendRequest does not throw.
    Exchange(HttpReply("QN-Http-Protocol: 1.0\r\n", "QN-Error: no such report\r\n\r\n"),
             CrashReportCall(), failed);
    EXPECT_EQ(Str(failed.strError), "no such report");
}

TEST(CProtocolHttpPost, RefusesRepliesWithoutTheProtocolHeader)
{
    struct
    {
        const char* headers;
        const char* message;
    } const cases[] = {{"", "Missing protocol information, can't proceed this request"},
                       {"QN-Http-Protocol: 2.0\r\n",
                        "Unknown protocol version [2.0], can't proceed this request"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.headers);
        stResponseStruct response;
        // Preset to prove the order of steps: the protocol header is checked before anything is
        // stored, so neither "DATA" nor the result may reach the response.
        response.strUnformatedData = "kept";
        try {
            Exchange(HttpReply(c.headers, "QN-Result: ok\r\n\r\nDATA"), CrashReportCall(),
                     response);
            ADD_FAILURE() << "no exception";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(MessageOf(e), c.message);
        }
        EXPECT_EQ(Str(response.strUnformatedData), "kept");
        EXPECT_TRUE(response.result.IsUnset());
    }
}

TEST(CProtocolHttpPost, ServerDownIsADownloadFailure)
{
    RemoteServiceTest::App();
    int port = 0;
    {
        // Made only to obtain a port number. The server is gone at the end of the block, so
        // nothing listens there when the request is sent.
        CLoopbackHttpServer closed([](const std::string&) { return std::string(); }, 0);
        port = closed.Port();
    }
    CProtocolHttpPost protocol;
    CTransportQtHttpMediaAccessor accessor(CSmartString<wchar_t>(L"http://127.0.0.1"), port, 3000);
    stRequestStruct request = CrashReportCall();
    stResponseStruct response;
    try {
        protocol.SendRequest(accessor, request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        // Only the fixed beginning is compared; the cause that follows it is left open.
        EXPECT_EQ(MessageOf(e).rfind("Can't download HTTP data. Error: ", 0), 0u) << MessageOf(e);
        EXPECT_FALSE(e.GetWriteMinidump());
    }
}

TEST(CProtocolHttpPost, HttpErrorStatusAndOversizedRepliesFail)
{
    stResponseStruct response;
    // The reply carries a valid protocol header, so it is the status 500 alone that makes the call
    // fail.
    EXPECT_THROW(Exchange(HttpReply("QN-Http-Protocol: 1.0\r\n", "x", "500 Internal Server Error"),
                          CrashReportCall(), response),
                 Quenta::exception);

    Quenta::CSettingsStorageMemory storage;
    // The settings object is shared by the whole process and gets the address of a local variable,
    // so the storage has to be removed again before this test ends.
    Quenta::CSettings::Instance()->AddStorage(&storage, false, false);
    Quenta::CSettings::Instance()->SetValue(CProtocolHttpPost::kMaxReplySizeSetting,
                                            String::CSmartString<wchar_t>(L"100"));
    try {
        // The limit is inclusive: 101 bytes are refused here, and exactly 100 pass below.
        Exchange(HttpReply("QN-Http-Protocol: 1.0\r\n", std::string(101, 'x')), CrashReportCall(),
                 response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Can't download HTTP data. Error: The answer exceeds the size limit of 100 bytes");
    }
    EXPECT_NO_THROW(Exchange(HttpReply("QN-Http-Protocol: 1.0\r\n", std::string(100, 'x')),
                             CrashReportCall(), response));
    // Takes the local storage out while it still exists and keeps the limit of 100 bytes away from
    // later tests.
    Quenta::CSettings::Instance()->RemoveStorage(&storage);
}

TEST(CProtocolHttpPost, ASilentServerTimesOut)
{
    RemoteServiceTest::App();
    CLoopbackHttpServer server(
        [](const std::string&) {
            // Sleeps much longer than the client's 300 ms, so the client has to give up by itself.
            std::this_thread::sleep_for(std::chrono::milliseconds(1500));
            return std::string();
        },
        1);
    CProtocolHttpPost protocol;
    CTransportQtHttpMediaAccessor accessor = Loopback(server, 300);
    stRequestStruct request = CrashReportCall();
    stResponseStruct response;
    // A steady clock is used because a change of the system time during the test would spoil the
    // measured span.
    const auto start = std::chrono::steady_clock::now();
    try {
        protocol.SendRequest(accessor, request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Can't download HTTP data. Error: The request did not finish within 300 ms");
    }
    // The bound lies below the server's 1500 ms, which proves that the call did not simply wait
    // for the server. It leaves 1100 ms beyond the timeout for a slow machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1400));
}

TEST(CProtocolHttpPost, BuildsHttpsAddressesAndKeepsPlainHttpOnLoopback)
{
    // A host without a scheme gets https, and port 0 leaves the port out. A given port is always
    // shown in these addresses, even a standard one such as 443. Plain http is accepted for the
    // three loopback spellings only.
    struct
    {
        const wchar_t* host;
        int port;
        const char* url;
    } const accepted[] = {{L"reports.example.com", 0, "https://reports.example.com"},
                          {L"reports.example.com", 8443, "https://reports.example.com:8443"},
                          {L"https://reports.example.com", 443, "https://reports.example.com:443"},
                          {L"http://127.0.0.1", 8080, "http://127.0.0.1:8080"},
                          {L"http://localhost", 80, "http://localhost:80"},
                          {L"http://[::1]", 81, "http://[::1]:81"}};
    for (const auto& c : accepted) {
        EXPECT_EQ(CProtocolHttpPost::BuildServiceUrl(CSmartString<wchar_t>(c.host), c.port)
                      .toString()
                      .toStdString(),
                  c.url);
    }
    // These are an outside host over http, a scheme that is refused even on loopback, and an empty
    // host.
    for (const wchar_t* refused : {L"http://reports.example.com", L"ftp://127.0.0.1", L""}) {
        EXPECT_THROW(CProtocolHttpPost::BuildServiceUrl(CSmartString<wchar_t>(refused), 80),
                     Quenta::exception);
    }
}

TEST(CProtocolHttpPost, PlainHttpToAnOutsideHostIsRefusedWithoutAConnection)
{
    RemoteServiceTest::App();
    CProtocolHttpPost protocol;
    CTransportQtHttpMediaAccessor accessor(CSmartString<wchar_t>(L"http://reports.example.com"),
                                           80, 1000);
    stRequestStruct request = CrashReportCall();
    stResponseStruct response;
    try {
        protocol.SendRequest(accessor, request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        // The text is that of the address check and lacks the "Can't download HTTP data" beginning
        // of a failed transfer, so the refusal came before any connection.
        EXPECT_EQ(MessageOf(e), "Plain http is allowed only to a loopback host "
                                "[http://reports.example.com]");
    }
}

TEST(CProtocolHttpPost, HttpsToAPlainServerFailsTheHandshake)
{
    stResponseStruct response;
    RemoteServiceTest::App();
    CLoopbackHttpServer server(
        [](const std::string&) { return HttpReply("QN-Http-Protocol: 1.0\r\n", "QN-Result: ok\r\n"); },
        1);
    CProtocolHttpPost protocol;
    // No scheme is given, so the address becomes https although the server answers in plain HTTP.
    // The handshake fails, and the call must not fall back to http, where it would have received a
    // valid answer.
    CTransportQtHttpMediaAccessor accessor(CSmartString<wchar_t>(L"127.0.0.1"), server.Port(),
                                           3000);
    stRequestStruct request = CrashReportCall();
    EXPECT_THROW(protocol.SendRequest(accessor, request, response), Quenta::exception);
    EXPECT_TRUE(response.result.IsUnset());
}

TEST(CProtocolHttpPost, RefusesOtherAccessorsAndServing)
{
    CProtocolHttpPost protocol;
    CByteChannel other;
    stRequestStruct request;
    stResponseStruct response;
    try {
        protocol.SendRequest(other, request, response);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Invalid media accessor");
    }
    try {
        // The null handler does no harm here, because this class refuses to serve before it would
        // need one.
        protocol.ReceiveRequest(other, nullptr);
        ADD_FAILURE() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(MessageOf(e), "Invalid usage. HTTP post can't retreive data");
    }
}
