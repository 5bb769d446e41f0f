/*
 * Runs a scripted HTTP or HTTPS server inside the test process. The constructor binds and listens
 * before it starts its one thread, so a client may connect as soon as the object exists. That
 * thread takes connections one after another, reads a request into an stHttpExchange, records it
 * under the mutex, asks the handler for raw bytes and writes them back, split or held open
 * according to the markers in them. The handler runs on the server thread, so state it shares with
 * the test needs its own protection.
 */
#include "loopbackhttpserver.h"

#include "testsupport.h"

#include <gtest/gtest.h>

#include <curl/curl.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace TolviTest {

// The hex escape ends at the first character that is no hex digit, so each marker is one byte 1
// and then the word; a word starting with a to f would be swallowed into the escape.
const char* const CLoopbackHttpServer::kStall = "\x01stall";
const char* const CLoopbackHttpServer::kPause = "\x01pause";

namespace {

// libcurl's process-wide start, once before any test runs, as the program's entry does it.
class CCurlEnvironment : public ::testing::Environment
{
public:
    void SetUp() override { curl_global_init(CURL_GLOBAL_DEFAULT); }
    void TearDown() override { curl_global_cleanup(); }
};

::testing::Environment* const g_pCurlEnvironment =
    ::testing::AddGlobalTestEnvironment(new CCurlEnvironment);

} // namespace

namespace {

// Every wait of the server ends after this.
const int kWaitMs = 5000;

// Returns a bound socket that the caller must close. It does not listen: the server does that
// itself, and CRefusingPort depends on its absence.
int BindLoopback(int& port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        throw std::runtime_error("socket failed");
    const int one = 1;
    ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof(one));
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    address.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        ::close(fd);
        throw std::runtime_error("bind failed");
    }
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return fd;
}

// A timeout and a poll error both give false. A closed connection counts as readable, so the read
// that follows must tell data from the end of the stream.
bool WaitReadable(int fd, int ms)
{
    pollfd p{fd, POLLIN, 0};
    return ::poll(&p, 1, ms) > 0;
}

// Plain or TLS reads and writes on one connection.
struct stChannel
{
    int fd;
    SSL* ssl;

    long Read(char* buffer, std::size_t size)
    {
        if (ssl != nullptr) {
            // Decrypted bytes may already wait inside the SSL object while the socket is empty;
            // polling first would then sit out the full 5 s.
            if (SSL_pending(ssl) == 0 && !WaitReadable(fd, kWaitMs))
                return -1;
            return SSL_read(ssl, buffer, static_cast<int>(size));
        }
        if (!WaitReadable(fd, kWaitMs))
            return -1;
        return ::recv(fd, buffer, size, 0);
    }
    void Write(const std::string& bytes)
    {
        std::size_t done = 0;
        while (done < bytes.size()) {
            const long n = ssl != nullptr
                ? SSL_write(ssl, bytes.data() + done, static_cast<int>(bytes.size() - done))
                : ::send(fd, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
            // A client that has left ends the write quietly; MSG_NOSIGNAL makes the plain send
            // report this as an error instead of raising SIGPIPE.
            if (n <= 0)
                return;
            done += std::size_t(n);
        }
    }
};

std::string Lower(std::string text)
{
    // std::tolower needs a value in the range of unsigned char, so the parameter type keeps
    // negative chars away from it.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// Gives false when the client leaves, a wait runs out or the head passes 1 MiB without its blank
// line; such a request is neither recorded nor answered.
bool ReadRequest(stChannel& channel, stHttpExchange& exchange)
{
    std::string data;
    char buffer[16384];
    std::size_t headerEnd = std::string::npos;
    while ((headerEnd = data.find("\r\n\r\n")) == std::string::npos) {
        const long n = channel.Read(buffer, sizeof(buffer));
        if (n <= 0 || data.size() > (1u << 20))
            return false;
        data.append(buffer, std::size_t(n));
    }
    const std::string head = data.substr(0, headerEnd);
    std::size_t start = 0;
    bool bFirst = true;
    while (start <= head.size()) {
        std::size_t end = head.find("\r\n", start);
        if (end == std::string::npos)
            end = head.size();
        const std::string line = head.substr(start, end - start);
        if (bFirst) {
            const std::size_t a = line.find(' ');
            const std::size_t b = line.find(' ', a + 1);
            exchange.method = line.substr(0, a);
            // For "GET /a HTTP/1.1" a is 3 and b is 6, so the target is the 2 characters from
            // index 4, "/a".
            exchange.target = line.substr(a + 1, b - a - 1);
            bFirst = false;
        } else if (!line.empty()) {
            exchange.headerLines.push_back(line);
            const std::size_t colon = line.find(':');
            std::string value = colon == std::string::npos ? "" : line.substr(colon + 1);
            value.erase(0, value.find_first_not_of(' '));
            // A repeated name keeps its last value here, while headerLines keeps both lines.
            exchange.headers[Lower(line.substr(0, colon))] = value;
        }
        start = end + 2;
    }
    std::size_t length = 0;
    const auto found = exchange.headers.find("content-length");
    if (found != exchange.headers.end())
        length = std::size_t(std::strtoul(found->second.c_str(), nullptr, 10));
    // The last read may have brought the start of the body along with the head.
    exchange.body = data.substr(headerEnd + 4);
    while (exchange.body.size() < length) {
        const long n = channel.Read(buffer, sizeof(buffer));
        if (n <= 0)
            return false;
        exchange.body.append(buffer, std::size_t(n));
    }
    // Without Content-Length the length is 0 and the body becomes empty; bytes past the announced
    // length are dropped.
    exchange.body.resize(std::min(exchange.body.size(), length));
    return true;
}

} // namespace

CLoopbackHttpServer::CLoopbackHttpServer(THandler handler, int nMaxConnections, bool bTls)
    : m_handler(std::move(handler)), m_nMaxConnections(nMaxConnections), m_bTls(bTls)
{
    if (m_bTls) {
        SSL_CTX* context = SSL_CTX_new(TLS_server_method());
        const std::string folder = DataDir() + "/network/";
        if (context == nullptr
            || SSL_CTX_use_certificate_chain_file(context, (folder + "server.pem").c_str()) != 1
            || SSL_CTX_use_PrivateKey_file(context, (folder + "server.key").c_str(),
                                           SSL_FILETYPE_PEM)
                != 1)
            throw std::runtime_error("test certificate does not load");
        m_pSslContext = context;
    }
    m_listenFd = BindLoopback(m_nPort);
    ::listen(m_listenFd, 16);
    // Started last, because Run uses the socket and the TLS context without a lock.
    m_thread = std::thread([this] { Run(); });
}

CLoopbackHttpServer::~CLoopbackHttpServer()
{
    // The join must come between setting the flag and releasing the socket and context, which the
    // thread uses until it ends.
    m_bStop = true;
    if (m_thread.joinable())
        m_thread.join();
    if (m_listenFd >= 0)
        ::close(m_listenFd);
    if (m_pSslContext != nullptr)
        SSL_CTX_free(static_cast<SSL_CTX*>(m_pSslContext));
}

std::string CLoopbackHttpServer::BaseUrl() const
{
    return std::string(m_bTls ? "https" : "http") + "://127.0.0.1:" + std::to_string(m_nPort);
}

std::vector<stHttpExchange> CLoopbackHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

// Each line in extraHeaders must bring its own CR LF, since the blank line is added right behind
// it.
std::string CLoopbackHttpServer::Response(const std::string& status, const std::string& body,
                                          const std::string& contentType,
                                          const std::string& extraHeaders)
{
    return "HTTP/1.1 " + status + "\r\nContent-Type: " + contentType
        + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n"
        + extraHeaders + "\r\n" + body;
}

std::string CLoopbackHttpServer::TestCaFile()
{
    return DataDir() + "/network/testca.pem";
}

void CLoopbackHttpServer::Run()
{
    while (!m_bStop) {
        // The short wait lets the loop notice m_bStop while no client connects.
        if (!WaitReadable(m_listenFd, 50))
            continue;
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC);
        if (fd < 0)
            continue;
        // Connections turned away count too: with a limit of 1 the second makes the counter 2 and
        // is closed unanswered.
        if (++m_nAccepted > m_nMaxConnections) {
            ::close(fd);
            continue;
        }
        Serve(fd);
        ::close(fd);
    }
}

