/*
 * Runs an nghttpd process on a loopback port, from which tests fetch files over HTTPS. The
 * constructor makes a folder, picks a port, starts the server with that folder's htdocs as its
 * root and returns once that very process listens there. Serve then puts files below htdocs, and
 * BaseUrl gives the address to put before their paths. The destructor stops the process.
 */
#include "http2server.h"

#include "testsupport.h"

#include <support/serverprocess.h>
#include <support/testfiles.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <arpa/inet.h>
#include <dirent.h>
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
    // The port in the address is still 0, which makes the kernel choose an unused one; getsockname
    // then tells which.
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

// Whether the process itself listens on the port of 127.0.0.1: a port the probe found free may
// be taken by another test's server in the meantime, which would then answer in its stead.
bool ListensOn(pid_t pid, int port)
{
    char local[16];
    std::snprintf(local, sizeof(local), "0100007F:%04X", static_cast<unsigned>(port));
    std::set<std::string> sockets;
    std::ifstream table("/proc/net/tcp");
    std::string line;
    // The first line holds the column headings.
    std::getline(table, line);
    while (std::getline(table, line)) {
        std::istringstream fields(line);
        std::string slot, address, remote, state, queues, timer, retransmits, uid, timeout, inode;
        fields >> slot >> address >> remote >> state >> queues >> timer >> retransmits >> uid >>
            timeout >> inode;
        // State 0A is LISTEN, so mere connections with this local address don't count. The inode
        // is put in the form that the links in /proc/<pid>/fd show, "socket:[12345]".
        if (address == local && state == "0A")
            sockets.insert("socket:[" + inode + "]");
    }
    if (sockets.empty())
        return false;
    const std::string folder = "/proc/" + std::to_string(pid) + "/fd";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr)
        return false;
    bool bOwned = false;
    while (const dirent* entry = ::readdir(dir)) {
        char target[64];
        const ssize_t length =
            ::readlink((folder + "/" + entry->d_name).c_str(), target, sizeof(target) - 1);
        // readlink ends its result with no null, hence the explicit length; for "." and "..",
        // which are no links, it gives -1.
        if (length > 0 && sockets.count(std::string(target, static_cast<size_t>(length))) != 0) {
            bOwned = true;
            break;
        }
    }
    ::closedir(dir);
    return bOwned;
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
    // mkdtemp writes the name it chose over the X's, so the pattern holds the real path
    // afterwards.
    if (::mkdtemp(&pattern[0]) == nullptr)
        throw std::runtime_error("no folder for the HTTP/2 server");
    m_folder = pattern;
    ::mkdir((m_folder + "/htdocs").c_str(), 0700);
    const std::string certificates = DataDir() + "/network/";
    // A port taken between the probe and the start makes the server fail, or another server
    // answer on it: one more try then.
    for (int attempt = 0; attempt < 3 && m_pid < 0; ++attempt) {
        m_nPort = FreePort();
        const pid_t pid = StartProcess({FindProgram(Program()), "-a", "127.0.0.1", "-d",
                                        m_folder + "/htdocs", std::to_string(m_nPort),
                                        certificates + "server.key", certificates + "server.pem"},
                                       m_folder + "/server.log");
        // A process that could not be started at all is no matter of the port, so no other one is
        // tried.
        if (pid < 0)
            break;
        const int port = m_nPort;
        // Accepts goes first, so /proc is searched only once something answers on the port.
        if (WaitUntilReady(pid, [pid, port] { return Accepts(port) && ListensOn(pid, port); },
                           std::chrono::seconds(10)))
            m_pid = pid;
        else
            StopProcess(pid);
    }
    // The destructor does not run after this throw; the loop has already stopped each process that
    // did not become ready.
    if (m_pid < 0)
        throw std::runtime_error("nghttpd did not start: " + ReadLog(m_folder + "/server.log"));
}

CHttp2Server::~CHttp2Server()
{
    StopProcess(m_pid);
}

void CHttp2Server::Serve(const std::string& path, const std::string& bytes)
{
    // The path needs its leading slash: "/a.txt" becomes htdocs/a.txt and is fetched as BaseUrl()
    // + "/a.txt".
    WriteFile(m_folder + "/htdocs" + path, bytes);
}

std::string CHttp2Server::BaseUrl() const
{
    return "https://127.0.0.1:" + std::to_string(m_nPort);
}

} // namespace TolviTest
