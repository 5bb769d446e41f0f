/*
 * Runs the crash handler's controller in both of its roles and checks what each leaves on disk, in
 * the trace and on a loopback report server. An ordinary run installs the handler, so those tests
 * work in a child process and report through its exit status. A reporter run asks its questions on
 * a supplied input, uploads the crash's leftovers and deletes them only after success. Most
 * reporter tests first register an application, then lay out crash files below its log path, then
 * start a server and store its address in the settings, since each step uses the one before.
 */
#include "../pluginstestsupport.h"
#include "crashtestsupport.h"

#include <qnPlugins/CrashHandler/Controllers/applicationcrashhandlercontroller.h>
#include <qnPlugins/CrashHandler/Logic/crashhandler.h>

#include <qnApplication/qnApp/quentaapplication.h>
#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>

#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnSettings/settingsstoragememory.h>
#include <qnCore/qnString/stringconversions.h>

#include <network/loopbackhttpserver.h>
#include <support/testfiles.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

namespace
{

namespace fs = std::filesystem;
using PluginsTest::CommandLine;
using TolviTest::Gunzip;
using TolviTest::WriteFile;
typedef String::CSmartString<wchar_t> WString;

// Minimal application that gives the controller fixed answers: the code comes from the test, the
// version is 2.0.0, and there is no main loop to run.
class CTestApplication : public Quenta::CApplication
{
public:
    CTestApplication(int& argc, char** argv, const wchar_t* code)
        : CApplication(argc, argv), m_code(code)
    {
    }
    int ExecuteMainApplication() override { return 0; }
    Quenta::CApplicationContextBase* GetApplicationContext() override { return &m_context; }
    TString GetApplicationCode() override { return TString(m_code.c_str()); }
    TString GetApplicationVersion() override { return TString(L"2.0.0"); }

private:
    // Owns a copy of the text, so GetApplicationCode does not depend on how long the caller's
    // pointer lives.
    std::wstring m_code;
    Quenta::CApplicationContextBase m_context;
};

// A registered application for the test's lifetime, with an in-memory settings store.
class CApplicationScope
{
public:
    // Both spellings of the proxy variable are set because HTTP clients differ in which one they
    // read; a proxy in the environment could otherwise catch the calls to 127.0.0.1.
    explicit CApplicationScope(const wchar_t* code = L"tolvi")
    {
        ::setenv("NO_PROXY", "127.0.0.1,localhost", 1);
        ::setenv("no_proxy", "127.0.0.1,localhost", 1);
        // The member initializers have run by now, so m_argc and m_argv are ready. They live in
        // the scope because the constructor takes argc by reference.
        Quenta::CApplication::RegisterInstance(new CTestApplication(m_argc, m_argv, code));
        Quenta::CSettings::Instance()->AddStorage(&m_storage, false, false, false);
    }
    ~CApplicationScope()
    {
        // The storage is a member of this scope, so the settings singleton must let go of it here,
        // before members are destroyed. Clearing the caches afterwards keeps a server address or
        // timeout set by one test from reaching the next.
        Quenta::CSettings::Instance()->RemoveStorage(&m_storage);
        Quenta::CSettings::Instance()->ClearCaches();
        Quenta::CApplication::RegisterInstance(nullptr);
    }
    void SetServer(const std::string& address)
    {
        Quenta::CSettings::Instance()->SetValue(WString(L"cfg/system/crashReportServerAddress"),
                                               String::ConvertToWide(address));
    }
    // Asks the registered application, so it works only while this scope is alive.
    fs::path LogPath() const
    {
        return String::ConvertToStdString(Quenta::CApplication::Instance().GetLogPath());
    }
    fs::path CrashReports() const { return LogPath() / "CrashReports"; }

private:
    int m_argc = 1;
    char m_name[8] = "tolvi";
    char* m_argv[2] = {m_name, nullptr};
    Quenta::CSettingsStorageMemory m_storage;
};

// Standard input for the reporter: the given text, then end of input.
class CInput
{
public:
    // The text goes to a temporary file, so the reader meets a real end of input after the last
    // byte. The rewind is needed because writing leaves the position at the end, where the first
    // read would find nothing.
    explicit CInput(const std::string& text) : m_pFile(std::tmpfile())
    {
        std::fwrite(text.data(), 1, text.size(), m_pFile);
        std::rewind(m_pFile);
    }
    // Closing also removes the temporary file, so a controller that was given Get() must not read
    // after this object is gone.
    ~CInput() { std::fclose(m_pFile); }
    std::FILE* Get() const { return m_pFile; }

private:
    std::FILE* m_pFile;
};

const char* const kDumpA = "11111111-2222-4333-8444-555555555555.dmp";
const char* const kDumpB = "aaaaaaaa-bbbb-4ccc-8ddd-eeeeeeeeeeee.dmp";

// The crash's leftovers: dumps and a screen and a state file the handler writes, a subfolder and
// a foreign file it does not, the crashed run's logs and an older run's.
struct stCrashFiles
{
    // Wiping the whole log path first also clears CrashReports below it, so leftovers of an
    // earlier test cannot change which files are uploaded.
    explicit stCrashFiles(const CApplicationScope& app)
    {
        fs::remove_all(app.LogPath());
        folder = app.CrashReports();
        // The length is given because the content has a null byte in the middle: built from the
        // pointer alone, the string would stop after the 4 bytes of "dump" instead of holding all
        // 6.
        WriteFile(folder / kDumpA, std::string("dump\0a", 6));
        WriteFile(folder / kDumpB, "dump b");
        WriteFile(folder / "screenshot-1.png", "png");
        WriteFile(folder / "app-state-1.xml", "<state/>");
        WriteFile(folder / "sub" / "inner.dmp", "inner");
        WriteFile(folder / "foreign.txt", "foreign");
        WriteFile(app.LogPath() / "log" / "20260101-120000.log", "main log");
        WriteFile(app.LogPath() / "log" / "20260101-120000-orm.log", "orm log");
        // Its name carries a date one year before the other two logs, which is what marks it as
        // belonging to another run.
        WriteFile(app.LogPath() / "log" / "20250101-120000.log", "old log");
        project = fs::path(TolviTest::TempHome()) / "projects" / "shop.tabula2";
        WriteFile(project, "<tabula/>");
    }

