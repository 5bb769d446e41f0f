// Test entry point: every test process gets the product's locale, offscreen Qt and a private HOME.
#include "testsupport.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>

#include <unistd.h>

namespace {

std::string g_tempHome;
pid_t g_homeOwner = 0;

void RemoveTempHome()
{
    if (!g_tempHome.empty() && getpid() == g_homeOwner) {
        std::error_code ignored;
        std::filesystem::remove_all(g_tempHome, ignored);
        g_tempHome.clear();
    }
}

// A death test of the "threadsafe" style runs the test binary again for its child, which ends
// with _exit: it keeps the home its parent made and removes, rather than leave one of its own.
bool IsDeathTestChild(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i)
        if (std::string(argv[i]).rfind("--gtest_internal_run_death_test", 0) == 0)
            return true;
    return false;
}

void PrepareEnvironment(bool bOwnHome)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    setenv("TZ", "UTC", 1);
    tzset();
    setlocale(LC_ALL, "C.UTF-8");
    setlocale(LC_NUMERIC, "C");
    // Drawn text is measured, and a table's size moves the whole layout: the fonts are those
    // that install-deps.sh installs, whatever else the machine has.
    setenv("FONTCONFIG_FILE", TOLVI_TEST_DATA_DIR "/fonts/fonts.conf", 1);
    // Here rather than in CTest's ENVIRONMENT, of which the discovered tests keep the first
    // variable only: the loopback servers are never reached through a proxy.
    setenv("NO_PROXY", "127.0.0.1,localhost", 1);
    setenv("no_proxy", "127.0.0.1,localhost", 1);

    if (!bOwnHome) {
        // Named for TempHome(), never removed here: g_homeOwner stays unset.
        if (const char* home = std::getenv("HOME"))
            g_tempHome = home;
        return;
    }
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "tolvi-test-home-XXXXXX").string();
    if (char* dir = error ? nullptr : mkdtemp(pattern.data())) {
        g_homeOwner = getpid();
        // Also when a test ends the process with exit(); a forked child leaves it to its parent.
        std::atexit(&RemoveTempHome);
        g_tempHome = dir;
        setenv("HOME", dir, 1);
        setenv("XDG_CONFIG_HOME", (g_tempHome + "/.config").c_str(), 1);
        setenv("XDG_DATA_HOME", (g_tempHome + "/.local/share").c_str(), 1);
        setenv("XDG_CACHE_HOME", (g_tempHome + "/.cache").c_str(), 1);
        // The log folder is read from here first; a real one must never receive test logs.
        setenv("XDG_STATE_HOME", (g_tempHome + "/.local/state").c_str(), 1);
        setenv("XDG_RUNTIME_DIR", dir, 1);
    }
}

} // namespace

namespace TolviTest {

const std::string& TempHome() { return g_tempHome; }

std::string DataDir() { return TOLVI_TEST_DATA_DIR; }

} // namespace TolviTest

int main(int argc, char** argv)
{
    PrepareEnvironment(!IsDeathTestChild(argc, argv));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    RemoveTempHome();
    return result;
}
