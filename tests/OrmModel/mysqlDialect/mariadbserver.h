// A private MariaDB server for the MySQL dialect's tests: a new data folder under the test's
// home, a socket only (no network port), started once for the test executable and stopped at
// its end; and a small client over it.
#pragma once

#include <string>
#include <vector>

#include <sys/types.h>

struct st_mysql;

namespace MySqlTest {

class CMariaDbServer
{
public:
    // The installed server program, or the empty text (the tests then skip).
    static std::string Program();
    // The server of this executable, started on first use; null when it is not installed.
    // Throws when it is installed but does not start.
    static CMariaDbServer* Get();
    // Stops the server started by Get, if any.
    static void StopShared();

    ~CMariaDbServer();
    CMariaDbServer(const CMariaDbServer&) = delete;
    CMariaDbServer& operator=(const CMariaDbServer&) = delete;

    const std::string& Socket() const { return m_socket; }
    // Seconds the start took.
    double StartSeconds() const { return m_startSeconds; }

private:
    CMariaDbServer();

    std::string m_folder;
    std::string m_socket;
    pid_t m_pid = -1;
    double m_startSeconds = 0;
};

// One client connection to the private server, with several statements a text allowed.
class CMariaDbSession
{
public:
    typedef std::vector<std::vector<std::string>> TRows;

    // Connects and makes the database current, creating it first.
    CMariaDbSession(const CMariaDbServer& server, const std::string& database);
    ~CMariaDbSession();
    CMariaDbSession(const CMariaDbSession&) = delete;
    CMariaDbSession& operator=(const CMariaDbSession&) = delete;

    // Runs every statement of the text; the empty text on success, else the server's message
    // for the first statement it refused.
    std::string Execute(const std::string& sql);
    // The rows of the text's last result set, NULL cells as "NULL"; throws with the server's
    // message when it is refused.
    TRows Rows(const std::string& sql);
    // The value of the first cell, or "none".
    std::string Value(const std::string& sql);

private:
    st_mysql* m_pConnection = nullptr;
};

} // namespace MySqlTest
