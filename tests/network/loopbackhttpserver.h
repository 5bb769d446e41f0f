// A small HTTP(S) server on 127.0.0.1 for the network tests: an ephemeral port, a bounded number
// of connections, one request a connection, every wait capped, stopped by its destructor.
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace TolviTest {

struct stHttpExchange
{
    std::string method;
    std::string target;
    // Header lines as received, without their CR LF, in order.
    std::vector<std::string> headerLines;
    // Names in lower case.
    std::map<std::string, std::string> headers;
    std::string body;
};

class CLoopbackHttpServer
{
public:
    // The handler answers the raw bytes to send back (status line, headers and body). Bytes that
    // end in kStall are sent without it, then the connection stays open until the client leaves
    // or the server stops.
    typedef std::function<std::string(const stHttpExchange&)> THandler;
    static const char* const kStall;
    // Inside an answer: the bytes before it are sent, then 300 ms pass before the rest.
    static const char* const kPause;

    // With bTls the server speaks TLS with the test certificate of tests/data/network
    // (issued by its test CA for 127.0.0.1).
    explicit CLoopbackHttpServer(THandler handler, int nMaxConnections = 16, bool bTls = false);
    ~CLoopbackHttpServer();
    CLoopbackHttpServer(const CLoopbackHttpServer&) = delete;
    CLoopbackHttpServer& operator=(const CLoopbackHttpServer&) = delete;

    int Port() const { return m_nPort; }
    // "http://127.0.0.1:<port>" (https with TLS).
    std::string BaseUrl() const;
    int AcceptedConnections() const { return m_nAccepted.load(); }
    std::vector<stHttpExchange> Requests() const;

    // A complete answer with the given status line part ("200 OK"), headers and body.
    static std::string Response(const std::string& status, const std::string& body,
                                const std::string& contentType = "application/json",
                                const std::string& extraHeaders = std::string());
    static std::string TestCaFile();

private:
    void Run();
    void Serve(int fd);

    THandler m_handler;
    int m_nMaxConnections;
    bool m_bTls;
    int m_listenFd = -1;
    int m_nPort = 0;
    void* m_pSslContext = nullptr;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_nAccepted{0};
    mutable std::mutex m_mutex;
    std::vector<stHttpExchange> m_requests;
    std::thread m_thread;
};

// A port on 127.0.0.1 that refuses connections (bound, never listening) while it lives.
class CRefusingPort
{
public:
    CRefusingPort();
    ~CRefusingPort();
    int Port() const { return m_nPort; }

private:
    int m_fd = -1;
    int m_nPort = 0;
};

} // namespace TolviTest
