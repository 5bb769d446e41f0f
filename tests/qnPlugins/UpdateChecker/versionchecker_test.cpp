/*
 * Runs the version checker against a release service on the loopback interface and checks what it
 * requests, chooses and reports. A test stores answers in a CReleaseServer, passes its address to
 * a checker through a CTestConfiguration, calls CheckVersionSync and then reads the getters. The
 * answers have to be stored before that call, and the configuration is declared before the checker
 * that is given its pointer. The first argument of the call is the mode: 0 sends no request, 1
 * considers the release channel and 2 the beta channel as well.
 */
#include "updatetestsupport.h"

#include "../pluginstestsupport.h"

#include <qnPlugins/UpdateChecker/Logic/versionchecker.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

using UpdateTest::CReleaseServer;
using UpdateTest::CTestConfiguration;

namespace
{

// Gives a null string a visible text, so that a getter returning null can be told from one
// returning an empty string.
std::string Std(const String::CSmartString<wchar_t>& text)
{
    return text.IsNull() ? std::string("(null)") : String::ConvertToStdString(text);
}

// Joins the parts without JSON escaping, so the arguments must not contain quotes or backslashes.
// The change log and creation time are derived or fixed here, and the first test expects exactly
// these values.
std::string Entry(const std::string& version, const std::string& fileName,
                  const std::string& fileType)
{
    return "{\"version\":\"" + version + "\",\"fileName\":\"" + fileName + "\",\"fileType\":\""
        + fileType + "\",\"changeLog\":\"Log " + version + "\",\"createdAt\":\"1000\"}";
}

} // namespace

TEST(CVersionChecker, ComparesTheLatestWithTheInstalledVersion)
{
    CReleaseServer service;
    const struct {
        const char* latest;
        const char* installed;
        bool newer;
    } cases[] = {
        {"1.0.2.19", "1.0.2.18", true}, {"1.0.3", "1.0.2.18", true},
        {"1.0.2", "1.0.2.18", false},   {"1.0.2.18", "1.0.2.18", false},
        {"1.x", "1.0.0.0", false},      {"2.0", "1.x", true},
    };
    for (const auto& c : cases) {
        service.Latest("release", "[" + Entry(c.latest, "/f/p.zip", "portable") + "]");
        CTestConfiguration configuration(service.BaseUrl(), c.installed);
        // A new checker for each row, because a checker that has already run can answer from its
        // earlier result.
        Quenta::CVersionChecker checker(&configuration);
        EXPECT_EQ(c.newer, checker.CheckVersionSync(1, false)) << c.latest << " " << c.installed;
        // Holds for the rows without a newer version too: it tells that a check has finished, not
        // how it came out.
        EXPECT_TRUE(checker.IsVersionChecked());
        EXPECT_EQ(c.latest, Std(checker.GetLatestVersion()));
        EXPECT_EQ(std::string("Log ") + c.latest, Std(checker.GetChangeLog()));
        // The service sends the creation time as the string "1000"; the checker has to turn it
        // into a number.
        EXPECT_EQ(1000, checker.GetReleaseDate().GetTimestamp(Quenta::CTime::TIMESTAMP_UTC_TO_LOCAL));
    }
}

TEST(CVersionChecker, BetaReplacesOnlyAnOlderReleaseAnswer)
{
    CReleaseServer service;
    // The rows cover a newer beta, an equal one, a newer beta that mode 1 ignores, and an empty
    // release list, for which the beta doesn't step in.
    const struct {
        bool releaseEmpty;
        const char* beta;
        int mode;
        const char* chosen;
    } cases[] = {
        {false, "1.0.4.0", 2, "1.0.4.0"},
        {false, "1.0.3.0", 2, "1.0.3.0"},
        {false, "1.0.4.0", 1, "1.0.3.0"},
        {true, "1.0.4.0", 2, ""},
    };
    for (const auto& c : cases) {
        service.Latest("release",
                       c.releaseEmpty ? "[]" : "[" + Entry("1.0.3.0", "/f/rel.zip", "portable") + "]");
        service.Latest("beta", "[" + Entry(c.beta, "/f/beta.zip", "portable") + "]");
        CTestConfiguration configuration(service.BaseUrl(), "1.0.2.18");
        Quenta::CVersionChecker checker(&configuration);
        checker.CheckVersionSync(c.mode, false);
        EXPECT_EQ(c.chosen, Std(checker.GetLatestVersion())) << c.beta << " mode " << c.mode;
    }
    // An equal beta keeps the release's files.
    service.Latest("release", "[" + Entry("1.0.3.0", "/f/rel.zip", "portable") + "]");
    service.Latest("beta", "[" + Entry("1.0.3.0", "/f/beta.zip", "portable") + "]");
    CTestConfiguration configuration(service.BaseUrl(), "1.0.2.18");
    Quenta::CVersionChecker checker(&configuration);
    // The null service address leaves the configuration's address in force; just the download
    // address is set.
    checker.SetServiceAddresses(String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr)),
                                String::CSmartString<wchar_t>(L"https://dl.example"));
    checker.CheckVersionSync(2, false);
    // The last part of /f/rel.zip is appended to the download address and the folder /f is
    // dropped. A beta answer would give beta.zip here.
    EXPECT_EQ("https://dl.example/rel.zip", Std(checker.GetPortableFileUrl()));
}

