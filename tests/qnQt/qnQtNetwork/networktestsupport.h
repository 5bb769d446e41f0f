// Shared by the TCP tests: a raw loopback peer on a thread of its own, and trace capture.
#pragma once

#include <support/tracecapture.h>

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace NetworkTest {

// Uses an application object that already exists or creates one on the first call. It is not
// deleted, so it lasts until the process ends.
inline QCoreApplication& App()
{
    // Loopback only: no proxy may stand between the tests and their own servers.
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    setenv("no_proxy", "127.0.0.1,localhost", 1);
    // QCoreApplication keeps referring to argc and argv after its constructor, so these must be
    // static and not locals of one call.
    static int argc = 1;
    static char name[] = "network-test";
    static char* argv[] = {name, nullptr};
    static QCoreApplication* app = QCoreApplication::instance()
                                       ? QCoreApplication::instance()
                                       : new QCoreApplication(argc, argv);
    return *app;
}

using TolviTest::CTraceCapture;

// Steps on by one character after a match, so overlapping matches count: "aa" occurs twice in
// "aaa".
inline int CountOf(const std::string& text, const std::string& part)
{
    int count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

// Accepts one connection on 127.0.0.1 and runs the script on it on a thread of its own.
class CRawPeer
{
public:
    typedef std::function<void(int socket)> TScript;

    explicit CRawPeer(TScript script) : m_script(std::move(script))
    {
        m_listen = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        ::listen(m_listen, 4);
        // The port was left 0, so the system chose one at bind; it is read back here for Port().
        socklen_t length = sizeof(address);
        ::getsockname(m_listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        // Started last, since the thread uses m_listen and m_script. The socket already listens,
        // so a client may connect as soon as the constructor returns.
        m_thread = std::thread([this]() {
            pollfd item{m_listen, POLLIN, 0};
            // The limit lets the destructor's join return even if no client ever connects; the
            // script is then not run.
            if (::poll(&item, 1, 5000) <= 0)
                return;
            const int client = ::accept(m_listen, nullptr, nullptr);
            if (client < 0)
                return;
            // The socket is closed after the script returns, so the script must not close it. An
            // exception leaving the script would end the process.
            m_script(client);
            ::close(client);
        });
    }
    ~CRawPeer()
    {
        // Joined first because the thread still polls and accepts on the listening socket.
        m_thread.join();
        ::close(m_listen);
    }
    int Port() const { return m_port; }

    static void Send(int socket, const std::string& bytes)
    {
        // send may take only part of the bytes, so the loop goes on from what was sent.
        // MSG_NOSIGNAL turns a closed peer into an error return instead of a SIGPIPE that would
        // kill the test process.
        std::size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t n =
                ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return;
            sent += std::size_t(n);
        }
    }
    // Up to count bytes, waiting at most a few seconds.
    static std::string Receive(int socket, std::size_t count)
    {
        std::string data;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (data.size() < count && std::chrono::steady_clock::now() < deadline) {
            pollfd item{socket, POLLIN, 0};
            // Short waits let the loop look at the deadline even when nothing arrives.
            if (::poll(&item, 1, 100) <= 0)
                continue;
            char buffer[65536];
            // Never asks for more than is still missing, so later bytes stay in the socket for the
            // next call.
            const ssize_t n = ::recv(socket, buffer, std::min(sizeof(buffer), count - data.size()), 0);
            if (n <= 0)
                break;
            data.append(buffer, std::size_t(n));
        }
        return data;
    }
    // Waits until the other side closes, at most a few seconds.
    static void WaitForClose(int socket)
    {
        char buffer[256];
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            pollfd item{socket, POLLIN, 0};
            if (::poll(&item, 1, 100) <= 0)
                continue;
            // Bytes that still arrive are dropped; 0 means the other side closed, a negative
            // result an error, and both end the wait.
            if (::recv(socket, buffer, sizeof(buffer), 0) <= 0)
                return;
        }
    }

private:
    TScript m_script;
    int m_listen = -1;
    int m_port = 0;
    std::thread m_thread;
};

} // namespace NetworkTest
