#include <qnCore/qnSystem/userhome.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <utility>

#include <pwd.h>
#include <unistd.h>

namespace
{

// Sets or unsets variables for one test and puts them back after it.
class CEnvironment
{
public:
    void Set(const char* name, const char* value)
    {
        if (m_saved.count(name) == 0) {
            const char* old = std::getenv(name);
            m_saved[name] = old != nullptr ? std::make_pair(true, std::string(old))
                                           : std::make_pair(false, std::string());
        }
        if (value != nullptr)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~CEnvironment()
    {
        for (const auto& saved : m_saved) {
            if (saved.second.first)
                ::setenv(saved.first.c_str(), saved.second.second.c_str(), 1);
            else
                ::unsetenv(saved.first.c_str());
        }
    }

private:
    std::map<std::string, std::pair<bool, std::string>> m_saved;
};

// What the password database gives this user, as the test sees it from outside.
std::string DatabaseHome()
{
    const passwd* entry = ::getpwuid(::geteuid());
    const std::string home = entry != nullptr && entry->pw_dir != nullptr ? entry->pw_dir : "";
    return home.empty() || home[0] != '/' || home == "/" ? std::string() : home;
}

} // namespace

// A HOME that names no home of its own (unset, empty, relative, the root folder) is replaced by
// the password database's; an absolute XDG variable wins over both, a relative one counts for
// nothing.
TEST(UserHome, PerUserFoldersComeFromAHomeNeverFromTheRootFolder)
{
    CEnvironment environment;
    environment.Set("XDG_STATE_HOME", nullptr);
    const std::string database = DatabaseHome();
    for (const char* home : {static_cast<const char*>(nullptr), "", "relative/home", "/"}) {
        environment.Set("HOME", home);
        const std::string label = home == nullptr ? "(unset)" : home;
        EXPECT_EQ(database, Quenta::UserHomeFolder()) << label;
        EXPECT_EQ(database.empty() ? std::string() : database + "/.local/state",
                  Quenta::PerUserFolder("XDG_STATE_HOME", ".local/state"))
            << label;
    }
    environment.Set("HOME", "/home/someone");
    EXPECT_EQ("/home/someone", Quenta::UserHomeFolder());
    EXPECT_EQ("/home/someone/.local/state", Quenta::PerUserFolder("XDG_STATE_HOME", ".local/state"));
    environment.Set("XDG_STATE_HOME", "state");
    EXPECT_EQ("/home/someone/.local/state", Quenta::PerUserFolder("XDG_STATE_HOME", ".local/state"));
    environment.Set("XDG_STATE_HOME", "/var/state");
    EXPECT_EQ("/var/state", Quenta::PerUserFolder("XDG_STATE_HOME", ".local/state"));
}

TEST(UserHome, AMissingHomeIsTakenFromThePasswordDatabase)
{
    CEnvironment environment;
    environment.Set("HOME", "");
    const std::string database = DatabaseHome();
    EXPECT_EQ(!database.empty(), Quenta::SettleHomeVariable());
    const char* home = std::getenv("HOME");
    EXPECT_EQ(database, home != nullptr ? std::string(home) : std::string());
    // A home of its own stays as it is.
    environment.Set("HOME", "/home/someone");
    EXPECT_TRUE(Quenta::SettleHomeVariable());
    EXPECT_STREQ("/home/someone", std::getenv("HOME"));
}