    // The files a successful report uploads and then deletes. Whenever nothing is sent or the
    // server fails, all of them must still be there.
    std::vector<fs::path> Sent() const
    {
        return {folder / kDumpA, folder / kDumpB, folder / "screenshot-1.png",
                folder / "app-state-1.xml", folder.parent_path() / "log" / "20260101-120000.log",
                folder.parent_path() / "log" / "20260101-120000-orm.log"};
    }
    // The files that must survive even a successful report. The project is among them although it
    // is uploaded after a "y": sending it never gives the reporter leave to delete it.
    std::vector<fs::path> Kept() const
    {
        return {folder / "sub" / "inner.dmp", folder / "foreign.txt",
                folder.parent_path() / "log" / "20250101-120000.log", project};
    }

    fs::path folder;
    fs::path project;
};

// One request as the server understood it: the two QN- headers on their own, every other header
// line in params, and the bytes after the blank line in data.
struct stCall
{
    std::string service;
    std::string command;
    std::map<std::string, std::string> params;
    std::string data;
};

// A report server on 127.0.0.1: answers uploads with "uuid-<n>" and the report with "ok", or
// every call with an error.
class CReportServer
{
public:
    // The callback captures this and runs for each exchange the loopback server receives, so all
    // it touches must be built before m_server starts.
    explicit CReportServer(bool bFail = false)
        : m_bFail(bFail),
          m_server([this](const TolviTest::stHttpExchange& exchange) { return Answer(exchange); },
                   16)
    {
    }