void CLoopbackHttpServer::Serve(int fd)
{
    stChannel channel{fd, nullptr};
    if (m_bTls) {
        channel.ssl = SSL_new(static_cast<SSL_CTX*>(m_pSslContext));
        SSL_set_fd(channel.ssl, fd);
        // SSL_accept reads the socket without going through WaitReadable, so a receive timeout of
        // 5000 / 1000 = 5 s caps it.
        timeval timeout{kWaitMs / 1000, 0};
        ::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof(timeout));
        if (SSL_accept(channel.ssl) != 1) {
            ERR_clear_error();
            SSL_free(channel.ssl);
            return;
        }
    }
    stHttpExchange exchange;
    if (ReadRequest(channel, exchange)) {
        {
            // Recorded before the answer goes out, so a client holding its answer finds the
            // request in Requests(). The lock is gone before the handler runs, which may therefore
            // call Requests() itself.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_requests.push_back(exchange);
        }
        std::string answer = m_handler(exchange);
        const std::string stall(kStall);
        const bool bStall = answer.size() >= stall.size()
            && answer.compare(answer.size() - stall.size(), stall.size(), stall) == 0;
        if (bStall) {
            answer.resize(answer.size() - stall.size());
            channel.Write(answer);
            // Hold the connection until the client gives up or the server stops.
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            char byte;
            while (!m_bStop && std::chrono::steady_clock::now() < until) {
                // MSG_PEEK leaves the data in place; a result of 0 means that the client closed
                // its side.
                if (WaitReadable(fd, 50) && ::recv(fd, &byte, 1, MSG_PEEK) <= 0)
                    break;
            }
        } else {
            // Pieces with a pause between them.
            const std::string pause(kPause);
            std::size_t start = 0;
            for (;;) {
                // For "A", kPause, "B" the marker is found at 1: "A" is sent, start becomes 1 + 6
                // = 7, and the next round sends "B" and leaves.
                const std::size_t at = answer.find(pause, start);
                channel.Write(answer.substr(start, at == std::string::npos ? std::string::npos
                                                                          : at - start));
                if (at == std::string::npos)
                    break;
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                start = at + pause.size();
            }
        }
    }
    if (channel.ssl != nullptr) {
        SSL_shutdown(channel.ssl);
        SSL_free(channel.ssl);
    }
}

CRefusingPort::CRefusingPort()
{
    m_fd = BindLoopback(m_nPort);
}

CRefusingPort::~CRefusingPort()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

} // namespace TolviTest
