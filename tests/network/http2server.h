// Debian's HTTP/2 server (nghttpd) on 127.0.0.1 for the network tests: TLS with the test
// certificate of tests/data/network, files served from a private folder, stopped by its
// destructor.
#pragma once

#include <string>

#include <sys/types.h>

namespace TolviTest {

class CHttp2Server
{
public:
    // Whether nghttpd is installed; tests skip without it.
    static bool IsAvailable();
    static const char* Program();

    // Starts the server and waits until it accepts connections; throws when it does not.
    CHttp2Server();
    ~CHttp2Server();
    CHttp2Server(const CHttp2Server&) = delete;
    CHttp2Server& operator=(const CHttp2Server&) = delete;

    // Serves bytes at a path ("/v1/x"); other paths answer 404.
    void Serve(const std::string& path, const std::string& bytes);
    // "https://127.0.0.1:<port>".
    std::string BaseUrl() const;

private:
    std::string m_folder;
    int m_nPort = 0;
    pid_t m_pid = -1;
};

} // namespace TolviTest
