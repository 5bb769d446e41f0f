/*
 * Checks the release client from both sides: how it reads lists of releases, and which paths and
 * bodies it sends. A small service class keeps a table from path to prepared response, and the
 * loopback server looks each request up there, so a wrongly built path shows as a 404. Tests store
 * their answers first, then create a client on the service's settings, call it and inspect the
 * results or the recorded requests. One test repeats the reading over HTTP/2 with a different
 * server.
 */
#include "http2service.h"

#include <network/loopbackhttpserver.h>

#include <qnLibraries/qnKestelServices/servicereleases.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <string>

using TolviTest::CLoopbackHttpServer;
typedef String::CSmartString<char> AString;
typedef String::CSmartString<wchar_t> WString;

namespace
{

// Null turns into a visible "(null)", so a missing field and an empty one cannot be mistaken for
// each other in a comparison.
std::string Std(const WString& text)
{
    return text.IsNull() ? std::string("(null)") : String::ConvertToStdString(text);
}

// Answers the body stored for a path, 404 for any other.
class CReleaseService
{
public:
    // The handler captures this, so the object must stay where it was built while the server runs.
    // It reads m_answers at request time, which lets a test change an answer between two calls.
    CReleaseService()
        : m_server([this](const TolviTest::stHttpExchange& exchange) {
              const auto found = m_answers.find(exchange.target);
              if (found == m_answers.end())
                  return CLoopbackHttpServer::Response("404 Not Found", "{}");
              return found->second;
          })
    {
        m_settings.account = AString("tbla2");
        m_settings.signingKey = AString("KEY");
        m_settings.host = AString(m_server.BaseUrl().c_str());
    }
    // Storing a second answer for the same path replaces the first.
    void Answer(const std::string& path, const std::string& body,
                const std::string& status = "200 OK")
    {
        m_answers[path] = CLoopbackHttpServer::Response(status, body);
    }
    // Clients are built on this pointer. The tests declare the service before the client, so the
    // settings outlive it.
    Kestel::stConnectionSettings* Settings() { return &m_settings; }
    CLoopbackHttpServer& Server() { return m_server; }

private:
    // Declared before m_server so that the table exists when the server starts and is still there
    // while it shuts down.
    std::map<std::string, std::string> m_answers;
    CLoopbackHttpServer m_server;
    Kestel::stConnectionSettings m_settings;
};

// Matches the arguments "tbla2", "release", "linux", "64" and "000000" in the order
// GetLatestRelease takes them. Any other value ends in a 404.
const char* const kLatest = "/v1/release/latest/tbla2/release/linux/64/000000";

} // namespace

TEST(CServiceReleases, LatestReleaseReadsEveryEntryInOrder)
{
    CReleaseService service;
    // The three entries differ on purpose: one is complete with its time as a string, one has its
    // time as a number and lacks most fields, and one has a time with trailing letters and an
    // explicit null.
    service.Answer(kLatest,
                   "{\"releases\":[{\"version\":\"1.0.3\",\"createdAt\":\"100\",\"fileName\":"
                   "\"/files/tbla2/p.zip\",\"changeLog\":\"Fixes\",\"minimalVersion\":\"1.0\","
                   "\"fileType\":\"portable\",\"sha256\":\"ab\"},"
                   "{\"version\":\"1.0.3\",\"createdAt\":100,\"fileName\":\"s.exe\"},"
                   "{\"createdAt\":\"12abc\",\"fileType\":null}]}");
    Kestel::CServiceReleases client(service.Settings());
    const auto releases = client.GetLatestRelease(L"tbla2", L"release", L"linux", L"64", L"000000");
    ASSERT_EQ(3u, releases.size());
    EXPECT_EQ("1.0.3", Std(releases[0].version));
    EXPECT_EQ("/files/tbla2/p.zip", Std(releases[0].fileName));
    EXPECT_EQ("Fixes", Std(releases[0].changeLog));
    EXPECT_EQ("1.0", Std(releases[0].minimalVersion));
    EXPECT_EQ("portable", Std(releases[0].fileType));
    EXPECT_EQ("ab", Std(releases[0].sha256));
    EXPECT_EQ(100, releases[0].createdAt.GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL));
    // The string "100" and the number 100 must give the same time.
    EXPECT_EQ(releases[0].createdAt, releases[1].createdAt);
    // A missing key and a JSON null, as in the third entry, both end as a null string.
    EXPECT_EQ("(null)", Std(releases[1].fileType));
    EXPECT_EQ("(null)", Std(releases[2].version));
    EXPECT_EQ("(null)", Std(releases[2].fileType));
    // From "12abc" the leading digits are used, giving 12, and the rest is ignored.
    EXPECT_EQ(12, releases[2].createdAt.GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL));
    EXPECT_EQ("GET", service.Server().Requests().front().method);
}

