#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>

#include <qnCore/qnFileSystem/filePath/pathencoding.h>
#include <qnCore/qnFileSystem/helpers/filesystemfailure.h>

#include <boost/filesystem.hpp>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace Quenta {

namespace {

namespace fs = boost::filesystem;

// Read by the signal handlers: fixed storage, set once before the handlers are installed.
char g_folder[PATH_MAX];
// Where the folder moves while it is removed; the name keeps the prefix, so a later start
// removes what an interrupted removal left.
char g_goneFolder[PATH_MAX];
std::atomic<bool> g_bActive{false};
std::mutex g_mutex;
CFilePath* g_pFolder = nullptr;
// The system's folder and the errno of a start that made no folder there.
std::string g_systemFolder;
int g_startError = 0;
std::atomic<bool> g_bFailureReported{false};

constexpr int kMaxDepth = 64;

// The partial files of replacing writes in progress. A slot is free (0), being filled (1) or
// holds a path (2); a handler reads only the held ones.
constexpr int kPartialSlots = 32;
char g_partial[kPartialSlots][PATH_MAX];
std::atomic<int> g_partialState[kPartialSlots];
std::atomic<bool> g_bPartialHandlers{false};
constexpr const char* kGoneSuffix = ".gone";

struct stLinuxDirent
{
    unsigned long long d_ino;
    long long d_off;
    unsigned short d_reclen;
    unsigned char d_type;
    char d_name[1];
};

// Only calls a signal handler may make: no allocation, no stdio, no locks.
void RemoveContentsAt(int folder, int depth)
{
    alignas(8) char buffer[2048];
    for (int pass = 0; pass < 1000; ++pass) {
        bool bFound = false;
        ::lseek(folder, 0, SEEK_SET);
        for (;;) {
            const long got = ::syscall(SYS_getdents64, folder, buffer, sizeof buffer);
            if (got <= 0)
                break;
            for (long offset = 0; offset < got;) {
                const auto* entry = reinterpret_cast<const stLinuxDirent*>(buffer + offset);
                offset += entry->d_reclen;
                const char* name = entry->d_name;
                if (name[0] == '.' && (name[1] == 0 || (name[1] == '.' && name[2] == 0)))
                    continue;
                bFound = true;
                bool bFolder = entry->d_type == DT_DIR;
                if (entry->d_type == DT_UNKNOWN) {
                    struct stat st;
                    bFolder = ::fstatat(folder, name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISDIR(st.st_mode);
                }
                if (bFolder && depth < kMaxDepth) {
                    const int inner =
                        ::openat(folder, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
                    if (inner >= 0) {
                        RemoveContentsAt(inner, depth + 1);
                        ::close(inner);
                    }
                    ::unlinkat(folder, name, AT_REMOVEDIR);
                } else {
                    ::unlinkat(folder, name, 0);
                }
            }
        }
        if (!bFound)
            return;
    }
}

void RemoveFolderSafely()
{
    if (!g_bActive.exchange(false))
        return;
    // The run's other threads go on while a stop signal is handled and make their files by the
    // folder's path: moved aside first, nothing new can land in it while it is emptied.
    const char* target = ::rename(g_folder, g_goneFolder) == 0 ? g_goneFolder : g_folder;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const int folder = ::open(target, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (folder < 0)
            return;
        RemoveContentsAt(folder, 0);
        ::close(folder);
        if (::rmdir(target) == 0 || errno != ENOTEMPTY)
            return;
    }
}

void RemovePartialFiles()
{
    for (int slot = 0; slot < kPartialSlots; ++slot) {
        int held = 2;
        if (g_partialState[slot].compare_exchange_strong(held, 1)) {
            ::unlink(g_partial[slot]);
            g_partialState[slot] = 0;
        }
    }
}

void OnStopSignal(int signal)
{
    const int saved = errno;
    RemovePartialFiles();
    RemoveFolderSafely();
    // Ended by the signal as the run would have been: the parent sees why.
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_handler = SIG_DFL;
    ::sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    errno = saved;
    ::raise(signal);
}

void OnExit()
{
    RemovePartialFiles();
    RemoveFolderSafely();
}

void InstallHandlers()
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        struct sigaction previous;
        if (::sigaction(signal, nullptr, &previous) != 0)
            continue;
        // A signal ignored by whoever started the run stays ignored.
        if (previous.sa_handler == SIG_IGN)
            continue;
        struct sigaction action;
        std::memset(&action, 0, sizeof action);
        action.sa_handler = OnStopSignal;
        ::sigemptyset(&action.sa_mask);
        for (int blocked : {SIGTERM, SIGINT, SIGHUP})
            ::sigaddset(&action.sa_mask, blocked);
        ::sigaction(signal, &action, nullptr);
    }
}

std::string ProcessStartTime(long pid)
{
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    // The command may hold blanks and parentheses: the fields count from the last ")".
    const std::string::size_type close = text.rfind(')');
    if (close == std::string::npos)
        return std::string();
    std::istringstream fields(text.substr(close + 1));
    std::string field;
    // State is field 3; the start time is field 22.
    for (int index = 3; index <= 22 && (fields >> field); ++index) {
        if (index == 22)
            return field;
    }
    return std::string();
}

bool IsRunGone(const std::string& mark)
{
    std::istringstream fields(mark);
    long pid = 0;
    std::string started;
    if (!(fields >> pid >> started) || pid <= 0)
        return false;
    if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
        return true;
    // The number may have passed on to a later process.
    const std::string now = ProcessStartTime(pid);
    return !now.empty() && now != started;
}

std::wstring FailureLine(const std::string& folder, int error)
{
    return L"Can't use the temporary folder [" + PathEncoding::FromUtf8(folder) +
           L"]: " + FileSystemFailure::ErrnoText(error);
}

} // namespace

