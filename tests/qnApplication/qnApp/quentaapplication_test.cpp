/*
 * Drives CApplication through whole runs and checks what can be observed from outside: exit codes,
 * banners, trace lines, log files, settings, progress and recent files. CTestApplication moves the
 * paths into a folder of the test and takes its behaviour from the onInit and onMain hooks. The
 * fixture catches ordinary trace and errors in two buffers and makes applications on the heap,
 * which ExecuteApplication or RegisterInstance(nullptr) later destroys. Facts needed after that go
 * into stRunRecord, which belongs to the fixture.
 */
#include <qnApplication/qnApp/applicationexceptionhandlerdefault.h>
#include <qnApplication/qnApp/applicationprogresshold.h>
#include <qnApplication/qnApp/applicationprogressscope.h>
#include <qnApplication/qnApp/iquentaapplicationprogresshandler.h>
#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>

#include <boost/exception/exception.hpp>
#include <boost/throw_exception.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Quenta::CApplication;
namespace fs = std::filesystem;

// Records which operation of the handler stack was reached.
struct CRecordingHandler : Quenta::IApplicationExceptionHandler
{
    bool HandleStdException(const std::exception&, QObject*, QEvent*) override
    {
        calls.push_back("std");
        return answer;
    }
    bool HandleBoostException(const boost::exception&, QObject*, QEvent*) override
    {
        calls.push_back("boost");
        return answer;
    }
    bool HandleQuentaException(const Quenta::exception&, QObject*, QEvent*) override
    {
        calls.push_back("quenta");
        return answer;
    }
    bool HandleValidatorResult(const Quenta::Services::CValidatorResultHolder&, QObject*,
                               QEvent*) override
    {
        calls.push_back("validator");
        return answer;
    }
    bool HandleUnknownException(QObject*, QEvent*) override
    {
        calls.push_back("unknown");
        return answer;
    }

    // One entry for each call, in order, so a test also notices a failure that is reported twice.
    std::vector<std::string> calls;
    // The result of all five operations: whether the handler claims to have dealt with the
    // failure.
    bool answer = false;
};

// Kept outside the application, because the application is already deleted when a test looks at
// these values.
struct stRunRecord
{
    bool destroyed = false;
    bool contextCreated = false;
    int mainRuns = 0;
};

class CTestApplication : public CApplication
{
public:
    CTestApplication(int& argc, char** argv, const std::string& folder, stRunRecord& record)
        : CApplication(argc, argv), m_folder(folder), m_record(record)
    {
        // Sends the settings to the file from GetSettingsIniPath, which lies in the test's own
        // folder.
        SetUseIniSettings(1);
    }
    ~CTestApplication() override
    {
        m_record.destroyed = true;
        // Still null when no one asked for a context; deleting null does nothing.
        delete m_pContext;
    }

    bool InitApplication() override
    {
        // The base goes first, so onInit runs in an initialised application and what it throws
        // counts as a failure of initialisation. The run goes on only if the base succeeded and
        // initResult is true.
        const bool ok = CApplication::InitApplication();
        if (onInit)
            onInit();
        return ok && initResult;
    }
    int ExecuteMainApplication() override
    {
        ++m_record.mainRuns;
        // Counted before the hook runs, so a main that throws is counted as well. Without a hook
        // the run ends with 0.
        return onMain ? onMain() : 0;
    }
    Quenta::CApplicationContextBase* GetApplicationContext() override
    {
        // Made on first request, which lets contextCreated tell whether a run needed the context
        // at all.
        if (!m_pContext) {
            m_pContext = new Quenta::CApplicationContextBase();
            m_record.contextCreated = true;
        }
        return m_pContext;
    }
    // The log files end up in a "log" folder below this path.
    TString GetLogPath() override { return String::ConvertToWide(m_folder + "/state/TestApp"); }
    Quenta::CFilePath GetSettingsIniPath() override
    {
        return Quenta::CFilePath(String::ConvertToWide(m_folder + "/tolvi.ini").c_str());
    }
    TString GetApplicationName() override { return TString(L"Test App"); }
    Quenta::CFilePath GetApplicationPath(bool bFile) override
    {
        // An empty applicationFile keeps the real path. Otherwise "/x/bin/tolvi.exe" gives that
        // file with bFile set and "/x/bin" without it.
        if (applicationFile.empty())
            return CApplication::GetApplicationPath(bFile);
        Quenta::CFilePath file(String::ConvertToWide(applicationFile.c_str()).c_str());
        return bFile ? file : file.GetParentPath();
    }
    // Reaches the framework's own rule, which the override above hides. That rule still sees the
    // overridden GetApplicationPath, so applicationFile steers it.
    Quenta::CFilePath FrameworkIniPath() { return CApplication::GetSettingsIniPath(); }