TEST(CServiceReleases, AReleaseServiceSpeakingHttp2IsRead)
{
    // Has to come first: it leaves the test early where no HTTP/2 server is available.
    KESTEL_SKIP_WITHOUT_HTTP2_SERVER();
    KestelTest::CHttp2Service service;
    service.server.Serve(kLatest,
                         "{\"releases\":[{\"version\":\"2.0.1\",\"fileName\":\"p.zip\"}]}");
    Kestel::CServiceReleases client(&service.settings);
    const auto releases = client.GetLatestRelease(L"tbla2", L"release", L"linux", L"64", L"000000");
    ASSERT_EQ(1u, releases.size());
    EXPECT_EQ("2.0.1", Std(releases[0].version));
    // Its 404 is still an empty list.
    EXPECT_TRUE(client.GetLatestRelease(L"tbla2", L"beta", L"linux", L"64", L"000000").empty());
}

TEST(CServiceReleases, AnotherApplicationCodeTakesItsOwnFileFolder)
{
    CReleaseService service;
    // Every tbla2 folder in the path is exchanged for the requested code, not just the first:
    // "/a/tbla2/b/tbla2/c.zip" becomes "/a/tolvi/b/tolvi/c.zip". A name without that folder stays
    // as it is.
    service.Answer("/v1/release/latest/tolvi/release/linux/64/000000",
                   "{\"releases\":[{\"fileName\":\"/a/tbla2/b/tbla2/c.zip\"},{\"fileName\":\"x.zip\"}]}");
    Kestel::CServiceReleases client(service.Settings());
    const auto releases = client.GetLatestRelease(L"tolvi", L"release", L"linux", L"64", L"000000");
    ASSERT_EQ(2u, releases.size());
    EXPECT_EQ("/a/tolvi/b/tolvi/c.zip", Std(releases[0].fileName));
    EXPECT_EQ("x.zip", Std(releases[1].fileName));
}

TEST(CServiceReleases, EmptyOrUnknownAnswersGiveNoEntries)
{
    CReleaseService service;
    Kestel::CServiceReleases client(service.Settings());
    // Four ways of having no list: the key is missing, the top level is an array, the text does
    // not parse, or releases is an object. None of them may throw, so a caller cannot tell them
    // from a service without releases.
    for (const char* body : {"{}", "[]", "not json", "{\"releases\":{}}"}) {
        service.Answer(kLatest, body);
        EXPECT_TRUE(client.GetLatestRelease(L"tbla2", L"release", L"linux", L"64", L"000000").empty())
            << body;
    }
    // 404 is an empty list; 500 is an error with its number.
    EXPECT_TRUE(client.GetLatestRelease(L"tbla2", L"beta", L"linux", L"64", L"000000").empty());
    service.Answer(kLatest, "{}", "500 Internal Server Error");
    try {
        client.GetLatestRelease(L"tbla2", L"release", L"linux", L"64", L"000000");
        ADD_FAILURE() << "500 must throw";
    } catch (const Quenta::exception& e) {
        // The HTTP status itself is carried as the error number.
        EXPECT_EQ(500, e.GetErrorNumber());
    }
}

