#include "http2server.h"

#include "testsupport.h"

#include <support/serverprocess.h>
#include <support/testfiles.h>

#include <cstdlib>
#include <stdexcept>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TolviTest {

namespace {

// A port that was free a moment ago on 127.0.0.1.
int FreePort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0) {
        if (fd >= 0)
            ::close(fd);
        throw std::runtime_error("no free loopback port");
    }
    socklen_t length = sizeof(address);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(fd);
    return ntohs(address.sin_port);
}

bool Accepts(int port)
{
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    const bool bConnected =
        ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) == 0;
    ::close(fd);
    return bConnected;
}

} // namespace

const char* CHttp2Server::Program()
{
    return "nghttpd";
}

bool CHttp2Server::IsAvailable()
{
    return !FindProgram(Program()).empty();
}

CHttp2Server::CHttp2Server()
{
    std::string pattern = TempHome() + "/h2-XXXXXX";
    if (::mkdtemp(&pattern[0]) == nullptr)
        throw std::runtime_error("no folder for the HTTP/2 server");
    m_folder = pattern;
    ::mkdir((m_folder + "/htdocs").c_str(), 0700);
    const std::string certificates = DataDir() + "/network/";
    // A port taken between the probe and the start makes the server fail; one more try then.
    for (int attempt = 0; attempt < 3 && m_pid < 0; ++attempt) {
        m_nPort = FreePort();
        const pid_t pid = StartProcess({FindProgram(Program()), "-a", "127.0.0.1", "-d",
                                        m_folder + "/htdocs", std::to_string(m_nPort),
                                        certificates + "server.key", certificates + "server.pem"},
                                       m_folder + "/server.log");
        if (pid < 0)
            break;
        const int port = m_nPort;
        if (WaitUntilReady(pid, [port] { return Accepts(port); }, std::chrono::seconds(10)))
            m_pid = pid;
        else
            StopProcess(pid);
    }
    if (m_pid < 0)
        throw std::runtime_error("nghttpd did not start: " + ReadLog(m_folder + "/server.log"));
}

CHttp2Server::~CHttp2Server()
{
    StopProcess(m_pid);
}

void CHttp2Server::Serve(const std::string& path, const std::string& bytes)
{
    WriteFile(m_folder + "/htdocs" + path, bytes);
}

std::string CHttp2Server::BaseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(m_nPort);
}

} // namespace TolviTest
