/*
 * Runs the synchronous HTTP client against a loopback server whose replies are chosen by Answer
 * from the request target. The tests follow a request from its headers and body to the returned
 * string, file or signal, then look at what the server recorded. Failures are covered both as
 * exceptions and, with bThrowOnError off, as error text left on the client. The size limit,
 * timeout and abort cases use replies that lack a length or stop early. Tests that send requests
 * call EnsureApplication first, since Qt networking needs an application object.
 */
#include <network/loopbackhttpserver.h>

#include <qnQt/qnQtNetwork/httpProtocol/httpprotocol.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>

#include <string>

using Quenta::QtExt::CHttpProtocol;
using TolviTest::CLoopbackHttpServer;
typedef String::CSmartString<char> AString;

namespace
{

// Creates the application object once and leaves it in place for later tests. QCoreApplication
// keeps referring to argc and argv, so they are static and outlive this call.
void EnsureApplication()
{
    static int argc = 1;
    static char name[] = "test_qnQt_qnQtNetwork";
    static char* argv[] = {name, nullptr};
    if (QCoreApplication::instance() == nullptr)
        new QCoreApplication(argc, argv);
}

// Passes the length explicitly so that a zero byte inside the text does not end the copy, as it
// would when converting from a bare char pointer.
std::string Std(const AString& text)
{
    return std::string(text.c_str(), std::size_t(text.GetLength()));
}

std::string Message(const Quenta::exception& e)
{
    return String::ConvertToStdString(e.GetErrorMessage());
}

// Seven bytes with a zero in the middle. Without the count the constructor would stop at "abc",
// and the tests could not notice a body cut at the zero.
const std::string kBinary("abc\0def", 7);

std::string Answer(const TolviTest::stHttpExchange& exchange)
{
    if (exchange.target == "/missing")
        return CLoopbackHttpServer::Response("404 Not Found", "no such page", "text/plain");
    if (exchange.target == "/binary")
        return CLoopbackHttpServer::Response("200 OK", kBinary, "application/octet-stream",
                                             "X-Answer: yes\r\n");
    if (exchange.target == "/echo")
        return CLoopbackHttpServer::Response("200 OK", exchange.body, "application/octet-stream");
    // Sends no Content-Length, so the client learns the end of the body from the closing
    // connection. Two runs of 50 bytes make 100 in total, with the pause marker between them.
    if (exchange.target == "/unsized")
        return "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n" + std::string(50, 'u')
            + CLoopbackHttpServer::kPause + std::string(50, 'u');
    // Promises 100 bytes but supplies 10 before the stall marker, which leaves the reply
    // unfinished while a test aborts it.
    if (exchange.target == "/slow")
        return "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n" + std::string(10, 's')
            + CLoopbackHttpServer::kStall;
    if (exchange.target == "/stall")
        return CLoopbackHttpServer::kStall;
    // Targets not matched above, such as /ok, get 100 bytes of 'b'.
    return CLoopbackHttpServer::Response("200 OK", std::string(100, 'b'), "application/octet-stream");
}

} // namespace

