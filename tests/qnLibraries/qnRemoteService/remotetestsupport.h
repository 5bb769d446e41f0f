// Shared by the remote-service tests: a Qt application object, trace capture and a small
// HTTP responder on 127.0.0.1 that runs on a thread of its own.
#pragma once

#include "qnQt/qnQtNetwork/networktestsupport.h"

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace RemoteServiceTest {

// The Qt application object and the trace capture of the TCP tests.
using NetworkTest::App;
using NetworkTest::CTraceCapture;

// A whole HTTP/1.1 reply with the given header lines (each ended by "\r\n") and body.
inline std::string HttpReply(const std::string& headerLines, const std::string& body,
                             const std::string& status = "200 OK")
{
    return "HTTP/1.1 " + status + "\r\n" + headerLines +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
}

// The body of a received HTTP request.
inline std::string RequestBody(const std::string& request)
{
    const std::size_t end = request.find("\r\n\r\n");
    return end == std::string::npos ? std::string() : request.substr(end + 4);
}

// Answers every connection with what the responder makes of the received request; serves at
// most maxConnections, each read and write bounded by a few seconds.
class CLoopbackHttpServer
{
public:
    typedef std::function<std::string(const std::string&)> TResponder;

    explicit CLoopbackHttpServer(TResponder responder, int maxConnections = 8)
        : m_responder(std::move(responder)), m_maxConnections(maxConnections)
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listen, 16);
        socklen_t length = sizeof(address);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_thread = std::thread([this]() { Serve(); });
    }

    ~CLoopbackHttpServer()
    {
        m_bStop = true;
        m_thread.join();
        ::close(m_listen);
    }

    int Port() const { return m_port; }
    int Connections() const { return m_connections; }
    std::vector<std::string> Requests() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_requests;
    }

private:
    void Serve()
    {
        while (!m_bStop && m_connections < m_maxConnections) {
            pollfd item{m_listen, POLLIN, 0};
            if (::poll(&item, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                continue;
            ++m_connections;
            const std::string request = ReadRequest(client);
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_requests.push_back(request);
            }
            const std::string reply = m_responder(request);
            std::size_t sent = 0;
            while (sent < reply.size()) {
                const ssize_t n = ::send(client, reply.data() + sent, reply.size() - sent,
                                         MSG_NOSIGNAL);
                if (n <= 0)
                    break;
                sent += std::size_t(n);
            }
            ::shutdown(client, SHUT_WR);
            char drain[256];
            pollfd wait{client, POLLIN, 0};
            while (::poll(&wait, 1, 200) > 0 && ::recv(client, drain, sizeof(drain), 0) > 0) {
            }
            ::close(client);
        }
    }

    static std::string ReadRequest(int client)
    {
        std::string data;
        std::size_t expected = std::string::npos;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            if (expected != std::string::npos && data.size() >= expected)
                break;
            pollfd item{client, POLLIN, 0};
            if (::poll(&item, 1, 100) <= 0)
                continue;
            char buffer[4096];
            const ssize_t n = ::recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0)
                break;
            data.append(buffer, std::size_t(n));
            const std::size_t end = data.find("\r\n\r\n");
            if (end != std::string::npos && expected == std::string::npos) {
                std::size_t length = 0;
                std::string head = data.substr(0, end);
                for (char& ch : head)
                    ch = char(std::tolower(static_cast<unsigned char>(ch)));
                const std::size_t at = head.find("content-length:");
                if (at != std::string::npos)
                    length = std::strtoul(head.c_str() + at + 15, nullptr, 10);
                expected = end + 4 + length;
            }
        }
        return data;
    }

    TResponder m_responder;
    int m_maxConnections;
    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_connections{0};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    std::thread m_thread;
};

} // namespace RemoteServiceTest
