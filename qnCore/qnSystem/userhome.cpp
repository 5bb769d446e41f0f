/*
 * Finds the user's home from HOME or the password database and builds per-user paths on it. Each
 * candidate passes the same filter, so relative, empty and root paths count as missing and the
 * next source is tried.
 */
#include <qnCore/qnSystem/userhome.h>

#include <cstdlib>
#include <vector>

#include <pwd.h>
#include <unistd.h>

namespace Quenta {

namespace {

std::string AbsoluteOrEmpty(const char* value)
{
    return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// The root folder is nobody's home: per-user folders there would be everybody's.
std::string HomeOrEmpty(const char* value)
{
    const std::string home = AbsoluteOrEmpty(value);
    // Text of slashes alone, such as "//", gives npos just as the empty string does.
    return home.find_first_not_of('/') == std::string::npos ? std::string() : home;
}

std::string PasswordDatabaseHome()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf may answer -1 for no fixed limit; 16384 bytes are used then.
    std::vector<char> buffer(static_cast<std::size_t>(size > 0 ? size : 16384));
    struct passwd entry;
    struct passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr)
        return std::string();
    // pw_dir points into the local buffer, so it must be copied before returning.
    return HomeOrEmpty(found->pw_dir);
}

} // namespace

std::string UserHomeFolder()
{
    const std::string home = HomeOrEmpty(std::getenv("HOME"));
    return home.empty() ? PasswordDatabaseHome() : home;
}

bool SettleHomeVariable()
{
    if (!HomeOrEmpty(std::getenv("HOME")).empty())
        return true;
    const std::string home = PasswordDatabaseHome();
    if (home.empty())
        return false;
    return ::setenv("HOME", home.c_str(), 1) == 0;
}

std::string PerUserFolder(const char* variable, const char* belowHome)
{
    const std::string named = AbsoluteOrEmpty(std::getenv(variable));
    if (!named.empty())
        return named;
    const std::string home = UserHomeFolder();
    if (home.empty())
        return std::string();
    return home + "/" + belowHome;
}

} // namespace Quenta
