// A REST service over HTTP/2 for the clients' tests: nghttpd serving fixed answers with the test
// certificate, the test CA trusted while it lives, and connection settings pointing at it.
#pragma once

#include <network/http2server.h>
#include <network/loopbackhttpserver.h>
#include <network/testsettingsscope.h>

#include <qnLibraries/qnKestelServices/connectionsettings.h>

#include <qnCore/qnString/stringconversions.h>

namespace KestelTest {

class CHttp2Service
{
public:
    CHttp2Service()
    {
        m_scope.Set(L"cfg/system/networkCaFile",
                    String::ConvertToWide(TolviTest::CLoopbackHttpServer::TestCaFile()).c_str());
        settings.account = String::CSmartString<char>("tbla2");
        settings.signingKey = String::CSmartString<char>("KEY");
        settings.host = String::CSmartString<char>(server.BaseUrl().c_str());
    }

    TolviTest::CHttp2Server server;
    Kestel::stConnectionSettings settings;

private:
    TolviTest::CSettingsScope m_scope;
};

} // namespace KestelTest

// Skips the test where nghttpd is not installed.
#define KESTEL_SKIP_WITHOUT_HTTP2_SERVER()                                                         \
    if (!TolviTest::CHttp2Server::IsAvailable())                                                   \
    GTEST_SKIP() << "nghttpd (Debian package nghttp2-server) is not installed"