    std::string Url() const { return m_server.BaseUrl(); }
    int Connections() const { return m_server.AcceptedConnections(); }
    // Returns a copy taken under the lock, so a test can examine the calls while the server is
    // still able to add more.
    std::vector<stCall> Calls() const
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }

private:
    // Splits the body into "name: value" lines up to the first blank line, records the call, then
    // builds the reply. A body "QN-Command: X\r\nfileName: a.zip\r\n\r\nDATA" gives command "X",
    // params["fileName"] "a.zip" and data "DATA".
    std::string Answer(const TolviTest::stHttpExchange& exchange)
    {
        stCall call;
        const std::string& body = exchange.body;
        std::string::size_type start = 0;
        for (;;) {
            const std::string::size_type end = body.find("\r\n", start);
            // An end equal to start is an empty line, which closes the headers; the data begins
            // after its two bytes. With no line end left there is no data, and an unfinished last
            // line is dropped.
            if (end == std::string::npos || end == start) {
                if (end != std::string::npos)
                    call.data = body.substr(end + 2);
                break;
            }
            const std::string line = body.substr(start, end - start);
            // Only the first ": " splits, so a value may itself contain one.
            const std::string::size_type colon = line.find(": ");
            if (colon != std::string::npos) {
                const std::string name = line.substr(0, colon);
                const std::string value = line.substr(colon + 2);
                if (name == "QN-Service")
                    call.service = value;
                else if (name == "QN-Command")
                    call.command = value;
                else
                    call.params[name] = value;
            } else if (!line.empty() && line.back() == ':') {
                // An empty value can arrive as "name:" without the space, which the search above
                // misses. It is stored as an empty string, so a test can tell a parameter sent
                // empty from one not sent.
                call.params[line.substr(0, line.size() - 1)] = "";
            }
            start = end + 2;
        }
        std::string result;
        {
            // Recording and numbering share one lock, so the number in a uuid is the call's
            // position: the first upload becomes "uuid-1". The test of the final report relies on
            // this to predict the fileUuids list.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_calls.push_back(call);
            result = call.command == "UploadReportToServer"
                         ? std::string("ok")
                         : "uuid-" + std::to_string(m_calls.size());
        }
        // A failure still travels in a 200 response; only the QN-Error line in the body tells it
        // apart. The reporter therefore has to read the body, not just the HTTP status, to notice
        // it.
        const std::string reply =
            m_bFail ? std::string("QN-Error: disk full\r\n\r\n") : "QN-Result: " + result + "\r\n\r\n";
        return TolviTest::CLoopbackHttpServer::Response("200 OK", reply,
                                                        "application/octet-stream",
                                                        "QN-Http-Protocol: 1.0\r\n");
    }

    bool m_bFail;
    mutable std::mutex m_mutex;
    std::vector<stCall> m_calls;
    // Declared last so that it is built after the mutex and the call list, and destroyed before
    // them. A callback could otherwise use members that do not exist yet or any more.
    TolviTest::CLoopbackHttpServer m_server;
};

// Turns calls into short lines that can be compared as one list, such as "UploadFileDataCompressed
// log.zip". A call without a fileName parameter gives the command alone.
std::vector<std::string> Commands(const std::vector<stCall>& calls)
{
    std::vector<std::string> commands;
    for (const stCall& call : calls) {
        const auto name = call.params.find("fileName");
        commands.push_back(call.command +
                           (name == call.params.end() ? std::string() : " " + name->second));
    }
    return commands;
}

