/*
 * Sends real requests with CCurlNetworkHelper to servers on the loopback address and compares both
 * ends: what the server recorded and what the response object holds. A completed exchange returns
 * true whatever its HTTP status. A refused connection, a timeout, an unknown certificate issuer or
 * a scheme other than HTTP raises Quenta::exception instead. The server's reply comes from a
 * lambda in each test, which may choose it by the request's target.
 */
#include <network/loopbackhttpserver.h>
#include <network/testsettingsscope.h>

#include <qnLibraries/qnCurlNetworkHelper/curlnetworkhelper.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using TolviTest::CLoopbackHttpServer;
typedef String::CSmartString<char> AString;

namespace
{

// Null becomes "(null)", so a comparison with "" fails for a null string. Passing the length keeps
// zero bytes inside the text.
std::string Std(const AString& text)
{
    return text.IsNull() ? std::string("(null)")
                         : std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string ErrorOf(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// The steady clock isn't moved by changes to the system time, so the timeout checks measure real
// elapsed time.
double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(CCurlNetworkHelper, GetAndPostCarryTheHeadersInMapOrder)
{
    CLoopbackHttpServer server(
        [](const TolviTest::stHttpExchange&) { return CLoopbackHttpServer::Response("200 OK", "ok"); });
    // The data alone picks the method: empty and null both give GET, and any content gives POST.
    const struct {
        AString data;
        const char* method;
        const char* body;
    } cases[] = {
        {AString(""), "GET", ""},
        {AString(static_cast<const char*>(nullptr)), "GET", ""},
        {AString("{}"), "POST", "{}"},
    };
    for (const auto& c : cases) {
        Quenta::stHttpRequest request((server.BaseUrl() + "/v1/x?a=1").c_str());
        request.data = c.data;
        // User-Agent is inserted first on purpose. The map sorts Content-Type ahead of it, and the
        // sent order must follow the map.
        request.headers[AString("User-Agent")] = AString("tolvi/2.0");
        request.headers[AString("Content-Type")] = AString("application/json");
        Quenta::stHttpResponse response;
        EXPECT_TRUE(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response));
        EXPECT_EQ("ok", Std(response.body));
        // Position 0 means that the header text begins with the status line itself.
        EXPECT_EQ(0u, Std(response.headers).find("HTTP/1.1 200 OK\r\n"));
    }
    const auto requests = server.Requests();
    ASSERT_EQ(3u, requests.size());
    for (std::size_t i = 0; i < requests.size(); ++i) {
        EXPECT_EQ(cases[i].method, requests[i].method);
        EXPECT_EQ("/v1/x?a=1", requests[i].target);
        EXPECT_EQ(cases[i].body, requests[i].body);
        // -1 stands for "not found". If Content-Type is missing the first check below fails, and a
        // missing User-Agent fails the second, as -1 is never greater than a valid index.
        int contentType = -1;
        int userAgent = -1;
        for (std::size_t line = 0; line < requests[i].headerLines.size(); ++line) {
            if (requests[i].headerLines[line] == "Content-Type: application/json")
                contentType = int(line);
            if (requests[i].headerLines[line] == "User-Agent: tolvi/2.0")
                userAgent = int(line);
        }
        EXPECT_GE(contentType, 0);
        EXPECT_GT(userAgent, contentType);
    }
}

TEST(CCurlNetworkHelper, StatusesAreNoFailureAndBytesArriveWhole)
{
    // Six bytes: a, 0, b, 0, FF, c. The literal is split because "\xffc" would be read as a single
    // escape, and the length is given because of the zero bytes.
    const std::string binary("a\0b\0\xff" "c", 6);
    CLoopbackHttpServer server([&](const TolviTest::stHttpExchange& exchange) {
        if (exchange.target == "/missing")
            return CLoopbackHttpServer::Response("404 Not Found", "{\"error\":\"none\"}");
        // Two header blocks are sent for one request. The response keeps both in order, while the
        // body belongs to the last.
        if (exchange.target == "/continue")
            return "HTTP/1.1 100 Continue\r\n\r\n" + CLoopbackHttpServer::Response("200 OK", "{}");
        if (exchange.target == "/empty")
            return CLoopbackHttpServer::Response("200 OK", "");
        return CLoopbackHttpServer::Response("200 OK", exchange.body, "application/octet-stream");
    });
    {
        Quenta::stHttpRequest request((server.BaseUrl() + "/missing").c_str());
        Quenta::stHttpResponse response;
        EXPECT_TRUE(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response));
        EXPECT_EQ(0u, Std(response.headers).find("HTTP/1.1 404 Not Found\r\n"));
        EXPECT_EQ("{\"error\":\"none\"}", Std(response.body));
    }
    {
        Quenta::stHttpRequest request((server.BaseUrl() + "/continue").c_str());
        Quenta::stHttpResponse response;
        EXPECT_TRUE(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response));
        EXPECT_EQ(0u, Std(response.headers).find("HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\n"));
        EXPECT_EQ("{}", Std(response.body));
    }
    {
        Quenta::stHttpRequest request((server.BaseUrl() + "/empty").c_str());
        Quenta::stHttpResponse response;
        EXPECT_TRUE(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response));
        // An empty body must come back as an empty string and not as null, which Std would show as
        // "(null)".
        EXPECT_EQ("", Std(response.body));
    }
    {
        Quenta::stHttpRequest request((server.BaseUrl() + "/echo").c_str());
        // The length is passed explicitly, or the data would end at its first zero byte.
        request.data = AString(binary.data(), int(binary.size()));
        Quenta::stHttpResponse response;
        EXPECT_TRUE(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response));
        EXPECT_EQ(binary, Std(response.body));
        EXPECT_EQ(binary, server.Requests().back().body);
    }
}