std::string CRunTemporaryFolder::GetSystemFolder()
{
    // The variables the file-system library reads, in its order.
    for (const char* name : {"TMPDIR", "TMP", "TEMP", "TEMPDIR"}) {
        const char* value = std::getenv(name);
        if (value != nullptr && *value != 0)
            return value;
    }
    return "/tmp";
}

std::wstring CRunTemporaryFolder::GetStartFailure()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_startError != 0 ? FailureLine(g_systemFolder, g_startError) : std::wstring();
}

bool CRunTemporaryFolder::Holds(const std::string& nativePath)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_pFolder == nullptr)
        return false;
    const std::string folder = g_folder;
    return nativePath.size() > folder.size() && nativePath.compare(0, folder.size(), folder) == 0 &&
           nativePath[folder.size()] == '/';
}

std::wstring CRunTemporaryFolder::ReportFailure(int error)
{
    if (g_bFailureReported.exchange(true))
        return std::wstring();
    std::lock_guard<std::mutex> lock(g_mutex);
    return FailureLine(g_systemFolder, error);
}

std::string CRunTemporaryFolder::MarkOfProcess(long pid)
{
    return std::to_string(pid) + " " + ProcessStartTime(pid) + "\n";
}

int CRunTemporaryFolder::RemoveAbandoned(const CFilePath& base, const wchar_t* prefix)
{
    const std::string head = PathEncoding::ToUtf8(std::wstring(prefix) + L"-run-");
    const std::string folder = base.GetNativePath();
    DIR* listing = ::opendir(folder.c_str());
    if (listing == nullptr)
        return 0;
    std::vector<std::string> candidates;
    while (const dirent* entry = ::readdir(listing)) {
        if (std::strncmp(entry->d_name, head.c_str(), head.size()) == 0)
            candidates.emplace_back(entry->d_name);
    }
    ::closedir(listing);
    int removed = 0;
    for (const std::string& name : candidates) {
        const std::string path = folder + "/" + name;
        struct stat st;
        // Ours: a real folder of this user, private as a start makes it.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            (st.st_mode & 077) != 0)
            continue;
        std::ifstream markFile(path + "/" + MarkFileName());
        std::string mark((std::istreambuf_iterator<char>(markFile)),
                         std::istreambuf_iterator<char>());
        if (!IsRunGone(mark))
            continue;
        boost::system::error_code error;
        // remove_all never follows links: nothing outside the folder goes.
        fs::remove_all(fs::path(path), error);
        if (!error)
            ++removed;
    }
    return removed;
}

