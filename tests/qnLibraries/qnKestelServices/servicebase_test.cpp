/*
 * Runs Kestel::CServiceBase against local HTTP servers to check how it signs requests, reads
 * status lines, reports failures and corrects its clock. Most tests use the plain loopback server,
 * whose recorded requests show what was sent, and one uses an HTTP/2 server where that is
 * installed. A pinned clock makes time stamps and signatures predictable, and the expected
 * signature is computed separately with OpenSSL. Failed answers arrive as exceptions whose error
 * number is the HTTP status.
 */
#include "kesteltestsupport.h"

#include "http2service.h"

#include <network/loopbackhttpserver.h>

#include <qnLibraries/qnKestelServices/servicebase.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <cstdio>
#include <string>

using TolviTest::CLoopbackHttpServer;
typedef String::CSmartString<char> AString;

namespace
{

// Keeps null and empty apart, so an expected "" doesn't match a null answer.
std::string Std(const AString& text)
{
    return text.IsNull() ? std::string("(null)")
                         : std::string(text.c_str(), std::size_t(text.GetLength()));
}

// 2026-01-02 03:04:05 UTC, the tests' local time zone.
Quenta::CTime PinnedClock()
{
    return Quenta::CTime(2026, 1, 2, 3, 4, 5);
}
// The same moment as PinnedClock in Unix seconds. The two must be changed together, and they agree
// only while local time is UTC.
const long long kPinnedStamp = 1767323045;

// The signature computed apart from the client, with OpenSSL.
std::string ExpectedSignature(const std::string& key, const std::string& text)
{
    unsigned char mac[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    HMAC(EVP_sha256(), key.data(), int(key.size()),
         reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, &length);
    std::string hex;
    // Two hex digits and the terminating zero.
    char pair[3];
    for (unsigned int i = 0; i < length; ++i) {
        // The padding matters: byte 0A has to give "0a" and not "a". The 32 bytes of SHA-256 thus
        // always make 64 lower-case digits.
        std::snprintf(pair, sizeof(pair), "%02x", mac[i]);
        hex += pair;
    }
    return hex;
}

// The host carries the scheme and port from BaseUrl(), and request paths are appended to it. The
// signed text contains this full URL.
Kestel::stConnectionSettings Settings(const CLoopbackHttpServer& server)
{
    Kestel::stConnectionSettings settings;
    settings.account = AString("tbla2");
    settings.signingKey = AString("SECRETKEY-0123456789");
    settings.host = AString(server.BaseUrl().c_str());
    return settings;
}

// Sends a GET, since the data is null, and returns the status from the exception, or 0 if none was
// thrown. It also checks that a failed request doesn't ask for a minidump.
int ErrorNumberOf(Kestel::CServiceBase& client, const char* path)
{
    try {
        client.SendRequest(AString(path), AString(static_cast<const char*>(nullptr)));
    } catch (const Quenta::exception& e) {
        EXPECT_FALSE(e.GetWriteMinidump());
        return e.GetErrorNumber();
    }
    return 0;
}

} // namespace

TEST(CServiceBase, SignsEveryRequestAndSendsTheHeaders)
{
    CLoopbackHttpServer server(
        [](const TolviTest::stHttpExchange&) { return CLoopbackHttpServer::Response("200 OK", "{\"a\":1}"); });
    Kestel::stConnectionSettings settings = Settings(server);
    Kestel::CServiceBase client(&settings);
    // Without the pinned clock the stamp, and with it the signature, would differ on each run.
    client.SetClock(&PinnedClock);
    client.BuildUserAgent(L"tbla2", L"1.0.2.18", L"linux", L"64", L"000000", 0);
    EXPECT_EQ("tbla2/1.0.2.18 (linux 64bit; ver:000000; 0)", Std(client.GetText()));

    // Capturing starts before the requests, because the checks below need the traces written while
    // they run.
    KestelTest::CTraceCapture trace;
    EXPECT_EQ("{\"a\":1}", Std(client.SendRequest(AString("/v1/get"),
                                                   AString(static_cast<const char*>(nullptr)))));
    EXPECT_EQ("{\"a\":1}", Std(client.SendRequest(AString("/v1/post"), AString("{}"))));

    const auto requests = server.Requests();
    ASSERT_EQ(2u, requests.size());
    const std::string url = server.BaseUrl();
    const std::string stamp = std::to_string(kPinnedStamp);
    // The signed text joins stamp, full URL and body with bars, as in
    // "1767323045|<url>/v1/post|{}". A GET has no body and therefore no second bar.
    const struct {
        const char* method;
        const char* path;
        std::string signedText;
        const char* body;
    } expected[] = {
        {"GET", "/v1/get", stamp + "|" + url + "/v1/get", ""},
        {"POST", "/v1/post", stamp + "|" + url + "/v1/post|{}", "{}"},
    };
    for (std::size_t i = 0; i < 2; ++i) {
        const TolviTest::stHttpExchange& r = requests[i];
        EXPECT_EQ(expected[i].method, r.method);
        EXPECT_EQ(expected[i].path, r.target);
        EXPECT_EQ(expected[i].body, r.body);
        // Header names are looked up in lower case. at() throws when one is missing, which fails
        // the test.
        EXPECT_EQ("application/json", r.headers.at("content-type"));
        EXPECT_EQ("XMLHttpRequest", r.headers.at("x-requested-with"));
        EXPECT_EQ("tbla2", r.headers.at("x-velda-account"));
        EXPECT_EQ(stamp, r.headers.at("x-velda-dtime"));
        EXPECT_EQ("tbla2/1.0.2.18 (linux 64bit; ver:000000; 0)", r.headers.at("user-agent"));
        const std::string signature = r.headers.at("x-velda-sign");
        EXPECT_EQ(ExpectedSignature("SECRETKEY-0123456789", expected[i].signedText), signature);
        EXPECT_EQ(64u, signature.size());
        // Neither the key nor a signature reaches a trace; bodies only by size.
        EXPECT_EQ(std::string::npos, trace.Text().find(signature));
    }
    const std::string traced = trace.Text();
    EXPECT_EQ(std::string::npos, traced.find("SECRETKEY"));
    EXPECT_NE(std::string::npos, traced.find("Request uri: /v1/post\n"));
    EXPECT_NE(std::string::npos, traced.find("Request data: 2 bytes\n"));
    // The answer's body must not appear in the trace either.
    EXPECT_EQ(std::string::npos, traced.find("{\"a\":1}"));
}

// An answer with status 200 returns its body untouched, while 404 and 500 throw with the status as
// error number.
TEST(CServiceBase, StatusLinesDecideBetweenBodyAndException)
{
    CLoopbackHttpServer server([](const TolviTest::stHttpExchange& exchange) {
        if (exchange.target == "/continue")
            return "HTTP/1.1 100 Continue\r\n\r\n"
                + CLoopbackHttpServer::Response("200 OK", "{\"q\":\"\\u0022x\\u0022\"}");
        if (exchange.target == "/missing")
            return CLoopbackHttpServer::Response("404 Not Found", "{\"path\":\"a\\/b\"}");
        // Written out by hand, because this case needs an HTTP/1.0 status line.
        if (exchange.target == "/old")
            return std::string("HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\n{}");
        return CLoopbackHttpServer::Response("500 Internal Server Error", "{}");
    });
    Kestel::stConnectionSettings settings = Settings(server);
    Kestel::CServiceBase client(&settings);
    // Escapes are undone only on failures.
    EXPECT_EQ("{\"q\":\"\\u0022x\\u0022\"}",
              Std(client.SendRequest(AString("/continue"), AString(static_cast<const char*>(nullptr)))));
    try {
        client.SendRequest(AString("/missing"), AString(static_cast<const char*>(nullptr)));
        ADD_FAILURE() << "404 must throw";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(404, e.GetErrorNumber());
        const std::string message = String::ConvertToStdString(e.GetErrorMessage());
        EXPECT_EQ(0u, message.find("Invalid kestel request [" + server.BaseUrl()
                                   + "/missing] with error: HTTP/1.1 404 Not Found\r\n"));
        EXPECT_NE(std::string::npos, message.find("\nContent: {\"path\":\"a/b\"}"));
        // The error code carries the answer's body with its escapes undone, so a\/b from the
        // server reads a/b here and in the message.
        EXPECT_EQ("{\"path\":\"a/b\"}", String::ConvertToStdString(e.GetErrorCode()));
    }
    // A status line of another version is read the same way.
    EXPECT_EQ("{}", Std(client.SendRequest(AString("/old"), AString(static_cast<const char*>(nullptr)))));
    EXPECT_EQ(500, ErrorNumberOf(client, "/fail"));
}

// Interim 100 blocks must not hide the real status, whether one or two of them come first, and 201
// counts as success like 200.
TEST(CServiceBase, TheFinalHeaderBlockOfAnHttp11AnswerGivesTheStatus)
{
    CLoopbackHttpServer server([](const TolviTest::stHttpExchange& exchange) {
        const std::string kContinue = "HTTP/1.1 100 Continue\r\n\r\n";
        if (exchange.target == "/continue-missing")
            return kContinue + CLoopbackHttpServer::Response("404 Not Found", "{}");
        if (exchange.target == "/continue-twice")
            return kContinue + "HTTP/1.1 100 Continue\r\nX-Note: again\r\n\r\n"
                + CLoopbackHttpServer::Response("201 Created", "{\"made\":1}");
        if (exchange.target == "/moved")
            return CLoopbackHttpServer::Response("302 Found", "", "text/plain",
                                                 "Location: /elsewhere\r\n");
        // Answers "/elsewhere" with success, so following the redirect would return a body and the
        // missing exception would be noticed.
        return CLoopbackHttpServer::Response("200 OK", "{\"where\":\"elsewhere\"}");
    });
    Kestel::stConnectionSettings settings = Settings(server);
    Kestel::CServiceBase client(&settings);
    EXPECT_EQ(404, ErrorNumberOf(client, "/continue-missing"));
    EXPECT_EQ("{\"made\":1}", Std(client.SendRequest(AString("/continue-twice"), AString("{}"))));
    // A redirect is not followed: it is the service's answer, reported with its status.
    try {
        client.SendRequest(AString("/moved"), AString(static_cast<const char*>(nullptr)));
        ADD_FAILURE() << "a redirect must throw";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(302, e.GetErrorNumber());
        const std::string message = String::ConvertToStdString(e.GetErrorMessage());
        EXPECT_NE(std::string::npos, message.find("HTTP/1.1 302 Found\r\n"));
        EXPECT_NE(std::string::npos, message.find("Location: /elsewhere"));
    }
    // One request for each of the three calls. A followed redirect would have made a fourth.
    EXPECT_EQ(3u, server.Requests().size());
}

TEST(CServiceBase, AnswersOverHttp2AreRead)
{
    // Has to stand in the test body and ahead of the service object: the skip returns from the
    // current function, and the service needs nghttpd.
    KESTEL_SKIP_WITHOUT_HTTP2_SERVER();
    KestelTest::CHttp2Service service;
    service.server.Serve("/v1/ok", "{\"a\":1}");
    Kestel::CServiceBase client(&service.settings);

    KestelTest::CTraceCapture trace;
    EXPECT_EQ("{\"a\":1}", Std(client.SendRequest(AString("/v1/ok"),
                                                   AString(static_cast<const char*>(nullptr)))));
    // libcurl's own choice stands: this exchange really was HTTP/2.
    EXPECT_NE(std::string::npos, trace.Text().find("Response headers:\nHTTP/2 200"));
    try {
        // No answer was registered for this path, so the server replies with 404. The status must
        // also be read from an HTTP/2 line, which has no reason phrase.
        client.SendRequest(AString("/v1/missing"), AString(static_cast<const char*>(nullptr)));
        ADD_FAILURE() << "404 must throw";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(404, e.GetErrorNumber());
        EXPECT_NE(std::string::npos,
                  String::ConvertToStdString(e.GetErrorMessage()).find("with error: HTTP/2 404"));
    }
}

// The three blocks share one server, so the request totals add up: two for "/once", two more for
// "/always" and one for "/plain401".
TEST(CServiceBase, A401WithTheServiceTimeIsSentOnceMoreWithTheCorrectedStamp)
{
    const long long ahead = kPinnedStamp + 3600;
    // Counts answers across all blocks. "/once" succeeds only on the second answer, so its block
    // has to run first.
    int nAnswers = 0;
    CLoopbackHttpServer server([&](const TolviTest::stHttpExchange& exchange) {
        ++nAnswers;
        if (exchange.target == "/plain401")
            return CLoopbackHttpServer::Response("401 Unauthorized", "not json");
        if (exchange.target == "/once" && nAnswers == 2)
            return CLoopbackHttpServer::Response("200 OK", "{\"ok\":true}");
        return CLoopbackHttpServer::Response("401 Unauthorized",
                                             "{\"timestamp\":" + std::to_string(ahead) + "}");
    });
    Kestel::stConnectionSettings settings = Settings(server);
    {
        Kestel::CServiceBase client(&settings);
        client.SetClock(&PinnedClock);
        EXPECT_EQ("{\"ok\":true}", Std(client.SendRequest(AString("/once"), AString("{}"))));
        // The offset is the service's time less the local one: the service claims to be 3600
        // seconds ahead.
        EXPECT_EQ(3600, client.GetTimeOffset());
        const auto requests = server.Requests();
        ASSERT_EQ(2u, requests.size());
        EXPECT_EQ(std::to_string(kPinnedStamp), requests[0].headers.at("x-velda-dtime"));
        EXPECT_EQ(std::to_string(ahead), requests[1].headers.at("x-velda-dtime"));
        // The repeated request needs a new signature, since the stamp is part of the signed text.
        EXPECT_EQ(ExpectedSignature("SECRETKEY-0123456789", std::to_string(ahead) + "|"
                                        + server.BaseUrl() + "/once|{}"),
                  requests[1].headers.at("x-velda-sign"));
    }
    {
        // A service that keeps refusing gets one re-send, not a loop.
        Kestel::CServiceBase client(&settings);
        client.SetClock(&PinnedClock);
        EXPECT_EQ(401, ErrorNumberOf(client, "/always"));
        EXPECT_EQ(4u, server.Requests().size());
    }
    {
        Kestel::CServiceBase client(&settings);
        // The body isn't JSON and gives no service time, so nothing is sent again and the offset
        // stays 0.
        EXPECT_EQ(401, ErrorNumberOf(client, "/plain401"));
        EXPECT_EQ(5u, server.Requests().size());
        EXPECT_EQ(0, client.GetTimeOffset());
    }
}

// Calls the two helpers directly, without a server.
TEST(CServiceBase, ReadsTheServiceTimeAndUnescapesThreeEscapes)
{
    Kestel::stConnectionSettings settings;
    Kestel::CServiceBase client(&settings);
    client.SetClock(&PinnedClock);
    // The time may also come as a quoted string. 1767322945 less the pinned 1767323045 gives -100.
    EXPECT_TRUE(client.ReadServerTimestamp(AString("{\"timestamp\":\"1767322945\"}")));
    EXPECT_EQ(-100, client.GetTimeOffset());
    // A body without a usable time returns false and must leave the earlier offset of -100 alone.
    EXPECT_FALSE(client.ReadServerTimestamp(AString("{\"other\":1}")));
    EXPECT_FALSE(client.ReadServerTimestamp(AString("nonsense")));
    EXPECT_EQ(-100, client.GetTimeOffset());
    // Far beyond 32 bits the offset is clamped, not wrapped.
    EXPECT_TRUE(client.ReadServerTimestamp(AString("{\"timestamp\":99999999999}")));
    // The true difference is 98232676954 seconds, so the result is held at the largest 32-bit
    // value.
    EXPECT_EQ(2147483647, client.GetTimeOffset());

    EXPECT_EQ("a\"b'c/d\\n",
              Std(Kestel::CServiceBase::UnescapeJsonString(AString("a\\u0022b\\u0027c\\/d\\n"))));
}