TEST(CVersionChecker, DownloadAddressesAndThePortableFile)
{
    CReleaseServer service;
    // The portable file stands second, so picking the first or last entry would be noticed. The
    // third name has no folder, which checks that such a name is joined to the address as well.
    service.Latest("release", "[" + Entry("2.0", "/files/x.zip", "setup") + ","
                                  + Entry("2.0", "/files/y.zip", "portable") + ","
                                  + Entry("2.0", "z.zip", "other") + "]");
    CTestConfiguration configuration(service.BaseUrl(), "1.0");
    {
        Quenta::CVersionChecker checker(&configuration);
        checker.SetServiceAddresses(L"", L"https://d.example/get");
        ASSERT_TRUE(checker.CheckVersionSync(1, false));
        const auto files = checker.GetReleaseFiles();
        // Fatal on a mismatch, since the lines below index into the list.
        ASSERT_EQ(3u, files.size());
        EXPECT_EQ("https://d.example/get/x.zip", Std(files[0].url));
        EXPECT_EQ("setup", Std(files[0].fileType));
        EXPECT_EQ("https://d.example/get/z.zip", Std(files[2].url));
        EXPECT_EQ("https://d.example/get/y.zip", Std(checker.GetPortableFileUrl()));
    }
    {
        // Without a download address the path stays whole, which is no URL to fetch.
        Quenta::CVersionChecker checker(&configuration);
        ASSERT_TRUE(checker.CheckVersionSync(1, false));
        EXPECT_EQ("/files/y.zip", Std(checker.GetReleaseFiles()[1].url));
        EXPECT_EQ("(null)", Std(checker.GetPortableFileUrl()));
    }
    // Plain http is accepted for the loopback hosts, with or without a port, and refused for
    // d.example, where https is required. Other schemes, bare paths and the empty text are
    // refused.
    const struct {
        const char* url;
        bool accepted;
    } urls[] = {
        {"https://d.example/a.zip", true}, {"http://127.0.0.1:8080/a.zip", true},
        {"http://localhost/a.zip", true},  {"http://d.example/a.zip", false},
        {"ftp://d.example/a.zip", false},  {"file:///tmp/a.zip", false},
        {"/files/a.zip", false},           {"", false},
    };
    for (const auto& u : urls)
        EXPECT_EQ(u.accepted, Quenta::CVersionChecker::IsAcceptedDownloadUrl(String::ConvertToWide(u.url)))
            << u.url;

    service.Latest("release", "[" + Entry("2.0", "/files/x.zip", "setup") + "]");
    Quenta::CVersionChecker checker(&configuration);
    checker.SetServiceAddresses(L"", L"https://d.example/");
    ASSERT_TRUE(checker.CheckVersionSync(1, false));
    // The download address is valid here, so the null comes from the list having no entry of type
    // portable.
    EXPECT_EQ("(null)", Std(checker.GetPortableFileUrl()));
}

