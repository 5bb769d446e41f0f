/*
 * Exercises the temporary folder that a process keeps for its run: removal of folders left by
 * ended processes, of the current one at exit or on a stop signal, and the temporary files made
 * inside it. The fixture gives each test an empty directory to work in. Tests that start a run's
 * folder do so in a forked child, because changing TMPDIR, starting the folder and ending the
 * process must not touch the test process. The child reports a failed check through a distinct
 * _exit code, which the parent reads from the wait status.
 */
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/runtemporaryfolder.h>
#include <qnCore/qnFileSystem/helpers/temporaryfile.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using Quenta::CRunTemporaryFolder;

namespace
{

namespace fs = std::filesystem;

class RunTemporaryFolder : public testing::Test
{
protected:
    RunTemporaryFolder()
        : base(fs::path(TolviTest::TempHome()) /
               (std::string("runtmp-") + testing::UnitTest::GetInstance()->current_test_info()->name()))
    {
        // Clears what an interrupted earlier run may have left; a path that does not exist is no
        // error here.
        fs::remove_all(base);
        fs::create_directories(base);
    }
    ~RunTemporaryFolder() override
    {
        // The error_code overload keeps a failed removal from throwing out of the destructor,
        // which would end the whole test program.
        std::error_code ignored;
        fs::remove_all(base, ignored);
    }

    // Builds a candidate with a nested file, so that only a recursive removal can delete it. An
    // empty mark leaves the mark file out. The mode is set last and replaces the old one, so the
    // umask has no say in it.
    fs::path Folder(const std::string& name, const std::string& mark, fs::perms mode = fs::perms::owner_all)
    {
        const fs::path folder = base / name;
        fs::create_directories(folder / "inner");
        std::ofstream(folder / "inner" / "file.xml") << "<a/>";
        if (!mark.empty())
            std::ofstream(folder / CRunTemporaryFolder::MarkFileName()) << mark;
        fs::permissions(folder, mode, fs::perm_options::replace);
        return folder;
    }

    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(base))
            names.push_back(entry.path().filename().string());
        // Directory iteration has no defined order; sorting lets the result be compared with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

    // A process that has ended: its number names no running process.
    static long GonePid()
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        int status = 0;
        // Until it is waited for, the ended child stays in the process table and its number would
        // still count as existing.
        waitpid(child, &status, 0);
        return static_cast<long>(child);
    }

    fs::path base;
};

} // namespace

// Each kept folder misses just one condition for removal. Of the eight entries made here, only the
// gone and the reused folder meet them all, so 2 are removed and 6 names remain.
TEST_F(RunTemporaryFolder, OnlyOwnPrivateFoldersOfEndedRunsAreRemoved)
{
    const std::string own = CRunTemporaryFolder::MarkOfProcess(static_cast<long>(getpid()));
    Folder("tolvi-run-gone", std::to_string(GonePid()) + " 12345\n");
    // The same number, started at another time: a later process took it over.
    Folder("tolvi-run-reused", std::to_string(getpid()) + " 1\n");
    Folder("tolvi-run-alive", own);
    Folder("tolvi-run-unmarked", "");
    // Mode 0750 instead of 0700: access for the group alone is enough to keep the folder.
    Folder("tolvi-run-shared", std::to_string(GonePid()) + " 1\n", fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec);
    Folder("other-run-gone", std::to_string(GonePid()) + " 1\n");
    // A link under the name is no folder of a run: neither it nor what it names goes.
    const fs::path target = Folder("target", std::to_string(GonePid()) + " 1\n");
    fs::create_directory_symlink(target, base / "tolvi-run-link");

    EXPECT_EQ(2, CRunTemporaryFolder::RemoveAbandoned(Quenta::CFilePath(String::ConvertToWide(base.string().c_str())), L"tolvi"));
    EXPECT_EQ((std::vector<std::string>{"other-run-gone", "target", "tolvi-run-alive", "tolvi-run-link",
                                        "tolvi-run-shared", "tolvi-run-unmarked"}),
              Names());
    // Names() shows top-level entries only, so the nested file is what proves that nothing was
    // deleted through the link.
    EXPECT_TRUE(fs::exists(target / "inner" / "file.xml"));
}