// Runs one complete reporter session over the crash files, with input playing the user's
// keystrokes. The first line answers the project question and the next one the Enter prompt, so
// "y\n\n" agrees to both. The trace is copied out only on request.
int Report(CApplicationScope& app, const std::string& input, const stCrashFiles& files,
           std::string* pTrace = nullptr)
{
    PluginsTest::CTraceCapture trace;
    // Declared before the controller, so the stream is closed only after the controller that reads
    // it is gone.
    CInput in(input);
    Services::CApplicationCrashHandlerController controller;
    controller.SetReporterInput(in.Get());
    // The e-mail address contains a space on purpose: it is one element of the command line and
    // has to reach the report unbroken.
    const int answer = controller.ProceedCrashHandler(
        CommandLine({"-crash-report", "-dump-directory", files.folder.string(), "-project-files",
                     files.project.string(), "-email", "jane doe@example.org"}));
    if (pTrace)
        *pTrace = trace.Text();
    (void)app;
    return answer;
}

} // namespace

TEST(CApplicationCrashHandlerController, OrdinaryRunInstallsTheHandlerInAPrivateCrashReportsFolder)
{
    CApplicationScope app;
    const fs::path folder = app.CrashReports();
    // Removing the folder makes the handler create it, so the mode checked at the end comes from
    // the code under test and not from an earlier run.
    fs::remove_all(folder);
    // The handler is one instance per process and stays installed, so it is set up in a child.
    // Each failed check there returns its own number, which the parent sees as the exit status.
    const int status = CrashTest::RunInChild([&]() {
        Services::CApplicationCrashHandlerController controller;
        // Reporter options do not make an ordinary run a reporter.
        const int answer = controller.ProceedCrashHandler(
            CommandLine({"-dump-directory", "/elsewhere", "-email", "a@b.org", "-project-files",
                         "/p/x.tabula2"}));
        // This is the answer of an ordinary run, with or without a working handler; the reporter
        // runs tested here answer 0 or 1.
        if (answer != 2147483646)
            return 1;
        Quenta::CrashHandler& handler = Quenta::CrashHandler::Instance();
        if (!handler.IsInstalled() || handler.GetDumpDirectory() != Quenta::CFilePath(folder.c_str()))
            return 2;
        // A second call leaves the installed handler alone.
        if (controller.ProceedCrashHandler(CommandLine({})) != 2147483646)
            return 3;
        const std::vector<std::string> args = handler.GetReporterArguments();
        // Four arguments are the program, the report switch, the directory switch and its folder.
        // A project or e-mail argument would raise the count, so this also shows that the options
        // passed above were not taken over.
        if (args.size() != 4 || args[0] != fs::read_symlink("/proc/self/exe").string())
            return 4;
        // A failure the program reports is no crash: a flagged exception writes no dump.
        try {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"reported failure"));
        } catch (const Quenta::exception&) {
        }
        // The handler by itself dumps flagged exceptions once installed, so this holds only if the
        // controller has switched that off.
        if (handler.GetExceptionDumps() || !CrashTest::DumpFiles(folder).empty())
            return 5;
        return 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(0, WEXITSTATUS(status));
    struct stat info;
    ASSERT_EQ(0, ::stat(folder.c_str(), &info));
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    // The mask drops the file type bits, leaving the permissions: everything for the owner,
    // nothing for anyone else, since dumps can hold private data from memory.
    EXPECT_EQ(0700u, info.st_mode & 0777);
}

// A home whose folders are files: the run goes on, only without crash dumps.
TEST(CApplicationCrashHandlerController, AFolderThatCannotBeMadeLeavesTheRunWithoutHandler)
{
    CApplicationScope app;
    const fs::path file = fs::path(TolviTest::TempHome()) / "state-is-a-file";
    fs::remove_all(file);
    std::ofstream(file) << "no folder";
    ASSERT_TRUE(fs::is_regular_file(file));
    // The variable is changed inside the child only, so the state folder of the other tests stays
    // as it was. No folder can be created below a regular file, whatever rights the user has.
    const int status = CrashTest::RunInChild([&]() {
        ::setenv("XDG_STATE_HOME", file.c_str(), 1);
        Services::CApplicationCrashHandlerController controller;
        if (controller.ProceedCrashHandler(CommandLine({})) != 2147483646)
            return 1;
        return Quenta::CrashHandler::Instance().IsInstalled() ? 2 : 0;
    });
    ASSERT_TRUE(WIFEXITED(status)) << status;
    EXPECT_EQ(0, WEXITSTATUS(status));
    fs::remove_all(file);
}

