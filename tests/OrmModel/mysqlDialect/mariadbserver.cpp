/*
 * Starts one mariadbd child process in a temporary folder, holds it in a function-local static and
 * runs SQL on it through the C client library. The server's constructor returns only after a trial
 * connection over the socket has worked, so a session can connect at once. A session opens its own
 * connection through the same helper and needs the server to be still running. Since a text may
 * hold several statements, both ways of running SQL read on through the results until none is left
 * or one fails.
 */
#include "mariadbserver.h"

#include "testsupport.h"

#include <support/serverprocess.h>

#include <mysql.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>

#include <unistd.h>

namespace MySqlTest {

namespace {

std::unique_ptr<CMariaDbServer>& Shared()
{
    static std::unique_ptr<CMariaDbServer> server;
    return server;
}

// Connects over the socket; null when the server does not answer (yet).
MYSQL* Connect(const std::string& socket)
{
    MYSQL* pConnection = mysql_init(nullptr);
    if (pConnection == nullptr)
        return nullptr;
    const unsigned int timeout = 5;
    mysql_options(pConnection, MYSQL_OPT_CONNECT_TIMEOUT, &timeout);
    mysql_options(pConnection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    // With a null host the client uses the socket path. CLIENT_MULTI_STATEMENTS is needed by texts
    // with more than one statement, beginning with the session's own CREATE DATABASE and USE.
    // After a failed attempt the handle from mysql_init still has to be closed.
    if (mysql_real_connect(pConnection, nullptr, "root", nullptr, nullptr, 0, socket.c_str(),
                           CLIENT_MULTI_STATEMENTS)
        == nullptr) {
        mysql_close(pConnection);
        return nullptr;
    }
    return pConnection;
}

} // namespace

std::string CMariaDbServer::Program()
{
    return TolviTest::FindProgram("mariadbd");
}

CMariaDbServer* CMariaDbServer::Get()
{
    if (Program().empty())
        return nullptr;
    // If the constructor throws, the slot stays empty and the next call tries the whole start
    // again.
    if (!Shared())
        Shared().reset(new CMariaDbServer);
    return Shared().get();
}

void CMariaDbServer::StopShared()
{
    Shared().reset();
}

CMariaDbServer::CMariaDbServer()
{
    const auto start = std::chrono::steady_clock::now();
    std::string pattern = TolviTest::TempHome() + "/mariadb-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr)
        throw std::runtime_error("no folder for the MariaDB server");
    m_folder = pattern;
    m_socket = m_folder + "/server.sock";
    // A Unix socket address has room for only about a hundred bytes of path. The fixed parts take
    // 27 characters (15 for the folder name, 12 for the socket), so the temporary home may have at
    // most 72.
    if (m_socket.size() >= 100)
        throw std::runtime_error("socket path too long: " + m_socket);
    std::filesystem::create_directory(m_folder + "/data");
    // An empty data folder without grant tables: the server creates its storage itself, which
    // is much faster than installing the system tables, and only this user can reach the
    // socket in its private folder. Durability is traded for speed throughout.
    std::vector<std::string> arguments = {
        Program(),
        "--no-defaults",
        "--datadir=" + m_folder + "/data",
        "--tmpdir=" + m_folder,
        "--socket=" + m_socket,
        "--pid-file=" + m_folder + "/server.pid",
        "--log-error=" + m_folder + "/server.log",
        "--skip-networking",
        "--skip-grant-tables",
        "--skip-name-resolve",
        "--skip-log-bin",
        "--character-set-server=utf8mb4",
        "--collation-server=utf8mb4_general_ci",
        "--innodb-buffer-pool-size=8M",
        "--innodb-log-file-size=4M",
        "--innodb-flush-method=nosync",
        "--innodb-doublewrite=0",
        "--innodb-flush-log-at-trx-commit=0",
        "--innodb-use-native-aio=0",
        "--innodb-buffer-pool-load-at-startup=0",
        "--innodb-buffer-pool-dump-at-shutdown=0",
    };
    // The server refuses to run as root unless told to.
    if (::geteuid() == 0)
        arguments.push_back("--user=root");
    m_pid = TolviTest::StartProcess(arguments, m_folder + "/console.log");
    const std::string socket = m_socket;
    const bool bReady = m_pid > 0
        && TolviTest::WaitUntilReady(
               m_pid,
               [socket] {
                   // The file test is cheap and spares connection attempts before the socket
                   // exists. The file alone does not prove that the server answers, so a
                   // connection has to succeed as well.
                   if (::access(socket.c_str(), F_OK) != 0)
                       return false;
                   MYSQL* pConnection = Connect(socket);
                   if (pConnection == nullptr)
                       return false;
                   mysql_close(pConnection);
                   return true;
               },
               std::chrono::seconds(120));
    if (!bReady) {
        const std::string log = TolviTest::ReadLog(m_folder + "/server.log")
            + TolviTest::ReadLog(m_folder + "/console.log");
        // No destructor runs for an object whose constructor throws, so the process is stopped
        // here.
        TolviTest::StopProcess(m_pid);
        m_pid = -1;
        throw std::runtime_error("mariadbd did not start:\n" + log);
    }
    m_startSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

CMariaDbServer::~CMariaDbServer()
{
    // The process goes first, since it works on files in the folder. The error code overload keeps
    // a failed removal from throwing out of the destructor.
    TolviTest::StopProcess(m_pid, std::chrono::seconds(30));
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

CMariaDbSession::CMariaDbSession(const CMariaDbServer& server, const std::string& database)
    : m_pConnection(Connect(server.Socket()))
{
    if (m_pConnection == nullptr)
        throw std::runtime_error("no connection to the MariaDB server");
    const std::string error =
        Execute("CREATE DATABASE IF NOT EXISTS `" + database + "`; USE `" + database + "`;");
    if (!error.empty())
        throw std::runtime_error(error);
}

CMariaDbSession::~CMariaDbSession()
{
    mysql_close(m_pConnection);
}

std::string CMariaDbSession::Execute(const std::string& sql)
{
    if (mysql_real_query(m_pConnection, sql.c_str(), sql.size()) != 0)
        return mysql_error(m_pConnection);
    std::string error;
    for (;;) {
        if (MYSQL_RES* pResult = mysql_store_result(m_pConnection))
            mysql_free_result(pResult);
        // Gives 0 when another result follows, -1 when none is left and a positive number when the
        // next statement failed. The server stops at the first failure: of three statements with a
        // bad second one, the first has run, the third has not, and the second's message is
        // returned.
        const int next = mysql_next_result(m_pConnection);
        if (next > 0 && error.empty())
            error = mysql_error(m_pConnection);
        if (next != 0)
            break;
    }
    return error;
}

CMariaDbSession::TRows CMariaDbSession::Rows(const std::string& sql)
{
    if (mysql_real_query(m_pConnection, sql.c_str(), sql.size()) != 0)
        throw std::runtime_error(std::string(mysql_error(m_pConnection)) + "\n" + sql);
    TRows rows;
    for (;;) {
        if (MYSQL_RES* pResult = mysql_store_result(m_pConnection)) {
            // Only a statement with a result set clears the rows, so "SELECT 1; SET @a = 2" still
            // gives the 1.
            rows.clear();
            const unsigned int columns = mysql_num_fields(pResult);
            while (MYSQL_ROW row = mysql_fetch_row(pResult)) {
                const unsigned long* pLengths = mysql_fetch_lengths(pResult);
                std::vector<std::string> cells;
                for (unsigned int i = 0; i < columns; ++i)
                    cells.push_back(row[i] != nullptr ? std::string(row[i], pLengths[i])
                                                      : std::string("NULL"));
                rows.push_back(cells);
            }
            mysql_free_result(pResult);
        }
        const int next = mysql_next_result(m_pConnection);
        if (next > 0)
            throw std::runtime_error(std::string(mysql_error(m_pConnection)) + "\n" + sql);
        if (next != 0)
            break;
    }
    return rows;
}

std::string CMariaDbSession::Value(const std::string& sql)
{
    const TRows rows = Rows(sql);
    // A first cell that is NULL gives "NULL"; "none" means that there was no row.
    return rows.empty() || rows[0].empty() ? std::string("none") : rows[0][0];
}

} // namespace MySqlTest
