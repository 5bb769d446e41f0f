// Files of the kinds a regular file is not, made in a test's own folder: never on /dev.
#pragma once

#include <cstring>
#include <string>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

namespace TolviTest
{

// A character device node with the numbers of the null device; only root may make one. Answers
// why not, empty when made.
inline std::string MakeDeviceNode(const std::string& path)
{
    if (::geteuid() != 0)
        return "only root can make a device node";
    if (::mknod(path.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0)
        return std::string("mknod failed: ") + std::strerror(errno);
    return std::string();
}

// A bound local socket that stays as a name in the folder; answers whether it was made.
inline bool MakeSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool bBound =
        ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return bBound;
}

} // namespace TolviTest