TEST(CHttpProtocol, GetAndPostKeepEveryByteAndTheHeaders)
{
    EnsureApplication();
    CLoopbackHttpServer server(&Answer);
    CHttpProtocol http;
    CHttpProtocol::THeaderMap headers;
    // X-B is inserted before X-A on purpose: the check on the recorded header lines below expects
    // X-A to be sent first.
    headers[AString("X-B")] = AString("2");
    headers[AString("X-A")] = AString("1");
    CHttpProtocol::THeaderMap answer;
    // Seeds the output map to show that response headers are merged into it: X-Answer is
    // overwritten with "yes", while X-Kept, which the server does not send, stays.
    answer[AString("X-Answer")] = AString("old");
    answer[AString("X-Kept")] = AString("kept");
    int completed = 0;
    QObject::connect(&http, &CHttpProtocol::onHttpDownloadComplete, [&] { ++completed; });

    EXPECT_EQ(kBinary, Std(http.GetRequestSync(AString((server.BaseUrl() + "/binary").c_str()),
                                               headers, &answer)));
    EXPECT_EQ("yes", Std(answer[AString("X-Answer")]));
    EXPECT_EQ("kept", Std(answer[AString("X-Kept")]));
    // The QString form must also hold 7 characters, so the zero byte may not shorten it.
    EXPECT_EQ(7, http.GetRequestSyncQString(String::ConvertToWide(server.BaseUrl() + "/binary"),
                                            headers, nullptr)
                     .size());

    const AString body(kBinary.data(), int(kBinary.size()));
    EXPECT_EQ(kBinary, Std(http.PostRequestSync(String::ConvertToWide(server.BaseUrl() + "/echo"),
                                                body, headers, nullptr)));
    // One completion signal for each of the three requests so far: two GETs and one POST.
    EXPECT_EQ(3, completed);

    const auto requests = server.Requests();
    ASSERT_EQ(3u, requests.size());
    EXPECT_EQ("POST", requests[2].method);
    EXPECT_EQ(kBinary, requests[2].body);
    // Both positions start at -1, so a header that was not sent fails the checks instead of
    // passing as index 0.
    int a = -1;
    int b = -1;
    for (std::size_t i = 0; i < requests[0].headerLines.size(); ++i) {
        if (requests[0].headerLines[i] == "X-A: 1")
            a = int(i);
        if (requests[0].headerLines[i] == "X-B: 2")
            b = int(i);
    }
    EXPECT_GE(a, 0);
    EXPECT_GT(b, a);

    QTemporaryDir folder;
    const std::string path = folder.path().toStdString() + "/download.bin";
    http.GetRequestSyncToFile(String::ConvertToWide(server.BaseUrl() + "/binary"),
                              Quenta::CFilePath(String::ConvertToWide(path)), headers, nullptr);
    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray(kBinary.data(), int(kBinary.size())), file.readAll());
    // Writes to the same path as the download above. "posted" has 6 bytes and the old content 7,
    // so overwriting without truncating would leave "postedf" and fail the comparison.
    http.PostRequestSyncToFile(AString((server.BaseUrl() + "/echo").c_str()),
                               Quenta::CFilePath(String::ConvertToWide(path)), AString("posted"),
                               headers, nullptr);
    // QFile refuses to open while it is already open, so it is closed before the new content is
    // read.
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray("posted"), file.readAll());
}

TEST(CHttpProtocol, FailuresThrowUnlessAskedNotTo)
{
    EnsureApplication();
    CLoopbackHttpServer server(&Answer);
    CHttpProtocol http;
    const CHttpProtocol::THeaderMap none;
    try {
        http.GetRequestSync(AString((server.BaseUrl() + "/missing").c_str()), none, nullptr);
        ADD_FAILURE() << "404 must throw";
    } catch (const Quenta::exception& e) {
        // Position 0 means the message starts with this text; the size check after it requires
        // some detail to follow.
        EXPECT_EQ(0u, Message(e).find("Can't download HTTP data. Error: "));
        EXPECT_GT(Message(e).size(), std::string("Can't download HTTP data. Error: ").size());
    }
    EXPECT_TRUE(http.IsContentNotFound());
    // With throwing off, the same 404 returns the body of the error page, and the failure can be
    // seen through GetLastErrorText.
    http.bThrowOnError = false;
    EXPECT_EQ("no such page",
              Std(http.GetRequestSync(AString((server.BaseUrl() + "/missing").c_str()), none, nullptr)));
    EXPECT_FALSE(http.GetLastErrorText().IsNullOrEmpty());
    http.bThrowOnError = true;
    // A successful request on the same object must clear both the not-found state and the error
    // text left by the 404.
    EXPECT_EQ(std::string(100, 'b'),
              Std(http.GetRequestSync(AString((server.BaseUrl() + "/ok").c_str()), none, nullptr)));
    EXPECT_FALSE(http.IsContentNotFound());
    EXPECT_TRUE(http.GetLastErrorText().IsNullOrEmpty());

    // An unknown method is refused before anything is sent.
    const std::size_t sent = server.Requests().size();
    try {
        http.WebRequestToDevice(new QBuffer(), AString("PUT"), QUrl(QString::fromStdString(server.BaseUrl())),
                                none, AString(""), nullptr);
        ADD_FAILURE() << "PUT must throw";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Unknown request type [PUT]", Message(e));
    }
    // An unchanged count shows that the refused PUT did not reach the server.
    EXPECT_EQ(sent, server.Requests().size());
    try {
        // GET is an accepted method, so the missing device is what gets reported here.
        http.WebRequestToDevice(nullptr, AString("GET"), QUrl(), none, AString(""), nullptr);
        ADD_FAILURE() << "no device must throw";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ("Missing output device", Message(e));
    }
}