    std::string applicationFile;

    // Runs inside InitApplication, after the base part; may throw.
    std::function<void()> onInit;
    // Stands in for the main program; its result becomes the exit code.
    std::function<int()> onMain;
    bool initResult = true;

private:
    std::string m_folder;
    // Refers to the fixture's record, which must outlive the application.
    stRunRecord& m_record;
    Quenta::CApplicationContextBase* m_pContext = nullptr;
};

// Collects the user-visible trace lines of one test.
class CApplicationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        Quenta::MessageCenter::CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
        center.AddOutput(&m_buffer, false, nullptr);
        // Ordinary trace goes to m_buffer and the named error source to m_errors, so a test can
        // tell which of the two ways a text took.
        center.AttachMessageSourceChannelOutput(builtIns.m_traceSource, builtIns.m_directChannel,
                                                m_buffer);
        center.AddOutput(&m_errors, false, nullptr);
        center.AttachMessageSourceChannelOutput(
            *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
            builtIns.m_directChannel, m_errors);
        // Named after the running test, so that the log, ini and settings files of different tests
        // do not mix.
        m_folder = TolviTest::TempHome() + "/" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_folder);
    }
    void TearDown() override
    {
        // The message center lives as long as the process and was given the addresses of these
        // buffers, so they have to be taken out before the fixture is destroyed.
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_errors, nullptr);
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_buffer, nullptr);
    }

    // The caller must pass the result to ExecuteApplication or RegisterInstance, which take care
    // of deleting it. A further call replaces the argument storage, so the application made before
    // must be gone by then.
    CTestApplication* MakeApplication(std::vector<std::string> arguments)
    {
        // Takes the place of the program path in argv[0]; the given arguments start at index 1.
        m_arguments = {"test-app"};
        m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
        m_argv.clear();
        // The pointers are taken once m_arguments has its final size, since growing the vector
        // could move the strings.
        for (std::string& argument : m_arguments)
            m_argv.push_back(&argument[0]);
        // argv ends in a null pointer that argc leaves out: for {"--UnitTask"} argc is 2 and
        // m_argv has 3 entries.
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());
        return new CTestApplication(m_argc, m_argv.data(), m_folder, m_record);
    }

    std::string Output() const { return String::ConvertToStdString(m_buffer.GetBuffer()); }
    // What went to standard error.
    std::string Errors() const { return String::ConvertToStdString(m_errors.GetBuffer()); }

    Quenta::MessageCenter::CMessageOutputStringBuffer m_buffer{false};
    Quenta::MessageCenter::CMessageOutputStringBuffer m_errors{false};
    std::string m_folder;
    stRunRecord m_record;
    // Qt keeps referring to argc and argv while its application object lives, so all three are
    // members here and not locals of MakeApplication.
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
};

// One kind of thrown object together with the report it must cause.
struct stFailureCase
{
    const char* name;
    std::function<void()> raise;
    const char* banner;
    // The name that CRecordingHandler notes for the operation expected to be reached.
    const char* handler;
    // A second text looked for anywhere in the report. Empty asks for nothing more, since finding
    // an empty string succeeds at once.
    const char* detail;
};