// The three blocks share one service whose request count keeps growing, so the expected totals of
// 1, 1 and 2 depend on their order.
TEST(CVersionChecker, OneRequestARunAndNoneWithoutAnAddress)
{
    CReleaseServer service;
    service.Latest("release", "[" + Entry("2.0", "/f/p.zip", "portable") + "]");
    {
        CTestConfiguration configuration(service.BaseUrl(), "1.0");
        Quenta::CVersionChecker checker(&configuration);
        int signals = 0;
        QObject::connect(&checker, &Quenta::CVersionChecker::onVersionInfoDownloaded,
                         [&signals] { ++signals; });
        EXPECT_TRUE(checker.CheckVersionSync(1, true));
        // Answered from the result of the call before: it is still true, yet the service has seen
        // one request and the signal has fired once.
        EXPECT_TRUE(checker.CheckVersionSync(1, false));
        EXPECT_EQ(1, signals);
        const auto requests = service.Server().Requests();
        ASSERT_EQ(1u, requests.size());
        // The product's account names it to the service; the User-Agent is the application's.
        EXPECT_EQ("/v1/release/latest/tbla2/release/linux/64/000000", requests[0].target);
        // Header names are looked up in lower case. A missing header makes at() throw, which fails
        // the test.
        EXPECT_EQ("tbla2", requests[0].headers.at("x-velda-account"));
        // Put together from the configuration: application code and version, then platform, bits,
        // build number and the user agent number 0.
        EXPECT_EQ("tolvi/1.0 (linux 64bit; ver:000000; 0)", requests[0].headers.at("user-agent"));
        // Mode 0 asks nothing and answers no.
        EXPECT_FALSE(checker.CheckVersionSync(0, false));
    }
    {
        // The default: no address, no connection, no newer version, and only one trace line.
        PluginsTest::CTraceCapture trace;
        CTestConfiguration configuration("", "1.0");
        Quenta::CVersionChecker checker(&configuration);
        // The download address points at the live service on purpose: if the checker fell back to
        // it for the version request, the counts below would rise.
        checker.SetServiceAddresses(L"", String::ConvertToWide(service.BaseUrl()));
        EXPECT_FALSE(checker.CheckVersionSync(1, false));
        EXPECT_TRUE(checker.IsVersionChecked());
        EXPECT_EQ(1u, service.Server().Requests().size());
        // Counts connections as well as requests, so a connection opened without a complete
        // request would also be noticed.
        EXPECT_EQ(1, service.Server().AcceptedConnections());
        // Compares the whole trace, so a second line would fail the test as much as a missing one.
        EXPECT_EQ("No release service address: no version check was made\n", trace.Text());
    }
    {
        // The override address wins over the configuration's.
        CTestConfiguration configuration("http://127.0.0.1:1", "1.0");
        Quenta::CVersionChecker checker(&configuration);
        checker.SetServiceAddresses(String::ConvertToWide(service.BaseUrl()), L"");
        EXPECT_TRUE(checker.CheckVersionSync(1, false));
        // The second request proves that the override was used; going to the configuration's
        // address would have left the count at 1.
        EXPECT_EQ(2u, service.Server().Requests().size());
    }
}

TEST(CVersionChecker, UnreachableOrStalledServicesMeanNoNewerVersion)
{
    // Captures the trace of all three failing checks, which the last two expectations search
    // together.
    PluginsTest::CTraceCapture trace;
    {
        TolviTest::CRefusingPort refusing;
        CTestConfiguration configuration("http://127.0.0.1:" + std::to_string(refusing.Port()), "1.0");
        Quenta::CVersionChecker checker(&configuration);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(checker.CheckVersionSync(1, false));
        EXPECT_TRUE(checker.IsVersionChecked());
        // A refused connection has to end the check at once instead of waiting for a timeout.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2));
    }
    {
        TolviTest::CLoopbackHttpServer stalled(
            [](const TolviTest::stHttpExchange&) { return std::string(TolviTest::CLoopbackHttpServer::kStall); });
        CTestConfiguration configuration(stalled.BaseUrl(), "1.0");
        Quenta::CVersionChecker checker(&configuration);
        // Short timeouts, so that the check against the stalled service returns within the 3
        // seconds allowed below.
        checker.SetTimeouts(1, 1);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_FALSE(checker.CheckVersionSync(1, false));
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(3));
    }
    {
        TolviTest::CLoopbackHttpServer broken([](const TolviTest::stHttpExchange&) {
            return TolviTest::CLoopbackHttpServer::Response("500 Internal Server Error", "{}");
        });
        CTestConfiguration configuration(broken.BaseUrl(), "1.0");
        Quenta::CVersionChecker checker(&configuration);
        EXPECT_FALSE(checker.CheckVersionSync(1, false));
    }
    const std::string text = trace.Text();
    EXPECT_NE(std::string::npos, text.find("Version check failed: "));
    // The configuration hands this token to the checker, and a failure message must not carry it
    // into the trace.
    EXPECT_EQ(std::string::npos, text.find("TOKEN-SECRET-42"));
}