// Neither the application nor the command line supplies a code, which makes the options
// incomplete. The switch is written with two dashes and in capitals to show that it is still
// recognized.
TEST(CApplicationCrashHandlerController, IncompleteReporterOptionsAnswerOne)
{
    CApplicationScope app(L"");
    PluginsTest::CTraceCapture trace;
    Services::CApplicationCrashHandlerController controller;
    EXPECT_EQ(1, controller.ProceedCrashHandler(CommandLine({"--CRASH-REPORT"})));
    // No directory was given either, yet the message names one: the reporter falls back to the
    // application's own CrashReports folder.
    const std::string expected = "Invalid CrashReporter params\ndump-directory=[" +
                                 app.CrashReports().string() +
                                 "]\nApplicationCode=[]\nVersion=[2.0.0]\n";
    EXPECT_NE(std::string::npos, trace.Text().find(expected)) << trace.Text();
}

TEST(CApplicationCrashHandlerController, WithoutAConfiguredServerNothingIsSent)
{
    CApplicationScope app(L"");
    const stCrashFiles files(app);
    PluginsTest::CTraceCapture trace;
    Services::CApplicationCrashHandlerController controller;
    CInput in("\n");
    // The input is supplied so that the run cannot depend on the standard input of whoever starts
    // the tests.
    controller.SetReporterInput(in.Get());
    // The code comes from "app" when the application has none.
    EXPECT_EQ(0, controller.ProceedCrashHandler(CommandLine({"-crash-report", "-app", "tolvi"})));
    EXPECT_NE(std::string::npos, trace.Text().find("No crash report server is configured"))
        << trace.Text();
    EXPECT_NE(std::string::npos, trace.Text().find(files.folder.string()));
    for (const fs::path& file : files.Sent())
        EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(CApplicationCrashHandlerController, EndOfInputSendsNothingAndKeepsEveryFile)
{
    CApplicationScope app;
    const stCrashFiles files(app);
    CReportServer server;
    app.SetServer(server.Url());
    // The project question, then the Enter prompt: both see end of input.
    for (const char* input : {"", "y\n"}) {
        EXPECT_EQ(0, Report(app, input, files)) << input;
    }
    // Counts connections rather than calls, so even contact without a complete request would show.
    // The address is configured, so a missing server cannot be the reason for the silence.
    EXPECT_EQ(0, server.Connections());
    for (const fs::path& file : files.Sent())
        EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(CApplicationCrashHandlerController, AQuestionWithoutAnAnswerInTimeSendsNothing)
{
    CApplicationScope app;
    const stCrashFiles files(app);
    CReportServer server;
    app.SetServer(server.Url());
    // One second keeps the test short while still making the wait measurable.
    Quenta::CSettings::Instance()->SetValue(WString(L"cfg/system/crashReportAnswerTimeout"),
                                           WString(L"1"));
    // A pipe whose writer never closes: the project question, then the Enter prompt, waits.
    for (const std::string input : {"", "y\n"}) {
        int ends[2];
        ASSERT_EQ(0, ::pipe(ends));
        // The few bytes fit in the pipe's buffer, so the write returns at once although nobody
        // reads yet. For the empty input it writes 0 bytes, which equals the size too.
        ASSERT_EQ(static_cast<ssize_t>(input.size()), ::write(ends[1], input.data(), input.size()));
        std::FILE* pInput = ::fdopen(ends[0], "r");
        ASSERT_NE(nullptr, pInput);
        PluginsTest::CTraceCapture trace;
        Services::CApplicationCrashHandlerController controller;
        controller.SetReporterInput(pInput);
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(0, controller.ProceedCrashHandler(
                         CommandLine({"-crash-report", "-dump-directory", files.folder.string(),
                                      "-project-files", files.project.string()})))
            << input;
        const auto waited = std::chrono::steady_clock::now() - start;
        // The lower bound proves that the reporter really waited instead of treating the silent
        // pipe as ended; 100 milliseconds are allowed for timer inaccuracy. The upper one is
        // generous for slow machines.
        EXPECT_GE(waited, std::chrono::milliseconds(900)) << input;
        EXPECT_LT(waited, std::chrono::seconds(10)) << input;
        EXPECT_NE(std::string::npos, trace.Text().find("No answer within 1 seconds.\nNothing was "
                                                       "sent; the crash files stay on this "
                                                       "computer.\n"))
            << trace.Text();
        // Closing the stream also closes ends[0], which it took over from fdopen, so only the
        // writing end is left to close.
        std::fclose(pInput);
        ::close(ends[1]);
    }
    EXPECT_EQ(0, server.Connections());
    for (const fs::path& file : files.Sent())
        EXPECT_TRUE(fs::exists(file)) << file;
}

// Standard input that is no terminal (a pipe whose writer never closes, as under a service or
// a CI job) is no user: the reporter prompts, takes that as no answer at once and sends nothing.
TEST(CApplicationCrashHandlerController, StandardInputThatIsNoTerminalSendsNothingAtOnce)
{
    // No reporter input is set in this test, so the controller reads the process's own standard
    // input, which is swapped for a pipe below.
    CApplicationScope app;
    const stCrashFiles files(app);
    CReportServer server;
    app.SetServer(server.Url());
    // With 30 seconds allowed, finishing in under 10 can only mean that the reporter did not sit
    // out the timeout.
    Quenta::CSettings::Instance()->SetValue(WString(L"cfg/system/crashReportAnswerTimeout"),
                                           WString(L"30"));
    int ends[2];
    ASSERT_EQ(0, ::pipe(ends));
    // An answer is already waiting in the pipe, so the test also shows that input from something
    // other than a terminal is not accepted as the user's word.
    ASSERT_EQ(2, ::write(ends[1], "y\n", 2));
    // The copy keeps the real standard input open, as dup2 closes whatever descriptor it replaces.
    // It is put back before the results are checked, so a failed check cannot leave the pipe in
    // place for later tests.
    const int saved = ::dup(STDIN_FILENO);
    ASSERT_LE(0, saved);
    ASSERT_EQ(STDIN_FILENO, ::dup2(ends[0], STDIN_FILENO));
    PluginsTest::CTraceCapture trace;
    Services::CApplicationCrashHandlerController controller;
    const auto start = std::chrono::steady_clock::now();
    const int result = controller.ProceedCrashHandler(
        CommandLine({"-crash-report", "-dump-directory", files.folder.string()}));
    const auto waited = std::chrono::steady_clock::now() - start;
    ::dup2(saved, STDIN_FILENO);
    ::close(saved);
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_EQ(0, result);
    EXPECT_LT(waited, std::chrono::seconds(10));
    EXPECT_NE(std::string::npos,
              trace.Text().find("Press `enter` start sending the report...\nNothing was sent; "
                                "the crash files stay on this computer.\n"))
        << trace.Text();
    EXPECT_EQ(0, server.Connections());
    for (const fs::path& file : files.Sent())
        EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(CApplicationCrashHandlerController, EnterSendsTheReportAndDeletesWhatTheCrashLeft)
{
    CApplicationScope app;
    const stCrashFiles files(app);
    CReportServer server;
    app.SetServer(server.Url());
    std::string trace;
    EXPECT_EQ(0, Report(app, "y\n\n", files, &trace));
    EXPECT_NE(std::string::npos,
              trace.find("Crash report sent to server. Thank you for your cooperation.\n"))
        << trace;

    // Not const, because looking up a parameter with [] on a map may insert it.
    std::vector<stCall> calls = server.Calls();
    // The order matters as well as the set: the optional project comes first, and the report comes
    // last because it needs the uuids that the uploads returned.
    EXPECT_EQ((std::vector<std::string>{
                  "UploadFileDataCompressed project.zip", "UploadFileDataCompressed screen.zip",
                  "UploadFileDataCompressed log.zip",
                  std::string("UploadFileDataCompressed ") + kDumpA,
                  std::string("UploadFileDataCompressed ") + kDumpB,
                  "UploadFileDataCompressed appstate.zip", "UploadReportToServer"}),
              Commands(calls));
    // Stops here on a wrong count, since the checks below index up to calls[6].
    ASSERT_EQ(7u, calls.size());
    EXPECT_EQ("CrashReportService", calls[6].service);
    EXPECT_EQ("uuid-1,uuid-2,uuid-3,uuid-4,uuid-5,uuid-6", calls[6].params["fileUuids"]);
    EXPECT_EQ("tolvi", calls[6].params["application"]);
    EXPECT_EQ("2.0.0", calls[6].params["version"]);
    EXPECT_NE(std::string::npos, calls[6].params["message"].find("jane doe@example.org"));
    // The log archive holds the crashed run's two logs, not the older run's; entries are relative.
    const std::string logZip = Gunzip(calls[2].data);
    EXPECT_NE(std::string::npos, logZip.find("20260101-120000.log"));
    EXPECT_NE(std::string::npos, logZip.find("20260101-120000-orm.log"));
    EXPECT_EQ(std::string::npos, logZip.find("20250101-120000.log"));
    EXPECT_NE(std::string::npos, logZip.find(fs::path(files.folder.parent_path()).relative_path().string()));
    // Dumps are sent as plain gzip, not inside an archive, so unpacking gives the original 6 bytes
    // back, null byte included.
    EXPECT_EQ(std::string("dump\0a", 6), Gunzip(calls[3].data));

    for (const fs::path& file : files.Sent())
        EXPECT_FALSE(fs::exists(file)) << file;
    for (const fs::path& file : files.Kept())
        EXPECT_TRUE(fs::exists(file)) << file;
}

TEST(CApplicationCrashHandlerController, ProjectFilesStayHomeUnlessTheUserSaysYes)
{
    CApplicationScope app;
    const stCrashFiles files(app);
    CReportServer server;
    app.SetServer(server.Url());
    // "n" declines the project and the empty line then starts the report, so a refusal limits what
    // is sent but does not cancel it.
    EXPECT_EQ(0, Report(app, "n\n\n", files));
    const std::vector<std::string> commands = Commands(server.Calls());
    ASSERT_FALSE(commands.empty());
    // The screen archive moves to the front because the project upload, normally first, is left
    // out.
    EXPECT_EQ("UploadFileDataCompressed screen.zip", commands.front());
    for (const std::string& command : commands)
        EXPECT_EQ(std::string::npos, command.find("project.zip")) << command;
    EXPECT_TRUE(fs::exists(files.project));
}

// Consent is given and the server is reachable, so the refusal in its reply is the only reason for
// the failure.
TEST(CApplicationCrashHandlerController, AFailingServerKeepsEveryFileAndAnswersOne)
{
    CApplicationScope app;
    const stCrashFiles files(app);
    CReportServer server(true);
    app.SetServer(server.Url());
    std::string trace;
    EXPECT_EQ(1, Report(app, "y\n\n", files, &trace));
    EXPECT_NE(std::string::npos, trace.find("Error connection to server.\n")) << trace;
    EXPECT_NE(std::string::npos, trace.find("disk full")) << trace;
    // The first refused upload ends the session: no further file is tried and no report is sent.
    EXPECT_EQ(1u, server.Calls().size());
    for (const fs::path& file : files.Sent())
        EXPECT_TRUE(fs::exists(file)) << file;
    for (const fs::path& file : files.Kept())
        EXPECT_TRUE(fs::exists(file)) << file;
}