CFilePath CRunTemporaryFolder::Start(const wchar_t* prefix)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    if (g_pFolder != nullptr)
        return *g_pFolder;
    g_systemFolder = GetSystemFolder();
    g_startError = 0;
    struct stat system;
    if (::stat(g_systemFolder.c_str(), &system) != 0) {
        g_startError = errno;
        return CFilePath();
    }
    if (!S_ISDIR(system.st_mode)) {
        g_startError = ENOTDIR;
        return CFilePath();
    }
    // Made absolute as the library makes it; the folder's name is what the user gave.
    boost::system::error_code error;
    const fs::path absolute = fs::absolute(fs::path(g_systemFolder), error);
    if (error) {
        g_startError = error.value();
        return CFilePath();
    }
    const CFilePath base(absolute);
    RemoveAbandoned(base, prefix);

    std::string pattern = base.GetNativePath() + "/" +
                          PathEncoding::ToUtf8(std::wstring(prefix) + L"-run-") + "XXXXXX";
    if (pattern.size() + std::strlen(kGoneSuffix) >= sizeof g_goneFolder) {
        g_startError = ENAMETOOLONG;
        return CFilePath();
    }
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back(0);
    // mkdtemp: mode 0700 and a name nobody can guess or take first.
    if (::mkdtemp(buffer.data()) == nullptr) {
        g_startError = errno;
        return CFilePath();
    }
    const std::string created(buffer.data());
    const std::string mark = MarkOfProcess(static_cast<long>(::getpid()));
    const std::string markPath = created + "/" + MarkFileName();
    const int fd = ::open(markPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    int markError = fd < 0 ? errno : 0;
    if (fd >= 0) {
        const ssize_t written = ::write(fd, mark.data(), mark.size());
        if (written != static_cast<ssize_t>(mark.size()))
            markError = written < 0 ? errno : ENOSPC;
        if (::close(fd) != 0 && markError == 0)
            markError = errno;
    }
    if (markError != 0) {
        ::unlink(markPath.c_str());
        ::rmdir(created.c_str());
        g_startError = markError;
        return CFilePath();
    }
    std::memcpy(g_folder, created.c_str(), created.size() + 1);
    std::memcpy(g_goneFolder, created.c_str(), created.size());
    std::memcpy(g_goneFolder + created.size(), kGoneSuffix, std::strlen(kGoneSuffix) + 1);
    g_pFolder = new CFilePath(PathEncoding::FromUtf8(created).c_str());
    g_bActive = true;
    InstallStopHandling();
    return *g_pFolder;
}

void CRunTemporaryFolder::InstallStopHandling()
{
    static std::once_flag once;
    std::call_once(once, [] {
        InstallHandlers();
        std::atexit(&OnExit);
    });
}

int CRunTemporaryFolder::AddPartialFile(const char* nativePath)
{
    const std::size_t size = std::strlen(nativePath);
    if (size >= PATH_MAX)
        return -1;
    if (!g_bPartialHandlers.exchange(true))
        InstallStopHandling();
    for (int slot = 0; slot < kPartialSlots; ++slot) {
        int free = 0;
        if (g_partialState[slot].compare_exchange_strong(free, 1)) {
            std::memcpy(g_partial[slot], nativePath, size + 1);
            g_partialState[slot] = 2;
            return slot;
        }
    }
    return -1;
}

void CRunTemporaryFolder::RemovePartialFile(int slot)
{
    if (slot < 0 || slot >= kPartialSlots)
        return;
    // A handler that holds the slot is removing the file: it frees the slot itself.
    int held = 2;
    g_partialState[slot].compare_exchange_strong(held, 0);
}

void CRunTemporaryFolder::Remove()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    RemoveFolderSafely();
    delete g_pFolder;
    g_pFolder = nullptr;
}

CFilePath CRunTemporaryFolder::GetFolder()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    return g_pFolder != nullptr ? *g_pFolder : CFilePath();
}

} // namespace Quenta