TEST(CServiceReleases, PathSegmentsAreEscapedAndCannotClimb)
{
    CReleaseService service;
    // The space in the channel must reach the server as %20, otherwise this path is not found. The
    // empty object in the answer still counts as one entry.
    service.Answer("/v1/release/latest/tbla2/my%20channel/linux/64/000000", "{\"releases\":[{}]}");
    Kestel::CServiceReleases client(service.Settings());
    EXPECT_EQ(1u, client.GetLatestRelease(L"tbla2", L"my channel", L"linux", L"64", L"000000").size());
    // A slash would add a segment and two dots could lead to a parent folder. The dots are refused
    // even inside a name, as in "x..y".
    for (const wchar_t* bad : {L"a/b", L"..", L"x..y"}) {
        EXPECT_THROW(client.GetLatestRelease(L"tbla2", bad, L"linux", L"64", L"000000"),
                     Quenta::exception);
    }
    // Still the one request from the escaped channel, so the three bad names failed before
    // anything was sent.
    EXPECT_EQ(1u, service.Server().Requests().size());
    // BuildPath needs no client. It takes the prefix with its closing slash and puts the segments
    // behind it.
    EXPECT_EQ("/v1/release/list/tbla2", std::string(Kestel::CServiceReleases::BuildPath(
                                                        "/v1/release/list/", {WString(L"tbla2")})
                                                        .c_str()));
}

TEST(CServiceReleases, PublishingAndStateChangesSendTheirBodies)
{
    CReleaseService service;
    service.Answer("/v1/release/add", "{}");
    service.Answer("/v1/release/change-state/tbla2/2.0/published", "{}");
    service.Answer("/v1/release/list/tbla2", "[1,2]");
    Kestel::CServiceReleases client(service.Settings());

    Kestel::stRelease release;
    release.application = L"tbla2";
    release.version = L"2.0";
    std::int64_t stamp = 1000;
    // Created with the same conversion flag that the reading test uses, and expected back in the
    // body as the string "1000".
    release.createdAt = Quenta::CTime::FromTimestamp(stamp, Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL);
    release.state = L"draft";
    release.changeLog = L"Neu";
    // A release without files is accepted and sends an empty list, because entries are made per
    // file and not per release.
    EXPECT_TRUE(client.AddRelease(release));
    Kestel::stReleaseFile file;
    file.osCode = L"linux";
    file.osBit = L"64";
    file.minimalVersion = L"1.0";
    file.fileName = L"a.zip";
    file.fileType = L"portable";
    // Both elements are copies, so renaming the second leaves the first as a.zip.
    release.files = {file, file};
    release.files[1].fileName = L"b.zip";
    EXPECT_TRUE(client.AddRelease(release));
    EXPECT_TRUE(client.ChangeReleaseState(L"tbla2", L"2.0", L"published"));
    // The list is handed back as the service's raw text, without parsing.
    EXPECT_EQ("[1,2]", std::string(client.GetReleaseList(L"tbla2").c_str()));

    // The recorded order follows the calls: 0 is the release without files, 1 the one with two
    // files, 2 the state change and 3 the list.
    const auto requests = service.Server().Requests();
    ASSERT_EQ(4u, requests.size());
    EXPECT_EQ("{\"releases\":[]}", requests[0].body);
    // Stops right after the opening quote of fileName, so that each file name can be appended. The
    // release's own fields are repeated in front of every file's fields.
    const std::string entry = "{\"application\":\"tbla2\",\"version\":\"2.0\",\"createdAt\":\"1000\","
                              "\"state\":\"draft\",\"changeLog\":\"Neu\",\"osCode\":\"linux\","
                              "\"osBit\":\"64\",\"minimalVersion\":\"1.0\",\"fileName\":\"";
    EXPECT_EQ("{\"releases\":[" + entry + "a.zip\",\"fileType\":\"portable\"}," + entry
                  + "b.zip\",\"fileType\":\"portable\"}]}",
              requests[1].body);
    EXPECT_EQ("POST", requests[2].method);
    // The new state travels in the path, so the body is an empty object.
    EXPECT_EQ("{}", requests[2].body);
    EXPECT_EQ("GET", requests[3].method);
}