namespace
{

// In a child with its own system temporary folder: starts the run's folder, fills it through the
// file layer as a run does, then ends as told; busy threads go on making files meanwhile, as the
// import's do. Answers the child's wait status.
int RunChild(const fs::path& system, int signal, int busyThreads = 0)
{
    const pid_t child = fork();
    if (child == 0) {
        // Set before Start, so that the run's folder is made below the directory which the parent
        // inspects afterwards.
        setenv("TMPDIR", system.c_str(), 1);
        const Quenta::CFilePath folder = CRunTemporaryFolder::Start(L"tolvi");
        if (folder.IsEmpty() || !(Quenta::CDirectoryHelper::GetTempDirectory() == folder))
            _exit(3);
        struct stat st;
        if (stat(folder.GetNativePath().c_str(), &st) != 0 || (st.st_mode & 0777) != 0700)
            _exit(4);
        for (int i = 0; i < 20; ++i)
            Quenta::CFileHelper::CreateTemporaryFile(L"part", L"xml");
        fs::create_directories(fs::path(folder.GetNativePath()) / "a" / "b" / "c");
        std::ofstream(fs::path(folder.GetNativePath()) / "a" / "b" / "c" / "deep.txt") << "x";
        // The detached threads hold a reference to this local. It stays valid because the child
        // never leaves this block: it ends in raise or exit, and neither unwinds the stack.
        std::atomic<int> made{0};
        for (int i = 0; i < busyThreads; ++i) {
            std::thread([&made] {
                try {
                    for (;;) {
                        Quenta::CFileHelper::CreateTemporaryFile(L"busy", L"xml");
                        ++made;
                    }
                } catch (...) {
                    // The folder went: nothing more to make.
                }
            }).detach();
        }
        // With 4 threads this waits for 200 files, so the end comes while they are busy; with 0
        // threads the condition is false at once.
        while (made < 50 * busyThreads)
            std::this_thread::yield();
        // Should the signal not end the process, the exit below gives a normal status, which the
        // callers' WIFSIGNALED check rejects.
        if (signal != 0)
            raise(signal);
        // Unlike _exit, exit runs the registered exit handlers and static destructors.
        exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return status;
}

} // namespace

TEST_F(RunTemporaryFolder, TheRunsFolderGoesAtExitAndOnEachStopSignal)
{
    for (int signal : {0, SIGTERM, SIGINT, SIGHUP}) {
        const int status = RunChild(base, signal);
        if (signal == 0) {
            ASSERT_TRUE(WIFEXITED(status)) << status;
            EXPECT_EQ(0, WEXITSTATUS(status));
        } else {
            // Ended by the signal itself, as without the clean-up.
            ASSERT_TRUE(WIFSIGNALED(status)) << signal << ": " << status;
            EXPECT_EQ(signal, WTERMSIG(status));
        }
        // The child has been waited for, so its clean-up is over and anything still listed was
        // left behind.
        EXPECT_TRUE(Names().empty()) << signal << ": " << testing::PrintToString(Names());
    }
}

TEST_F(RunTemporaryFolder, TheRunsFolderGoesWhileOtherThreadsKeepMakingFiles)
{
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // Whether a file appears during the clean-up depends on timing, hence ten rounds for each
        // signal. The rounds share one directory, so a leftover stops the test at once.
        for (int round = 0; round < 10; ++round) {
            const int status = RunChild(base, signal, 4);
            ASSERT_TRUE(WIFSIGNALED(status)) << signal << ": " << status;
            EXPECT_EQ(signal, WTERMSIG(status));
            ASSERT_TRUE(Names().empty()) << signal << " round " << round << ": "
                                         << testing::PrintToString(Names());
        }
    }
}

// A temporary file that is only named: in the run's folder, no file until written, a name that no
// made temporary file has, and gone with its object once written.
TEST_F(RunTemporaryFolder, NamedTemporaryFilesAreMadeByTheirFirstWrite)
{
    const pid_t child = fork();
    if (child == 0) {
        setenv("TMPDIR", base.c_str(), 1);
        const Quenta::CFilePath folder = CRunTemporaryFolder::Start(L"tolvi");
        if (folder.IsEmpty())
            _exit(3);
        // Declared outside the inner block, so the names outlive the three objects, whose
        // destructors must have run before the last check.
        std::vector<std::string> names;
        {
            Quenta::CTemporaryFile made(L"doc", L".xml");
            Quenta::CTemporaryFile named(L"doc", L".xml", Quenta::CTemporaryFile::stNameOnly());
            Quenta::CTemporaryFile other(L"doc", L".xml", Quenta::CTemporaryFile::stNameOnly());
            const fs::path path(named.GetFileName().GetNativePath());
            names = {made.GetFileName().GetNativePath(), path.string(),
                     other.GetFileName().GetNativePath()};
            if (path.parent_path() != fs::path(folder.GetNativePath()))
                _exit(4);
            if (fs::exists(path) || path.extension() != ".xml")
                _exit(5);
            // std::unique finds only neighbouring duplicates, so the names are sorted first.
            std::sort(names.begin(), names.end());
            if (std::unique(names.begin(), names.end()) != names.end())
                _exit(6);
            // A name counts as owned before any file exists under it.
            if (!Quenta::CTemporaryFile::IsOwnedTemporaryFile(named.GetFileName()))
                _exit(7);
            Quenta::CFileHelper::WriteScratchFile(named.GetFileName(), "text", 4);
            struct stat st;
            if (stat(path.c_str(), &st) != 0 || (st.st_mode & 0777) != 0600)
                _exit(8);
        }
        // Covers all three cases: a file made at once, one made by its first write, and a name
        // never written to.
        for (const std::string& name : names) {
            if (fs::exists(name))
                _exit(9);
        }
        exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(0, WEXITSTATUS(status));
}