TEST(CHttpProtocol, SizeCapTimeOutAndAbortEndTheRequest)
{
    EnsureApplication();
    CLoopbackHttpServer server(&Answer);
    const CHttpProtocol::THeaderMap none;
    {
        CHttpProtocol http;
        // The reply carries no length, so the limit has to be applied to the bytes as they arrive.
        // The first 50 just meet it, and those after the pause exceed it.
        http.SetMaxDownloadSize(50);
        try {
            http.GetRequestSync(AString((server.BaseUrl() + "/unsized").c_str()), none, nullptr);
            ADD_FAILURE() << "the cap must stop the download";
        } catch (const Quenta::exception& e) {
            EXPECT_NE(std::string::npos, Message(e).find("exceeds the size limit of 50 bytes"));
        }
    }
    {
        // The stalled connection holds its own server.
        CLoopbackHttpServer stalled(&Answer);
        CHttpProtocol http;
        http.SetTimeout(300);
        EXPECT_THROW(http.GetRequestSync(AString((stalled.BaseUrl() + "/stall").c_str()), none, nullptr),
                     Quenta::exception);
    }
    {
        CLoopbackHttpServer slow(&Answer);
        CHttpProtocol http;
        int aborted = 0;
        QObject::connect(&http, &CHttpProtocol::onHttpDownloadAborted, [&] { ++aborted; });
        // The server sends 10 of 100 bytes and waits; the abort comes while the reply runs.
        QTimer::singleShot(300, &http, [&http] { http.Abort(); });
        // Far longer than the 300 ms before the abort, so the abort and not the timeout ends the
        // request.
        http.SetTimeout(5000);
        try {
            http.GetRequestSync(AString((slow.BaseUrl() + "/slow").c_str()), none, nullptr);
        } catch (const Quenta::exception& e) {
            ADD_FAILURE() << Message(e);
        }
        // An abort is not treated as an error: one aborted signal, no exception even though
        // throwing is on, and no error text.
        EXPECT_EQ(1, aborted);
        EXPECT_TRUE(http.GetLastErrorText().IsNullOrEmpty());
    }
    {
        // Without a length the total is -1 throughout.
        CHttpProtocol http;
        // Starts at 0, so the -1 expected below must have come from the signal. The lambda keeps
        // the total of its first call.
        qint64 firstTotal = 0;
        int calls = 0;
        QObject::connect(&http, &CHttpProtocol::onHttpDownload, [&](qint64, qint64 total) {
            if (calls++ == 0)
                firstTotal = total;
        });
        EXPECT_EQ(std::string(100, 'u'),
                  Std(http.GetRequestSync(AString((server.BaseUrl() + "/unsized").c_str()), none, nullptr)));
        EXPECT_GT(calls, 0);
        EXPECT_EQ(-1, firstTotal);
    }
}

TEST(CHttpProtocol, AnUntrustedCertificateFailsAndNothingArrives)
{
    EnsureApplication();
    CLoopbackHttpServer server(&Answer, 4, true);
    CHttpProtocol http;
    http.bThrowOnError = false;
    // With throwing off, a failed handshake shows up as an empty result plus an error text. The
    // empty request list confirms that no HTTP request was recorded by the server.
    EXPECT_EQ("", Std(http.GetRequestSync(AString((server.BaseUrl() + "/ok").c_str()),
                                          CHttpProtocol::THeaderMap(), nullptr)));
    EXPECT_FALSE(http.GetLastErrorText().IsNullOrEmpty());
    EXPECT_TRUE(server.Requests().empty());
}

TEST(CHttpProtocol, DecodeUrlGivesTheReadableForm)
{
    // The escape %20 is hexadecimal for the space character, so "a%20b" is shown as "a b".
    EXPECT_EQ("http://h.example/a b", String::ConvertToStdString(CHttpProtocol::DecodeUrl(L"http://h.example/a%20b")));
}
