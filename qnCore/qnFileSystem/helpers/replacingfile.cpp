#include <qnCore/qnFileSystem/helpers/replacingfile.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <set>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/random.h>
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

const char* KindOf(mode_t mode)
{
    if (S_ISDIR(mode))
        return "not a regular file (a folder)";
    if (S_ISFIFO(mode))
        return "not a regular file (a FIFO)";
    if (S_ISSOCK(mode))
        return "not a regular file (a socket)";
    if (S_ISCHR(mode))
        return "not a regular file (a character device)";
    if (S_ISBLK(mode))
        return "not a regular file (a block device)";
    return "not a regular file";
}

std::string FolderOf(const std::string& path)
{
    const std::string::size_type slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? std::string("/") : path.substr(0, slash);
}

std::string HostName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0 || name[0] == 0)
        return "localhost";
    // A name of a folder entry: no "/".
    std::string host(name);
    for (char& c : host) {
        if (c == '/')
            c = '_';
    }
    return host;
}

// Six letters a name nobody else picks; the creation that uses them refuses a taken name.
std::string RandomLetters()
{
    static const char kLetters[] =
        "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    unsigned char bytes[6] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        const unsigned long seed = static_cast<unsigned long>(FileSystemFailure::SteadyClockNow());
        for (std::size_t i = 0; i < sizeof bytes; ++i)
            bytes[i] = static_cast<unsigned char>(seed >> (i * 8));
    }
    std::string letters;
    for (unsigned char byte : bytes)
        letters += kLetters[byte % (sizeof kLetters - 1)];
    return letters;
}

// Once a folder a process: an export that writes a thousand files into one folder reads it once.
bool FirstWriteInto(const std::string& folder)
{
    static std::mutex mutex;
    static std::set<std::string> seen;
    std::lock_guard<std::mutex> lock(mutex);
    return seen.insert(folder).second;
}

} // namespace

CReplacingFile::CReplacingFile(const CFilePath& target) : m_target(target.GetNativePath()) {}

CReplacingFile::CReplacingFile(std::string nativeTarget) : m_target(std::move(nativeTarget)) {}

CReplacingFile::~CReplacingFile() { Discard(); }

std::string CReplacingFile::PartialPrefix()
{
    return ".tolvi-" + HostName() + "-" + std::to_string(static_cast<long>(::getpid())) + "-";
}

int CReplacingFile::RemoveAbandoned(const std::string& folder)
{
    const std::string head = ".tolvi-" + HostName() + "-";
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return 0;
    std::vector<std::string> gone;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string name = entry->d_name;
        // head, the process id, "-" and six letters.
        if (name.size() < head.size() + 8 || name.compare(0, head.size(), head) != 0 ||
            name[name.size() - 7] != '-')
            continue;
        const std::string digits = name.substr(head.size(), name.size() - 7 - head.size());
        if (digits.empty() || digits.size() > 9 ||
            digits.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const long pid = std::strtol(digits.c_str(), nullptr, 10);
        if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            gone.push_back(name);
    }
    ::closedir(listing);
    int removed = 0;
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0)
        return 0;
    for (const std::string& name : gone) {
        struct stat st;
        // Only a regular file of this user: nothing else carries such a name by accident.
        if (::fstatat(dir, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid() && ::unlinkat(dir, name.c_str(), 0) == 0)
            ++removed;
    }
    ::close(dir);
    return removed;
}

bool CReplacingFile::CanReplace(const std::string& target)
{
    CReplacingFile file(target);
    bool bExists = false;
    struct stat st;
    return file.CheckTarget(bExists, st);
}

std::wstring CReplacingFile::RefusalOf(const std::string& target)
{
    CReplacingFile file(target);
    bool bExists = false;
    struct stat st;
    return file.CheckTarget(bExists, st) ? std::wstring() : file.GetReason();
}

bool CReplacingFile::Fail(int error)
{
    if (m_error == 0)
        m_error = error != 0 ? error : EIO;
    return false;
}

bool CReplacingFile::Refuse(int error, const char* reason)
{
    if (m_error == 0)
        m_refusal = reason;
    return Fail(error);
}

std::wstring CReplacingFile::GetReason() const
{
    if (m_refusal != nullptr)
        return PathEncoding::FromUtf8(m_refusal);
    return m_error != 0 ? FileSystemFailure::ErrnoText(m_error) : std::wstring();
}

bool CReplacingFile::CheckTarget(bool& bExists, struct stat& status)
{
    bExists = false;
    m_real = m_target;
    if (::lstat(m_target.c_str(), &status) != 0) {
        if (errno != ENOENT)
            return Fail(errno);
        struct stat folder;
        if (::stat(FolderOf(m_target).c_str(), &folder) != 0)
            return errno == ENOENT ? Refuse(ENOENT, "the folder does not exist") : Fail(errno);
        if (!S_ISDIR(folder.st_mode))
            return Fail(ENOTDIR);
        // A folder removed while it is still the current one takes no new file.
        return folder.st_nlink == 0 ? Refuse(ENOENT, "the folder does not exist") : true;
    }
    if (S_ISLNK(status.st_mode)) {
        char* resolved = ::realpath(m_target.c_str(), nullptr);
        if (resolved == nullptr)
            return errno == ENOENT ? Refuse(ENOENT, "the link's target does not exist")
                                   : Fail(errno);
        m_real = resolved;
        std::free(resolved);
        if (::stat(m_real.c_str(), &status) != 0)
            return Fail(errno);
    }
    if (!S_ISREG(status.st_mode))
        return Refuse(S_ISDIR(status.st_mode) ? EISDIR : EINVAL, KindOf(status.st_mode));
    bExists = true;
    return true;
}

