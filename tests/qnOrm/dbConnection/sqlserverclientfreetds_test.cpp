// The FreeTDS client against what this machine can offer without a SQL Server: a port that
// refuses, a host that does not exist and a server that never answers the login.
#include "dbtestsupport.h"

#include <qnOrm/dbConnection/connection/sqlserverconnection.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_client_factory.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclient.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclientfreetds.h>

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace DbTest;
using namespace Quenta::Database;

namespace
{

// A socket on 127.0.0.1: bound only (connections are refused) or listening (connections are
// taken by the kernel and never answered).
class CLoopbackSocket
{
public:
    explicit CLoopbackSocket(bool bListen)
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0
            || ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0
            || (bListen && ::listen(m_fd, 4) != 0))
            throw std::runtime_error("no loopback socket");
        m_nPort = ntohs(address.sin_port);
    }
    ~CLoopbackSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The data source text the way SQL Server writes it: "host,port".
    std::wstring Server() const { return L"127.0.0.1," + std::to_wstring(m_nPort); }

private:
    int m_fd = -1;
    int m_nPort = 0;
};

// The default factory, so the real client is used; a one-second login time for the tests.
class CFreeTdsClients
{
public:
    CFreeTdsClients()
        : m_previous(Drivers::sqlserver_client_factory::Install(
              [] { return Drivers::CreateFreeTdsSqlServerClient(1); }))
    {
    }
    ~CFreeTdsClients() { Drivers::sqlserver_client_factory::Install(m_previous); }

private:
    Drivers::sqlserver_client_factory::TFactory m_previous;
};

double SecondsSince(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

TEST(CFreeTdsSqlServerClient, LoginFailuresNameTheServerAndWhatWentWrong)
{
    CFreeTdsClients clients;
    CLoopbackSocket refusing(false);
    CLoopbackSocket silent(true);
    const struct {
        const char* name;
        std::wstring server;
        std::string title;
        std::string message;
    } cases[] = {
        {"refused connection", refusing.Server(),
         "Unable to connect: Adaptive Server is unavailable or does not exist (127.0.0.1)\n"
         "Connection refused\n",
         "Unable to connect: Adaptive Server is unavailable or does not exist (127.0.0.1)"},
        {"wrong host", L"tolvi-no-such-host.invalid",
         "Server name not found in configuration files\n"
         "Unknown host machine name (tolvi-no-such-host.invalid)\n",
         "Unknown host machine name (tolvi-no-such-host.invalid)"},
        {"login timeout", silent.Server(),
         "Adaptive Server connection timed out (127.0.0.1)\n"
         "Adaptive Server connection failed (127.0.0.1)\n",
         "Adaptive Server connection timed out (127.0.0.1)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto start = std::chrono::steady_clock::now();
        CSqlServerConnection connection;
        EXPECT_EQ(c.title + "|SQLServer - can't open datasource [" + N(WString(c.server.c_str()))
                      + "/Shop]. Failed (" + c.message + ")",
                  Failure([&] {
                      connection.Open(c.server.c_str(), L"Shop", L"sa", L"Secr3t!pw", true);
                  }));
        EXPECT_FALSE(connection.IsConnected());
        // The login time holds: no failure waits for longer.
        EXPECT_LT(SecondsSince(start), 10.0);
    }
}

TEST(CFreeTdsSqlServerClient, TheDefaultClientIsFreeTdsAndAPerUseConnectionFailsAtItsStatement)
{
    // No factory installed: the driver's own default client.
    CLoopbackSocket refusing(false);
    CSqlServerConnection perUse;
    EXPECT_TRUE(perUse.Open(refusing.Server().c_str(), L"Shop", L"sa", L"Secr3t!pw", false));
    const std::string failure = Failure([&] { perUse.ExecuteQuery(L"SELECT 1"); });
    EXPECT_NE(std::string::npos,
              failure.find("|SQLServer - can't open datasource [" + N(WString(refusing.Server().c_str()))
                           + "/Shop]. Failed (Unable to connect: Adaptive Server is unavailable"))
        << failure;
    EXPECT_EQ(std::string::npos, failure.find("Secr3t"));
}
