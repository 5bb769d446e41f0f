// Shared by the crash-handling tests: a child process per scenario (the handler is installed once
// a process), the argument printer started as the reporter, and dump-folder listings.
#pragma once

#include <testsupport.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace CrashTest {

namespace fs = std::filesystem;

// Runs body in a forked child and answers its wait status; a child that hangs is killed.
inline int RunInChild(const std::function<int()>& body, int nTimeoutSeconds = 20)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = 100;
        try {
            code = body();
        } catch (...) {
            code = 101;
        }
        ::_exit(code);
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(nTimeoutSeconds);
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return status;
}

inline std::string PrintArgsProgram()
{
    return (fs::read_symlink("/proc/self/exe").parent_path() / "tolvi_test_printargs").string();
}

// A fresh folder below the test's private HOME.
inline fs::path FreshFolder(const std::string& name)
{
    const fs::path folder = fs::path(TolviTest::TempHome()) / "crash-tests" / name;
    fs::remove_all(folder);
    fs::create_directories(folder.parent_path());
    return folder;
}

inline std::vector<std::string> DumpFiles(const fs::path& folder)
{
    std::vector<std::string> names;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 40 && name.compare(36, 4, ".dmp") == 0)
            names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

inline std::vector<std::string> ReadLines(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    std::string line;
    while (std::getline(in, line))
        lines.push_back(line);
    return lines;
}

// Waits a little for a file that a detached process writes.
inline bool WaitForFile(const fs::path& file, int nMilliseconds)
{
    for (int waited = 0; waited < nMilliseconds; waited += 10) {
        if (fs::exists(file))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return fs::exists(file);
}

} // namespace CrashTest
