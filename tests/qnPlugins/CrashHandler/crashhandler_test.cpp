/*
 * Tests the crash handler by letting real processes crash, overflow their stack, terminate or ask
 * for a dump, and then examining what is left in the dump folder. The handler is a single instance
 * per process, so nearly every scenario runs in a child: checks inside it return distinct numbers,
 * and the parent decodes the wait status and parses the dumps. Where a reporter is expected, a
 * helper program takes its place and writes its arguments to the path in TOLVI_PRINTARGS_OUT. The
 * last test installs the handler in the test process itself and must stay last.
 */
#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include "crashdumpparser.h"
#include "crashtestsupport.h"

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <exception>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <utime.h>

namespace
{

namespace fs = std::filesystem;
using CrashTest::RunInChild;

// Flattens each record to "path|kind", for example "/p/shop.tabula2|3", so that order, path and
// kind are compared in one step.
std::vector<std::string> Recorded()
{
    std::vector<std::string> files;
    for (const Quenta::CrashHandler::stReportFile& file :
         Quenta::CrashHandler::Instance().GetReportFiles())
        files.push_back(String::ConvertToStdString(file.path.GetPath()) + "|" +
                        std::to_string(file.kind));
    return files;
}

Quenta::CFilePath PathOf(const fs::path& path)
{
    return Quenta::CFilePath(String::ConvertToWide(path.string()).c_str());
}

// Stays 0. Being volatile, it has to be read in each call, so the compiler cannot conclude that
// the recursion never ends and treat it as such.
volatile int g_nStopRecursion = 0;

int Recurse(int depth)
{
    // Each call uses at least 2048 bytes, so a stack of 8 MiB is gone within 4096 calls. The
    // volatile block keeps that space from being optimized away.
    volatile char block[2048];
    block[0] = static_cast<char>(depth);
    if (g_nStopRecursion)
        return block[0];
    // Adding to the result after the call returns means it is no tail call, which could be turned
    // into a loop that never uses up the stack.
    return Recurse(depth + 1) + block[0];
}

// The crash is the point: the undefined-behaviour checker must not stop it first.
__attribute__((no_sanitize("undefined"))) void WriteThroughNull()
{
    // The pointer itself is volatile too, so its null value has to be loaded at run time and the
    // write cannot be removed or replaced beforehand.
    volatile int* volatile pTarget = nullptr;
    *pTarget = 1;
}

// True only for a death by exactly this signal. A status of -1, where there is no child to judge,
// is excluded before the macros look at it.
bool KilledBy(int status, int signal)
{
    return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// A child that was killed gives -1, which no exit status can equal, so a crash is never mistaken
// for one of the numbered results.
int ExitCode(int status)
{
    return status != -1 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST(CrashHandler, InstallingTwiceChangesNothing)
{
    const fs::path first = CrashTest::FreshFolder("twice-a");
    const fs::path second = CrashTest::FreshFolder("twice-b");
    const int status = RunInChild([&]() {
        Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
        handler.InitCrashHandler(Quenta::CFilePath(L"/opt/first"), PathOf(first));
        handler.InitCrashHandler(Quenta::CFilePath(L"/opt/second"), PathOf(second));
        if (!handler.IsInstalled())
            return 1;
        if (handler.GetDumpDirectory() != PathOf(first))
            return 2;
        // These are the arguments the reporter would be started with, the program first. They must
        // still show the first call's values.
        const std::vector<std::string> args = handler.GetReporterArguments();
        const std::vector<std::string> expected = {"/opt/first", "-crash-report",
                                                   "-dump-directory", first.string()};
        return args == expected ? 0 : 3;
    });
    EXPECT_EQ(0, ExitCode(status));
    struct stat info;
    ASSERT_EQ(0, ::stat(first.c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);
    // The ignored second call must not even create its folder.
    EXPECT_FALSE(fs::exists(second));
}

TEST(CrashHandler, ReporterArgumentsKeepEachPathWholeAndRefuseControlCharacters)
{
    const fs::path folder = CrashTest::FreshFolder("arguments");
    const int status = RunInChild([&]() {
        Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
        handler.InitCrashHandler(Quenta::CFilePath(L"/opt/tolvi"), PathOf(folder));
        // The quotes and the switch inside this name would break a command line built as one
        // string. It has to remain a single argument.
        handler.AddReportFile(Quenta::CFilePath(L"/p/a\" -dump-directory \"/home"), 3);
        // This path is dropped because of its line break. The file below is missing from the
        // arguments for another reason: among the kinds used here, 3 is passed on and 6 is not.
        handler.AddReportFile(Quenta::CFilePath(L"/p/line\nbreak.tabula2"), 3);
        handler.AddReportFile(Quenta::CFilePath(L"/p/other.txt"), 6);
        handler.SetEmail(L"a@b.org\r\n-dump-directory");
        // A refused address leaves the e-mail empty rather than cut at the line break. The space
        // in the next one is no control character and is accepted.
        if (!handler.GetEmail().IsNullOrEmpty())
            return 1;
        handler.SetEmail(L"x y@example.org");
        const std::vector<std::string> expected = {
            "/opt/tolvi", "-crash-report", "-dump-directory", folder.string(), "-project-files",
            "/p/a\" -dump-directory \"/home", "-email", "x y@example.org"};
        return handler.GetReporterArguments() == expected ? 0 : 2;
    });
    EXPECT_EQ(0, ExitCode(status));
}

TEST(CrashHandler, RequestedDumpWithoutReportWritesOneReadableDumpAndStartsNothing)
{
    const fs::path folder = CrashTest::FreshFolder("requested");
    // Placed beside the dump folder, not in it, so it cannot mix with what the handler writes
    // there. Deleting an old one keeps an earlier run from answering for this one.
    const fs::path argsFile = folder.parent_path() / "requested-args.txt";
    fs::remove(argsFile);
    ::setenv("TOLVI_PRINTARGS_OUT", argsFile.c_str(), 1);
    const int status = RunInChild([&]() {
        Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
        if (handler.WriteMinidump(false))
            return 1;  // not installed yet
        handler.InitCrashHandler(PathOf(CrashTest::PrintArgsProgram()), PathOf(folder));
        return handler.WriteMinidump(false) ? 0 : 2;
    });
    ASSERT_EQ(0, ExitCode(status));
    const std::vector<std::string> dumps = CrashTest::DumpFiles(folder);
    ASSERT_EQ(1u, dumps.size());
    struct stat info;
    ASSERT_EQ(0, ::stat(dumps[0].c_str(), &info));
    // Readable and writable by the owner only, as the dump describes the memory of the process.
    EXPECT_EQ(0600u, info.st_mode & 0777);
    const CrashDumpTest::stParsedDump dump = CrashDumpTest::ParseDump(dumps[0]);
    ASSERT_TRUE(dump.bValid) << dump.error;
    // A requested dump has no signal behind it, hence the 0, but it still carries registers,
    // frames and maps like a crash.
    EXPECT_EQ("requested", dump.Field("kind"));
    EXPECT_EQ("0", dump.Field("signal"));
    EXPECT_FALSE(dump.frames.empty());
    EXPECT_FALSE(dump.maps.empty());
    EXPECT_FALSE(dump.registers.empty());
    // Absence can only be shown by waiting a while; the variable stays set until then, so a
    // reporter started by mistake would have left its arguments.
    EXPECT_FALSE(CrashTest::WaitForFile(argsFile, 300));
    ::unsetenv("TOLVI_PRINTARGS_OUT");
}

TEST(CrashHandler, RequestedDumpWithReportStartsTheReporter)
{
    const fs::path folder = CrashTest::FreshFolder("requested-report");
    const fs::path argsFile = folder.parent_path() / "requested-report-args.txt";
    fs::remove(argsFile);
    ::setenv("TOLVI_PRINTARGS_OUT", argsFile.c_str(), 1);
    const int status = RunInChild([&]() {
        Quenta::CrashHandler::Instance().InitCrashHandler(
            PathOf(CrashTest::PrintArgsProgram()), PathOf(folder));
        // The free function goes through the same installed handler and, unlike
        // WriteMinidump(false), also starts the reporter.
        return Quenta::WriteMinidumpAndReport() ? 0 : 1;
    });
    ::unsetenv("TOLVI_PRINTARGS_OUT");
    ASSERT_EQ(0, ExitCode(status));
    EXPECT_EQ(1u, CrashTest::DumpFiles(folder).size());
    // The child may be gone before the helper has written its arguments, so the file is waited for
    // instead of checked once.
    ASSERT_TRUE(CrashTest::WaitForFile(argsFile, 5000));
    EXPECT_EQ((std::vector<std::string>{"-crash-report", "-dump-directory", folder.string()}),
              CrashTest::ReadLines(argsFile));
}

TEST(CrashHandler, FlaggedExceptionsWriteDumpsUpToTheCapUnflaggedNone)
{
    const fs::path folder = CrashTest::FreshFolder("exceptions");
    const int status = RunInChild([&]() {
        {
            // Before installation the hook is not set.
            Quenta::exception early(true);
        }
        if (!CrashTest::DumpFiles(folder).empty())
            return 1;
        Quenta::CrashHandler::Instance().InitCrashHandler(Quenta::CFilePath(L""), PathOf(folder));
        {
            Quenta::exception quiet(false);
        }
        if (!CrashTest::DumpFiles(folder).empty())
            return 2;
        {
            Quenta::exception loud(true);
            // A copy is no new exception.
            Quenta::exception copy(loud);
        }
        // One file from two objects: only the original's construction counts, so copies made while
        // an exception is passed along do not multiply dumps.
        if (CrashTest::DumpFiles(folder).size() != 1)
            return 3;
        // Together with the one above, seven flagged exceptions occur after installation. The
        // number of dumps becomes the exit status, which must equal the cap.
        for (int i = 0; i < 6; ++i) {
            try {
                QN_THROW(Quenta::exception(true)
                         << Quenta::MakeErrorMessage(L"failure %d", i));
            } catch (const Quenta::exception&) {
            }
        }
        return static_cast<int>(CrashTest::DumpFiles(folder).size());
    });
    EXPECT_EQ(Quenta::CrashHandler::kMaxExceptionDumps, ExitCode(status));
}

TEST(CrashHandler, SwitchedOffExceptionDumpsLeaveRequestsAndCrashesTheirDumps)
{
    const fs::path folder = CrashTest::FreshFolder("no-exception-dumps");
    const int status = RunInChild([&]() {
        Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
        handler.InitCrashHandler(Quenta::CFilePath(L""), PathOf(folder));
        // Turns off only the dumps written for exceptions. The three throws leave nothing, the
        // request leaves one file and the crash a second.
        handler.SetExceptionDumps(false);
        for (int i = 0; i < 3; ++i) {
            try {
                QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"failure %d", i));
            } catch (const Quenta::exception&) {
            }
        }
        if (!CrashTest::DumpFiles(folder).empty())
            return 1;
        if (!handler.WriteMinidump(false) || CrashTest::DumpFiles(folder).size() != 1)
            return 2;
        WriteThroughNull();
        return 3;
    });
    EXPECT_TRUE(KilledBy(status, SIGSEGV)) << status;
    const std::vector<std::string> dumps = CrashTest::DumpFiles(folder);
    ASSERT_EQ(2u, dumps.size());
    int crashes = 0;
    // Listing order says nothing about age, so the crash dump is found by its kind and not by its
    // position.
    for (const std::string& file : dumps)
        crashes += CrashDumpTest::ParseDump(file).Field("kind") == "crash" ? 1 : 0;
    EXPECT_EQ(1, crashes);
}

TEST(CrashHandler, KeepsAtMostTwentyDumpsAndWritesNoCrashDumpPastTheCap)
{
    const fs::path folder = CrashTest::FreshFolder("cap");
    fs::create_directories(folder);
    fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
    std::vector<std::string> old;
    for (int i = 0; i < 25; ++i) {
        char name[64];
        // Two digits keep the names in the usual dump pattern; with its 40 characters each one
        // fits the buffer.
        std::snprintf(name, sizeof(name), "00000000-0000-4000-8000-0000000000%02d.dmp", i);
        const fs::path file = folder / name;
        std::ofstream(file) << "old";
        // Ascending times make file 0 the oldest. The temporary stream is already closed here, so
        // no late write can change the time again.
        struct utimbuf times = {1000000 + i, 1000000 + i};
        ::utime(file.c_str(), &times);
        old.push_back(file.string());
    }
    std::ofstream(folder / "notes.txt") << "not a dump";
    const int status = RunInChild([&]() {
        Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
        handler.InitCrashHandler(Quenta::CFilePath(L""), PathOf(folder));
        // Installation trims 25 dumps to 19, which leaves room for one more below the limit of 20.
        if (CrashTest::DumpFiles(folder).size() != 19)
            return 1;
        if (!handler.WriteMinidump(false))
            return 2;
        if (CrashTest::DumpFiles(folder).size() != 20)
            return 3;
        // The folder is full now. The crash writes no further dump and deletes no older one, yet
        // the process still dies of its signal.
        WriteThroughNull();
        return 4;
    });
    EXPECT_TRUE(KilledBy(status, SIGSEGV)) << status;
    const std::vector<std::string> dumps = CrashTest::DumpFiles(folder);
    ASSERT_EQ(20u, dumps.size());
    // The six oldest went; the foreign file stays; no dump is of the crash.
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(fs::exists(old[i])) << old[i];
    EXPECT_TRUE(fs::exists(folder / "notes.txt"));
    // The remaining old files hold just "old", so parsing stops at the first line and their kind
    // is empty, which passes this check.
    for (const std::string& file : dumps)
        EXPECT_NE("crash", CrashDumpTest::ParseDump(file).Field("kind")) << file;
}

TEST(CrashHandler, CrashWritesADumpAndStartsTheReporterWithTheExactArguments)
{
    const fs::path folder = CrashTest::FreshFolder("crash");
    const fs::path argsFile = folder.parent_path() / "crash-args.txt";
    fs::remove(argsFile);
    ::setenv("TOLVI_PRINTARGS_OUT", argsFile.c_str(), 1);
    const int status = RunInChild([&]() {
        Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
        // The variable was set before the child started, so both the child and the helper it
        // launches inherit it.
        handler.InitCrashHandler(PathOf(CrashTest::PrintArgsProgram()), PathOf(folder));
        handler.AddReportFile(Quenta::CFilePath(L"/work/my project.tabula2"), 3);
        handler.AddReportFile(Quenta::CFilePath(L"/work/say \"hi\".module.xml"), 3);
        handler.SetEmail(L"jane doe@example.org");
        WriteThroughNull();
        return 0;
    });
    ::unsetenv("TOLVI_PRINTARGS_OUT");
    // The handler does its work and then lets the signal take effect, so the parent still sees the
    // true cause of death.
    EXPECT_TRUE(KilledBy(status, SIGSEGV)) << status;
    const std::vector<std::string> dumps = CrashTest::DumpFiles(folder);
    ASSERT_EQ(1u, dumps.size());
    const CrashDumpTest::stParsedDump dump = CrashDumpTest::ParseDump(dumps[0]);
    ASSERT_TRUE(dump.bValid) << dump.error;
    EXPECT_EQ("crash", dump.Field("kind"));
    EXPECT_EQ(std::to_string(SIGSEGV), dump.Field("signal"));
    // The address is the one whose access failed, here the null pointer written through.
    EXPECT_EQ("0x0000000000000000", dump.Field("address"));
    EXPECT_FALSE(dump.frames.empty());
    EXPECT_FALSE(dump.maps.empty());
    // The crashed process waits for its reporter, so the arguments are there now.
    ASSERT_TRUE(fs::exists(argsFile));
    // One switch introduces both project files. The space and the quotes arrive unchanged, and the
    // program name is not among the lines the helper writes.
    EXPECT_EQ((std::vector<std::string>{"-crash-report", "-dump-directory", folder.string(),
                                        "-project-files", "/work/my project.tabula2",
                                        "/work/say \"hi\".module.xml", "-email",
                                        "jane doe@example.org"}),
              CrashTest::ReadLines(argsFile));
}

TEST(CrashHandler, StackOverflowStillLeavesADump)
{
    const fs::path folder = CrashTest::FreshFolder("overflow");
    const int status = RunInChild([&]() {
        Quenta::CrashHandler::Instance().InitCrashHandler(Quenta::CFilePath(L""), PathOf(folder));
        // The thread's own stack is used up when the signal arrives, so a dump is possible only if
        // the handler runs on a separate one.
        return Recurse(0) == 0 ? 0 : 1;
    });
    EXPECT_TRUE(KilledBy(status, SIGSEGV)) << status;
    const std::vector<std::string> dumps = CrashTest::DumpFiles(folder);
    ASSERT_EQ(1u, dumps.size());
    const CrashDumpTest::stParsedDump dump = CrashDumpTest::ParseDump(dumps[0]);
    ASSERT_TRUE(dump.bValid) << dump.error;
    EXPECT_EQ("crash", dump.Field("kind"));
}

TEST(CrashHandler, TerminateWritesADumpAndAborts)
{
    const fs::path folder = CrashTest::FreshFolder("terminate");
    const int status = RunInChild([&]() {
        Quenta::CrashHandler::Instance().InitCrashHandler(Quenta::CFilePath(L""), PathOf(folder));
        std::terminate();
        return 0;
    });
    EXPECT_TRUE(KilledBy(status, SIGABRT)) << status;
    const std::vector<std::string> dumps = CrashTest::DumpFiles(folder);
    // Terminate ends in an abort, which is a signal of its own. A single dump, marked "terminate",
    // shows that the same failure is not recorded twice.
    ASSERT_EQ(1u, dumps.size());
    EXPECT_EQ("terminate", CrashDumpTest::ParseDump(dumps[0]).Field("kind"));
}

// Installs in this process: kept last, so the scenarios above start uninstalled in a direct run.
TEST(CrashHandler, RecordsEachReportFileOnceOnlyWhileInstalled)
{
    Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
    // If an earlier test had installed the handler in this process, the check that records are
    // ignored before installation would mean nothing.
    ASSERT_FALSE(handler.IsInstalled());
    handler.AddReportFile(Quenta::CFilePath(L"/p/early.tabula2"), 3);
    EXPECT_TRUE(Recorded().empty());

    const fs::path folder = CrashTest::FreshFolder("records");
    handler.InitCrashHandler(Quenta::CFilePath(L"/bin/tolvi"), PathOf(folder));
    // Ignored, as the handler is installed already; it must not disturb the recording that
    // follows.
    handler.InitCrashHandler(Quenta::CFilePath(L"/bin/other"), Quenta::CFilePath(L"/e"));
    EXPECT_TRUE(handler.IsInstalled());
    handler.AddReportFile(Quenta::CFilePath(L"/p/shop.tabula2"), 3);
    handler.AddReportFile(Quenta::CFilePath(L"/p/a.module.xml"), 3);
    handler.AddReportFile(Quenta::CFilePath(L"/p/shop.tabula2"), 3);
    // Path identity is case-sensitive.
    handler.AddReportFile(Quenta::CFilePath(L"/p/Shop.tabula2"), 3);
    // Five calls leave three records: the early one was ignored and the repeated path adds
    // nothing. The rest keep the order in which they were added.
    EXPECT_EQ(
        (std::vector<std::string>{"/p/shop.tabula2|3", "/p/a.module.xml|3", "/p/Shop.tabula2|3"}),
        Recorded());
}