std::vector<stFailureCase> FailureCases()
{
    // The "%s" in the std case must come out unchanged, which it would not if the message were
    // used as a format string. The int of the last case matches no exception class and has to land
    // in the catch-all.
    return {
        {"validator",
         [] { Quenta::Services::CValidatorResult::ThrowError(L"field", L"bad value"); },
         "*************************************\n*** Unhandled Quenta Validator result\n"
         "*** Exception information:\nUnknown exception.\n\n",
         "validator", ""},
        {"quenta",
         [] {
             // Here the placeholder is meant to be filled in: the detail expected below is "quenta
             // boom".
             QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"quenta %ls", L"boom"));
         },
         "*****************************\n*** Unhandled Quenta exception\n"
         "*** Exception information:\n",
         "quenta", "quenta boom"},
        {"boost",
         [] {
             // Has no std::exception base, so it can be caught as a boost exception but not as a
             // standard one. The report is expected to contain its type name.
             struct boost_only : virtual boost::exception {};
             throw boost_only();
         },
         "*****************************\n*** Unhandled boost exception\n"
         "*** Exception information:\n",
         "boost", "boost_only"},
        {"std", [] { throw std::runtime_error("std %s boom"); },
         "*****************************\n*** Unhandled std exception\n"
         "*** Exception information:\nstd %s boom\n\n",
         "std", ""},
        {"unknown", [] { throw 42; }, "UNKNOWN unhandled exception\n", "unknown", ""},
    };
}

TEST_F(CApplicationTest, FailuresInInitAndRunGiveTheirBannerTheirHandlerAndExitCodeOne)
{
    for (const bool inInit : {true, false}) {
        for (const stFailureCase& failure : FailureCases()) {
            SCOPED_TRACE(std::string(failure.name) + (inInit ? " in init" : " in run"));
            // The buffers and the record collect over the ten rounds (two phases with five cases),
            // so without clearing, a banner from an earlier round could satisfy a later check.
            m_buffer.ClearBuffer();
            m_errors.ClearBuffer();
            m_record = stRunRecord();
            // Declared ahead of the application's run and destroyed after it, because the handler
            // stack refers to it and does not own it.
            CRecordingHandler handler;
            CTestApplication* application = MakeApplication({});
            application->PushExceptionHandler(handler);
            if (inInit)
                application->onInit = failure.raise;
            else
                application->onMain = [&failure]() -> int {
                    failure.raise();
                    return 0;
                };

            EXPECT_EQ(1, CApplication::ExecuteApplication(application));
            EXPECT_TRUE(m_record.destroyed);
            // A failure in init keeps main from starting; a failure in main happens after it was
            // entered once.
            EXPECT_EQ(inInit ? 0 : 1, m_record.mainRuns);
            // Exactly one operation is reached, and once, whatever base classes the thrown type
            // has.
            EXPECT_EQ(std::vector<std::string>{failure.handler}, handler.calls);
            // The banner goes to standard error, where a user looks for it.
            const std::string output = Errors();
            EXPECT_NE(std::string::npos, output.find(failure.banner)) << output;
            EXPECT_NE(std::string::npos, output.find(failure.detail)) << output;
            // The other half of the check: the banner must not show up in the ordinary trace as
            // well.
            EXPECT_EQ(std::string::npos, Output().find("*** ")) << Output();
            // The instance is unregistered after a failed run too, which the next round needs for
            // its own application.
            EXPECT_FALSE(Quenta::IApplicationAccess::HasInstance());
        }
    }
}

TEST_F(CApplicationTest, SuccessfulRunTracesStartAndReturnsMainResult)
{
    CTestApplication* application = MakeApplication({});
    application->onMain = [] {
        // Checked inside the run, because Instance() throws once the run is over.
        EXPECT_EQ(L"Test App for linux 64-bit", CApplication::Instance().GetApplicationFullName());
        EXPECT_EQ(&CApplication::Instance(), &Quenta::IApplicationAccess::Instance());
        return 0;
    };
    EXPECT_EQ(0, CApplication::ExecuteApplication(application));
    EXPECT_TRUE(m_record.contextCreated);
    // Proves that the hook ran; otherwise its expectations would pass by never being evaluated.
    EXPECT_EQ(1, m_record.mainRuns);
    const std::string output = Output();
    // This application sets no version, which the trace shows as "(NULL)".
    EXPECT_NE(std::string::npos,
              output.find("Starting application [Test App for linux 64-bit] version [(NULL)].\n"))
        << output;
    EXPECT_NE(std::string::npos,
              output.find(std::string("Qt libraries: loaded: ") + qVersion() + " (compiled: " +
                          QT_VERSION_STR + ")\n"))
        << output;
}

TEST_F(CApplicationTest, FailedInitialisationEndsWithOne)
{
    CTestApplication* application = MakeApplication({});
    // The base initialisation still succeeds; just the final answer of InitApplication is false,
    // so this is a refusal without an exception. It is reported in the ordinary trace and not as
    // an error.
    application->initResult = false;
    EXPECT_EQ(1, CApplication::ExecuteApplication(application));
    EXPECT_EQ(0, m_record.mainRuns);
    EXPECT_NE(std::string::npos, Output().find("Initialization application failed. Exiting app...\n"));
}