TEST(CCurlNetworkHelper, RefusedAndStalledServersFailWithinTheirTimeouts)
{
    {
        TolviTest::CRefusingPort refusing;
        Quenta::stHttpRequest request(
            ("http://127.0.0.1:" + std::to_string(refusing.Port()) + "/").c_str());
        Quenta::stHttpResponse response;
        const auto start = std::chrono::steady_clock::now();
        try {
            Quenta::CCurlNetworkHelper::SendHttpRequest(request, response);
            ADD_FAILURE() << "a refused port must throw";
        } catch (const Quenta::exception& e) {
            // The message starts with the failed libcurl call and ends with a newline, and such a
            // network failure must not ask for a minidump.
            EXPECT_EQ(0u, ErrorOf(e).find("curl_easy_perform() failed: "));
            EXPECT_EQ('\n', ErrorOf(e).back());
            EXPECT_FALSE(e.GetWriteMinidump());
        }
        EXPECT_LT(SecondsSince(start), 2.0);
    }
    {
        CLoopbackHttpServer server(
            [](const TolviTest::stHttpExchange&) { return std::string(CLoopbackHttpServer::kStall); });
        Quenta::stHttpRequest request((server.BaseUrl() + "/").c_str());
        // The server accepts the request but stalls, so this one-second total timeout is what ends
        // the call.
        request.nTotalTimeoutSeconds = 1;
        Quenta::stHttpResponse response;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_THROW(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response),
                     Quenta::exception);
        EXPECT_LT(SecondsSince(start), 3.0);
        // The lower bound shows that the timeout really ran and the call didn't fail at once for
        // some other reason. The upper bound above leaves room for a slow machine.
        EXPECT_GE(SecondsSince(start), 0.9);
    }
}

TEST(CCurlNetworkHelper, TlsVerifiesTheServerAgainstTheConfiguredCa)
{
    CLoopbackHttpServer server(
        [](const TolviTest::stHttpExchange&) { return CLoopbackHttpServer::Response("200 OK", "secure"); },
        8, true);
    {
        // The system's CAs know nothing of the test CA.
        Quenta::stHttpRequest request((server.BaseUrl() + "/").c_str());
        Quenta::stHttpResponse response;
        try {
            Quenta::CCurlNetworkHelper::SendHttpRequest(request, response);
            ADD_FAILURE() << "an unknown issuer must fail";
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(0u, ErrorOf(e).find("curl_easy_perform() failed: "));
        }
        // When verification fails, no part of the body may reach the caller.
        EXPECT_EQ("", Std(response.body));
    }
    // Declared after the first block, so that the request there runs without the test CA. Moving
    // it up would make that request succeed.
    TolviTest::CSettingsScope settings;
    settings.Set(L"cfg/system/networkCaFile",
                 String::ConvertToWide(CLoopbackHttpServer::TestCaFile()).c_str());
    {
        Quenta::stHttpRequest request((server.BaseUrl() + "/").c_str());
        Quenta::stHttpResponse response;
        EXPECT_TRUE(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response));
        EXPECT_EQ("secure", Std(response.body));
    }
}

TEST(CCurlNetworkHelper, OnlyHttpAndHttpsAreSpoken)
{
    // libcurl can read file URLs by itself, so the helper has to restrict the schemes for this to
    // throw.
    Quenta::stHttpRequest request("file:///etc/passwd");
    Quenta::stHttpResponse response;
    EXPECT_THROW(Quenta::CCurlNetworkHelper::SendHttpRequest(request, response), Quenta::exception);
    EXPECT_EQ("", Std(response.body));
}

TEST(CCurlNetworkHelper, EscapeUrlPercentEncodes)
{
    // A space becomes %20 and not a plus sign. The slash is encoded too, so the function suits
    // single parts of a URL and not a whole one.
    EXPECT_EQ("a%20b%2Fc%3F", Std(Quenta::CCurlNetworkHelper::EscapeUrl(AString("a b/c?"))));
    EXPECT_EQ("", Std(Quenta::CCurlNetworkHelper::EscapeUrl(AString(""))));
}