bool CReplacingFile::Open(const mode_t* mode)
{
    if (m_fd >= 0 || m_error != 0)
        return Fail(EINVAL);
    bool bExists = false;
    struct stat st;
    if (!CheckTarget(bExists, st))
        return false;
    // The umask is read only for a new file: an existing one keeps its own mode.
    if (mode != nullptr)
        m_mode = *mode;
    else if (bExists)
        m_mode = st.st_mode & 07777;
    else
        m_mode = DefaultFileMode();

    m_folder = FolderOf(m_real);
    if (FirstWriteInto(m_folder))
        RemoveAbandoned(m_folder);
    // An unnamed file leaves nothing behind whatever stops the run.
    const int fd = ::open(m_folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        m_fd = fd;
        m_bUnnamed = true;
        return true;
    }
    // Without support the kernel answers EISDIR (it takes the flag for O_DIRECTORY) or the file
    // system EOPNOTSUPP.
    if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
        return Fail(errno);
    return CreateNamed(m_folder);
}

bool CReplacingFile::CreateNamed(const std::string& folder)
{
    // Not derived from the target's name: a legal name of 255 bytes must still get one.
    const std::string path = folder + "/" + PartialPrefix() + "XXXXXX";
    std::vector<char> pattern(path.begin(), path.end());
    pattern.push_back(0);
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd < 0)
        return Fail(errno);
    m_fd = fd;
    m_partial = pattern.data();
    m_slot = CRunTemporaryFolder::AddPartialFile(m_partial.c_str());
    return true;
}

bool CReplacingFile::NameUnnamed()
{
    const std::string descriptor = "/proc/self/fd/" + std::to_string(m_fd);
    for (int attempt = 0; attempt < 100; ++attempt) {
        m_partial = m_folder + "/" + PartialPrefix() + RandomLetters();
        m_slot = CRunTemporaryFolder::AddPartialFile(m_partial.c_str());
        // linkat never replaces a name that exists: a taken one is another try.
        int result = ::linkat(AT_FDCWD, descriptor.c_str(), AT_FDCWD, m_partial.c_str(),
                              AT_SYMLINK_FOLLOW);
        if (result != 0 && errno == ENOENT)
            result = ::linkat(m_fd, "", AT_FDCWD, m_partial.c_str(), AT_EMPTY_PATH);
        if (result == 0)
            return true;
        const int error = errno;
        ForgetPartial();
        if (error != EEXIST)
            return Fail(error);
    }
    return Fail(EEXIST);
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

void CReplacingFile::ForgetPartial()
{
    CRunTemporaryFolder::RemovePartialFile(m_slot);
    m_slot = -1;
    m_partial.clear();
}

bool CReplacingFile::Seal()
{
    if (m_fd < 0)
        return m_sealed ? true : Fail(EBADF);
    int error = m_error;
    if (error == 0 && ::fchmod(m_fd, m_mode) != 0)
        error = errno;
    if (error == 0 && ::fsync(m_fd) != 0)
        error = errno;
    if (error == 0 && m_bUnnamed && !NameUnnamed())
        error = m_error;
    if (::close(m_fd) != 0 && error == 0)
        error = errno;
    m_fd = -1;
    m_bUnnamed = false;
    if (error != 0) {
        Discard();
        return Fail(error);
    }
    m_sealed = true;
    return true;
}

bool CReplacingFile::Commit()
{
    // Filled by name after the seal: what was written there reaches the disk first.
    const bool bFilledByName = m_fd < 0 && m_sealed;
    if (!Seal())
        return false;
    m_sealed = false;
    int error = 0;
    if (bFilledByName) {
        const int fd = ::open(m_partial.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0 || ::fsync(fd) != 0)
            error = errno;
        if (fd >= 0)
            ::close(fd);
        if (error != 0) {
            Discard();
            return Fail(error);
        }
    }
    // What stands at the target now, not what stood there at the start, is replaced.
    struct stat st;
    if (::lstat(m_real.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        Refuse(S_ISDIR(st.st_mode) ? EISDIR : EINVAL, KindOf(st.st_mode));
        error = m_error;
    }
    if (error == 0 && ::rename(m_partial.c_str(), m_real.c_str()) != 0)
        error = errno;
    if (error != 0) {
        Discard();
        return Fail(error);
    }
    ForgetPartial();
    return true;
}

void CReplacingFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    m_bUnnamed = false;
    m_sealed = false;
    if (!m_partial.empty()) {
        ::unlink(m_partial.c_str());
        ForgetPartial();
    }
}

} // namespace Quenta