TEST_F(CApplicationTest, InstanceOutsideARunThrows)
{
    try {
        CApplication::Instance();
        // Reached only if Instance() returned, which would otherwise let the test pass unnoticed.
        FAIL() << "no exception";
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Quenta Application isn't initialized", e.GetErrorMessage());
    }
}

TEST_F(CApplicationTest, UnitTaskOptionNeverCreatesTheContext)
{
    // The launcher alone, with no task named, ends the run with 0.
    CTestApplication* application = MakeApplication({"--UnitTask"});
    EXPECT_EQ(0, CApplication::ExecuteApplication(application));
    // Relies on GetApplicationContext making the context on demand: false means that nothing in
    // the run asked for it.
    EXPECT_FALSE(m_record.contextCreated);
    EXPECT_EQ(0, m_record.mainRuns);
}

// Sorted, because a directory iterator gives its entries in no fixed order and the tests compare
// whole lists.
std::vector<std::string> FileNames(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_F(CApplicationTest, LogOptionWritesFourPrivateLogFilesOnce)
{
    // The option is accepted with three dashes and in capitals, just as "-log" is in the tests
    // below.
    CTestApplication* application = MakeApplication({"---LOG"});
    application->onMain = [] {
        CApplication& app = CApplication::Instance();
        EXPECT_TRUE(app.IsFileLogging());
        app.SetFileLogging(true); // already on: no second set
        return 0;
    };
    EXPECT_EQ(0, CApplication::ExecuteApplication(application));

    const fs::path logFolder = m_folder + "/state/TestApp/log";
    struct stat info;
    // lstat looks at the entry itself, so a link in place of the folder would not pass for it. The
    // mode 0700 leaves access to the owner alone.
    ASSERT_EQ(0, ::lstat(logFolder.c_str(), &info));
    EXPECT_EQ(0700u, info.st_mode & 0777);
    const std::vector<std::string> names = FileNames(logFolder);
    ASSERT_EQ(4u, names.size());
    // The search starts at index 9, past the dash between date and time at index 8. In
    // "YYYYmmdd-HHMMSS-debug.log" it stops at 15, so the stamp is the first 15 characters.
    const std::string stamp = names[0].substr(0, names[0].find_first_of("-.", 9));
    EXPECT_EQ(std::string("YYYYmmdd-HHMMSS").size(), stamp.size()) << names[0];
    // '-' sorts before '.', so the plain ".log" comes last and names[0] is the debug log.
    EXPECT_EQ((std::vector<std::string>{stamp + "-debug.log", stamp + "-kestel.log",
                                        stamp + "-orm.log", stamp + ".log"}),
              names);
    std::ifstream in(logFolder / (stamp + ".log"));
    // The extra parentheses keep this from being parsed as the declaration of a function.
    const std::string mainLog((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, mainLog.find("Starting application")) << mainLog;
    EXPECT_NE(std::string::npos,
              mainLog.find("[Test App for linux 64-bit] version [(NULL)]."))
        << mainLog;
}

TEST_F(CApplicationTest, CollectLogFilesKeepsLoggingOnAndFindsNothingWithoutFolder)
{
    CTestApplication* application = MakeApplication({});
    application->onMain = [] {
        CApplication& app = CApplication::Instance();
        // Logging was never on in this folder, so there is nothing to list, and asking for the
        // list must not turn logging on.
        EXPECT_TRUE(app.CollectLogFiles().empty());
        EXPECT_FALSE(app.IsFileLogging());
        app.SetFileLogging(false); // off already: nothing happens
        app.SetFileLogging(true);
        // Logging is on while the files are listed; the call must return all four and leave
        // logging running.
        const std::list<Quenta::CFilePath> files = app.CollectLogFiles();
        EXPECT_EQ(4u, files.size());
        EXPECT_TRUE(app.IsFileLogging());
        return 0;
    };
    EXPECT_EQ(0, CApplication::ExecuteApplication(application));
    EXPECT_EQ(1, m_record.mainRuns);
}

TEST_F(CApplicationTest, CollectingLogFilesKeepsWhatThisRunLoggedSoFar)
{
    CTestApplication* application = MakeApplication({"-log"});
    std::string stamp;
    // The stamp is copied out by reference, because the application is gone when the files are
    // read below.
    application->onMain = [&stamp] {
        CApplication& app = CApplication::Instance();
        stamp = String::ConvertToStdString(app.GetLogStamp());
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"before the listing\n");
        // Off and on again within one second: the run's own files are reopened, not replaced.
        app.CollectLogFiles();
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"after the listing\n");
        // An unchanged stamp means unchanged file names, so the lines traced before and after
        // belong in the same file.
        EXPECT_EQ(stamp, String::ConvertToStdString(app.GetLogStamp()));
        return 0;
    };
    EXPECT_EQ(0, CApplication::ExecuteApplication(application));
    ASSERT_EQ(std::string("YYYYmmdd-HHMMSS").size(), stamp.size());
    const fs::path logFolder = m_folder + "/state/TestApp/log";
    // Four and not eight: reopening made no second set.
    EXPECT_EQ(4u, FileNames(logFolder).size());
    std::ifstream in(logFolder / (stamp + ".log"));
    const std::string mainLog((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, mainLog.find("Starting application")) << mainLog;
    // This line was written before the files were closed, so finding it shows that reopening
    // appends and does not truncate.
    EXPECT_NE(std::string::npos, mainLog.find("before the listing")) << mainLog;
    EXPECT_NE(std::string::npos, mainLog.find("after the listing")) << mainLog;
}

TEST_F(CApplicationTest, LogFolderThatIsALinkIsRefused)
{
    fs::create_directories(m_folder + "/elsewhere");
    fs::create_directories(m_folder + "/state/TestApp");
    // The link sits exactly where the log folder would be made and leads to a folder that exists,
    // so following it would work and leave files there.
    fs::create_directory_symlink(m_folder + "/elsewhere", m_folder + "/state/TestApp/log");
    CTestApplication* application = MakeApplication({"-log"});
    EXPECT_EQ(1, CApplication::ExecuteApplication(application));
    EXPECT_TRUE(m_record.destroyed);
    EXPECT_EQ(0, m_record.mainRuns);
    // The run must stop before it writes anything through the link.
    EXPECT_TRUE(fs::is_empty(m_folder + "/elsewhere"));
}

TEST_F(CApplicationTest, SettingsGoToTheIniFileAndSurviveTheRun)
{
    CTestApplication* application = MakeApplication({});
    application->onMain = [] {
        Quenta::CSettings::Instance()->SetValue(L"/cfg/runCount", L"7");
        return 0;
    };
    EXPECT_EQ(0, CApplication::ExecuteApplication(application));
    // The singleton outlives the run but must not keep its storages; otherwise the second run
    // could get the value from memory instead of the file.
    EXPECT_FALSE(Quenta::CSettings::Instance()->HasStorages());
    ASSERT_TRUE(fs::exists(m_folder + "/tolvi.ini"));

    CTestApplication* second = MakeApplication({});
    second->onMain = [] {
        // The default "none" would appear here if the value had not reached the ini file.
        EXPECT_EQ(L"7", Quenta::CSettings::Instance()->GetValue(L"/cfg/runCount", L"none"));
        return 0;
    };
    EXPECT_EQ(0, CApplication::ExecuteApplication(second));
    // Both applications share the fixture's record, which is not reset in between, so the runs add
    // up to 2.
    EXPECT_EQ(2, m_record.mainRuns);
}

TEST_F(CApplicationTest, HandlerStackKeepsTheDefaultAtTheBottom)
{
    CTestApplication* application = MakeApplication({});
    // Registers the application without running it, so the test can call it directly. Registering
    // null at the end deletes it.
    CApplication::RegisterInstance(application);
    Quenta::IApplicationExceptionHandler* bottom = &application->GetTopExceptionHandler();
    EXPECT_NE(nullptr, dynamic_cast<Quenta::CApplicationExceptionHandlerDefault*>(bottom));
    CRecordingHandler handler;
    application->PushExceptionHandler(handler);
    EXPECT_EQ(&handler, &application->GetTopExceptionHandler());
    application->PopExceptionHandler();
    // Only the default handler is left at this point, so the second pop must change nothing.
    application->PopExceptionHandler();
    EXPECT_EQ(bottom, &application->GetTopExceptionHandler());
    CApplication::RegisterInstance(nullptr);
    EXPECT_TRUE(m_record.destroyed);
}

// Notes each begin with its text but just counts the ends, so a test can see that nested scopes do
// not come in pairs.
struct CCountingProgress : Quenta::IQuentaApplicationProgressHandler
{
    void OnBeginProgress(const String::CSmartString<wchar_t>& text) override
    {
        begun.push_back(String::ConvertToStdString(text));
    }
    void OnEndProgress() override { ++ended; }
    std::vector<std::string> begun;
    int ended = 0;
};

TEST_F(CApplicationTest, ProgressEndsOnceWhenTheOutermostScopeEnds)
{
    CTestApplication* application = MakeApplication({});
    CApplication::RegisterInstance(application);
    CCountingProgress progress;
    application->AddProgressHandler(progress);
    {
        Quenta::CApplicationProgressScope outer(L"outer");
        {
            Quenta::CApplicationProgressScope inner(L"inner");
            // Destroyed before inner, in reverse order of construction. Neither may report an end
            // while outer is still open.
            Quenta::CApplicationProgressHold hold;
        }
        EXPECT_EQ(0, progress.ended);
        // Ends the scope ahead of its destructor, which runs at the closing brace and must not
        // report a second end.
        outer.End();
        EXPECT_EQ(1, progress.ended);
    }
    EXPECT_EQ(1, progress.ended);
    // Nested scopes announce their text too, although a single end is reported for both.
    EXPECT_EQ((std::vector<std::string>{"outer", "inner"}), progress.begun);
    // Deletes the application while progress, which it refers to, still exists.
    CApplication::RegisterInstance(nullptr);
}

// An exception escaping an event handler: banner, top handler, event loop told to end.
class CThrowingObject : public QObject
{
public:
    bool event(QEvent* e) override
    {
        // Other events take the normal way, so that setting up and destroying the object does not
        // throw.
        if (e->type() == QEvent::User)
            throw std::runtime_error("handler %s failed");
        return QObject::event(e);
    }
};

TEST_F(CApplicationTest, EventHandlerExceptionIsReportedAndEndsTheLoop)
{
    // Both answers of the handler must lead to the same report and the same result of sendEvent.
    for (const bool handled : {false, true}) {
        SCOPED_TRACE(handled ? "handled" : "not handled");
        m_errors.ClearBuffer();
        CTestApplication* application = MakeApplication({});
        CApplication::RegisterInstance(application);
        CRecordingHandler handler;
        handler.answer = handled;
        application->PushExceptionHandler(handler);
        CThrowingObject target;
        // The name is set because the banner has to contain it.
        target.setObjectName("target");
        QEvent event(QEvent::User);
        // The exception must be caught on the way through the application and not reach this
        // caller; the event counts as not handled.
        EXPECT_FALSE(QCoreApplication::sendEvent(&target, &event));
        EXPECT_EQ(std::vector<std::string>{"std"}, handler.calls);
        const std::string output = Errors();
        EXPECT_NE(std::string::npos,
                  output.find("*** Unhandled std exception\n*** Qt information:\n"
                              "Error handler %s failed sending event QEvent to object target ("))
            << output;
        // The "%s" from the exception text must appear literally here and in the Qt line above.
        EXPECT_NE(std::string::npos, output.find("*** Exception information:\nhandler %s failed\n\n"));
        // Frees the place for the next round and lets go of the handler before it leaves its
        // scope.
        CApplication::RegisterInstance(nullptr);
    }
}

TEST_F(CApplicationTest, DefaultHandlerEndsTheRunningEventLoopWithZero)
{
    CTestApplication* application = MakeApplication({});
    CApplication::RegisterInstance(application);
    CThrowingObject target;
    QEventLoop loop;
    // A timer of 0 ms fires once the loop is running, so the exception arises inside exec(). No
    // handler was pushed, so the default one answers.
    QTimer::singleShot(0, [&target] {
        QEvent event(QEvent::User);
        QCoreApplication::sendEvent(&target, &event);
    });
    // A way out if the handler does not end the loop: the result is then 7 after 5 s, and the test
    // fails instead of hanging.
    QTimer::singleShot(5000, [&loop] { loop.exit(7); });
    EXPECT_EQ(0, loop.exec());
    EXPECT_NE(std::string::npos, Errors().find("*** Unhandled std exception\n"));
    CApplication::RegisterInstance(nullptr);
}

TEST_F(CApplicationTest, RecentFilesKeepNineDistinctEntriesMostRecentFirst)
{
    CTestApplication* application = MakeApplication({});
    CApplication::RegisterInstance(application);
    // Called by hand, since registering alone does not initialise the application.
    application->InitApplication();
    Quenta::CQuentaApplicationQtApp& qt = application->GetQtApplication();
    std::vector<QStringList> emitted;
    QObject::connect(&qt, &Quenta::CQuentaApplicationQtApp::updateRecentFileActions,
                     [&emitted](QStringList files) { emitted.push_back(files); });
    // Fills the list to its limit; file8 ends up first and file0 last.
    for (int i = 0; i < 9; ++i)
        qt.AddRecentFile(QString("/p/file%1.tolvi").arg(i));
    // Forgets the signals from the filling, so that the count below covers one call.
    emitted.clear();
    qt.AddRecentFile("/p/file3.tolvi");
    // Adding a file that is already listed signals twice; the last signal has to carry the
    // finished list.
    ASSERT_EQ(2u, emitted.size());
    const QStringList files = qt.GetRecentFileList();
    EXPECT_EQ(emitted.back(), files);
    EXPECT_EQ(9, files.size());
    EXPECT_EQ("/p/file3.tolvi", files.front());
    EXPECT_EQ(1, files.count("/p/file3.tolvi"));
    // The order is now 3, 8, 7, 6, 5, 4, 2, 1, 0, so a tenth entry pushes out file0, the one
    // unused for longest.
    qt.AddRecentFile("/p/new.tolvi");
    EXPECT_EQ(9, qt.GetRecentFileList().size());
    EXPECT_FALSE(qt.GetRecentFileList().contains("/p/file0.tolvi"));

    // Paths differing only in case are different files.
    qt.AddRecentFile("/P/FILE3.tolvi");
    EXPECT_EQ("/P/FILE3.tolvi", qt.GetRecentFileList().front());
    EXPECT_TRUE(qt.GetRecentFileList().contains("/p/file3.tolvi"));
    // A third spelling that matches neither entry, so removing it must leave both.
    qt.RemoveRecentFile("/p/FILE3.tolvi");
    EXPECT_TRUE(qt.GetRecentFileList().contains("/P/FILE3.tolvi"));
    EXPECT_TRUE(qt.GetRecentFileList().contains("/p/file3.tolvi"));

    // With nothing stored yet the given path comes back as the fallback; once a path is set, the
    // stored one is returned.
    EXPECT_EQ(std::wstring(L"/given"), std::wstring(qt.GetRecentUsedPath(Quenta::CFilePath(L"/given")).c_str()));
    qt.SetRecentUsedPath(Quenta::CFilePath(L"/last/used"));
    EXPECT_EQ(std::wstring(L"/last/used"), std::wstring(qt.GetRecentUsedPath(Quenta::CFilePath()).c_str()));
    CApplication::RegisterInstance(nullptr);
}

TEST_F(CApplicationTest, IniSitsBesideTheExecutableOrInTheUserConfigFolder)
{
    CTestApplication* application = MakeApplication({});
    CApplication::RegisterInstance(application);
    application->applicationFile = m_folder + "/bin/tolvi.exe";
    fs::create_directories(m_folder + "/bin");
    // The ini takes the executable's name with the extension exchanged: "tolvi.exe" gives
    // "tolvi.ini".
    EXPECT_EQ(m_folder + "/bin/tolvi.ini",
              String::ConvertToStdString(application->FrameworkIniPath().c_str()));
    // A folder nobody can write to, root included: a regular file stands where it should be.
    std::ofstream(m_folder + "/blocked").close();
    // The parent of this path is the regular file made above, so no ini can be created beside it
    // and the user's config folder has to be used.
    application->applicationFile = m_folder + "/blocked/tolvi";
    EXPECT_EQ(TolviTest::TempHome() + "/.config/TestApp/tolvi.ini",
              String::ConvertToStdString(application->FrameworkIniPath().c_str()));
    CApplication::RegisterInstance(nullptr);
}

} // namespace
