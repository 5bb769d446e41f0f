// A version-check configuration with fixed values and a release service on 127.0.0.1.
#pragma once

#include <network/loopbackhttpserver.h>

#include <qnPlugins/UpdateChecker/Logic/iversioncheckerconfiguration.h>

#include <map>
#include <mutex>
#include <string>

namespace UpdateTest {

// Supplies a checker with fixed product values that match the request path built by
// CReleaseServer::Latest. The account, platform, bits and build texts are repeated there, so
// changing one here without the other makes the service answer 404.
class CTestConfiguration : public Quenta::IVersionCheckerConfiguration
{
public:
    CTestConfiguration(const std::string& address, const std::string& installedVersion)
        : m_address(address.c_str()), m_version(installedVersion.c_str())
    {
    }
    TString GetServiceAddress() override { return String::CSmartString<wchar_t>(Wide(m_address)); }
    // The trace check at the end of versionchecker_test.cpp searches for this same text, so the
    // two have to change together.
    TString GetServiceToken() override { return TString(L"TOKEN-SECRET-42"); }
    TString GetServiceAccount() override { return TString(L"tbla2"); }
    TString GetApplicationCode() override { return TString(L"tolvi"); }
    TString GetPlatformCode() override { return TString(L"linux"); }
    TString GetPlatformBits() override { return TString(L"64"); }
    TString GetBuildNumber() override { return TString(L"000000"); }
    TString GetApplicationVersion() override { return TString(Wide(m_version)); }
    int GetUserAgentNumber() override { return 0; }

    // Seen by the next GetApplicationVersion call, because that getter converts m_version anew
    // each time.
    void SetInstalledVersion(const std::string& version) { m_version = version; }

private:
    // Turns each byte into one wide character without decoding, so it suits ASCII text such as
    // addresses and version numbers, not UTF-8.
    static std::wstring Wide(const std::string& text) { return std::wstring(text.begin(), text.end()); }

    std::string m_address;
    std::string m_version;
};

// Answers the stored answer of a path (whole raw responses), 404 for any other.
class CReleaseServer
{
public:
    CReleaseServer()
        : m_server([this](const TolviTest::stHttpExchange& exchange) {
              // Held until the answer has been copied into the return value, so a concurrent
              // Answer can't change the string during the copy.
              std::lock_guard<std::mutex> lock(m_mutex);
              const auto found = m_answers.find(exchange.target);
              if (found == m_answers.end())
                  return TolviTest::CLoopbackHttpServer::Response("404 Not Found", "{}");
              return found->second;
          })
    {
    }
    void Answer(const std::string& path, const std::string& raw)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Replaces an earlier answer for the path, which lets a test loop over several release
        // lists with one server.
        m_answers[path] = raw;
    }
    // The release list of a channel: entries of {version, fileName, fileType[, sha256]}.
    void Latest(const std::string& channel, const std::string& releasesJson)
    {
        // For channel "beta" and releasesJson "[]" this stores the body {"releases":[]} under
        // /v1/release/latest/tbla2/beta/linux/64/000000.
        Answer("/v1/release/latest/tbla2/" + channel + "/linux/64/000000",
               TolviTest::CLoopbackHttpServer::Response("200 OK",
                                                        "{\"releases\":" + releasesJson + "}"));
    }
    TolviTest::CLoopbackHttpServer& Server() { return m_server; }
    const TolviTest::CLoopbackHttpServer& Server() const { return m_server; }
    std::string BaseUrl() const { return m_server.BaseUrl(); }

private:
    std::mutex m_mutex;
    std::map<std::string, std::string> m_answers;
    // Declared last so that it is built after, and destroyed before, the mutex and the map its
    // handler uses.
    TolviTest::CLoopbackHttpServer m_server;
};

} // namespace UpdateTest
