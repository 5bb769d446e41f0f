#include <qnCore/qnFileSystem/helpers/replacingfile.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Quenta {

namespace {

mode_t DefaultFileMode()
{
    // umask() cannot be read without changing it; /proc tells it without a race.
    mode_t mask = 022;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.compare(0, 6, "Umask:") == 0) {
            mask = static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8));
            break;
        }
    }
    return 0666 & ~mask;
}

} // namespace

CReplacingFile::CReplacingFile(const CFilePath& target) : m_target(target.GetNativePath()) {}

CReplacingFile::CReplacingFile(std::string nativeTarget) : m_target(std::move(nativeTarget)) {}

CReplacingFile::~CReplacingFile() { Discard(); }

bool CReplacingFile::Fail(int error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    return false;
}

bool CReplacingFile::Open(const mode_t* mode)
{
    if (m_fd >= 0 || m_error != 0)
        return Fail(EINVAL);
    m_real = m_target;
    struct stat st;
    if (::lstat(m_target.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char* resolved = ::realpath(m_target.c_str(), nullptr);
        if (resolved != nullptr) {
            m_real = resolved;
            std::free(resolved);
        }
    }
    // The umask is read only for a new file: an existing one keeps its own mode.
    if (mode != nullptr)
        m_mode = *mode;
    else if (::stat(m_real.c_str(), &st) == 0 && S_ISREG(st.st_mode))
        m_mode = st.st_mode & 07777;
    else
        m_mode = DefaultFileMode();

    std::string::size_type slash = m_real.rfind('/');
    std::string folder = slash == std::string::npos ? std::string(".") : m_real.substr(0, slash);
    if (folder.empty())
        folder = "/";
    // Not derived from the target's name: a legal name of 255 bytes must still get one.
    std::vector<char> pattern(folder.begin(), folder.end());
    const std::string tail = "/.tolvi-XXXXXX";
    pattern.insert(pattern.end(), tail.begin(), tail.end());
    pattern.push_back(0);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    m_fd = fd;
    m_partial = pattern.data();
    return true;
}

bool CReplacingFile::Write(const char* data, std::size_t size)
{
    if (m_fd < 0)
        return Fail(EBADF);
    while (size > 0) {
        const ssize_t written = ::write(m_fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return Fail(errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

bool CReplacingFile::Commit()
{
    if (m_fd < 0)
        return Fail(EBADF);
    int error = m_error;
    if (error == 0 && ::fchmod(m_fd, m_mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(m_fd) != 0)
        error = errno;
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    if (error == 0 && ::rename(m_partial.c_str(), m_real.c_str()) != 0)
        error = errno;
    if (error != 0) {
        ::unlink(m_partial.c_str());
        m_partial.clear();
        return Fail(error);
    }
    m_partial.clear();
    return true;
}

void CReplacingFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_partial.empty()) {
        ::unlink(m_partial.c_str());
        m_partial.clear();
    }
}

} // namespace Quenta
