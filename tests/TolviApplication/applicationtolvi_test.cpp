/*
 * Runs the Tolvi application inside the test process and checks its archive lookup, order of
 * steps, exit codes, output and ini keys. The fixture's Run clears the record and both output
 * buffers, builds a CTestTolvi that works in the test's own folder, and hands it to
 * ExecuteApplication. The overrides note their steps in a record owned by the fixture, so the
 * assertions can read it after the application has ended. RunFresh adds a deleted ini and can run
 * CTestUsage instead, which lets the tests compare the short usage run with the whole one.
 */
#include <TolviApplication/applicationtolvi.h>
#include <TolviApplication/applicationtolviusage.h>

#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <qnCore/qnServices/controller/controllercollection.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnGfs/gfscryptosettings.h>
#include <qnCore/qnGfs/gfsdescriptor.h>
#include <qnCore/qnGfs/gfsencoderdecoredcryptoppaes.h>
#include <qnCore/qnGfs/gfsloader.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>
#include <qnCore/qnXmlManipulator/xsltmanipulator.h>

#include "testsupport.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QSettings>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Logic::CApplicationTolvi;
using Logic::CApplicationTolviUsage;

// The result owns its characters, so a Wide(...).c_str() passed as an argument stays valid until
// the end of that full expression, long enough for a path or string to be built from it.
std::wstring Wide(const std::string& text) { return String::ConvertToWide(text).c_str(); }

// What the runs of one test did.
struct stRecord
{
    // Holds the names in the order the overrides were called, which is what the order tests
    // compare; an empty list means that the run ended before any of these steps.
    std::vector<std::string> steps;
    // This flag and the next three are filled in by InitApplication after the base class has
    // finished; a run that doesn't get that far keeps the defaults.
    bool archiveHasBeside = false;
    bool archiveHasResources = false;
    bool fileLogging = false;
    std::string logFolder;
    // Set only by the recording command line; with productCommandLine it stays false whatever
    // loader the controller has.
    bool importHasTheArchive = false;
    bool contextMade = false;
};

// Replaces the steps that would do real work with recorded answers, while InitApplication,
// InitTranslations and the application context still run the base class. The fixed answers differ
// from path to path, so the exit code tells which one ended the run.
class CTestTolvi : public CApplicationTolvi
{
public:
    // Qt's application classes keep referring to argc and argv, so both must outlive this object;
    // Run passes the fixture's members for that reason.
    CTestTolvi(int& argc, char** argv, const std::string& folder, stRecord& record)
        : CApplicationTolvi(argc, argv), m_folder(folder), m_record(record)
    {
    }

    // The same file is opened by IniValue and SetIniValue, so a test can prepare settings before a
    // run and read back what it wrote.
    Quenta::CFilePath GetSettingsIniPath() override
    {
        return Quenta::CFilePath(Wide(m_folder + "/tolvi.ini").c_str());
    }
    // The archive search starts from this folder, so its two places are bin itself and the
    // Resources folder next to bin. The executable named here is never created by the fixture.
    Quenta::CFilePath GetApplicationPath(bool bFile) override
    {
        const std::string path = m_folder + (bFile ? "/bin/tolvi" : "/bin");
        return Quenta::CFilePath(Wide(path).c_str());
    }
    TString GetApplicationVersion() override
    {
        return version.empty() ? CApplicationTolvi::GetApplicationVersion()
                               : TString(Wide(version).c_str());
    }
    bool InitApplication() override
    {
        // The base call has to come first: it opens the archive and applies the logging setting,
        // and the lines below sample the outcome.
        const bool result = CApplicationTolvi::InitApplication();
        // WriteArchive is given a different entry name for each folder, so the entry found in the
        // loader tells which of the archives was opened.
        m_record.archiveHasBeside = GetGfsLoader().FileExists(L"gfs://beside.txt");
        m_record.archiveHasResources = GetGfsLoader().FileExists(L"gfs://resources.txt");
        m_record.fileLogging = IsFileLogging();
        m_record.logFolder = String::ConvertToStdString(GetLogFilePath().c_str());
        // Logging is switched off only after it was recorded; done earlier, fileLogging would be
        // false in every case of FileLoggingFollowsTheSetting.
        if (IsFileLogging())
            SetFileLogging(false);
        return result;
    }

    Quenta::CApplicationContextBase* GetApplicationContext() override
    {
        // The flag is noted on request and the real context is still made, so the product's
        // command line works as usual when it needs one.
        m_record.contextMade = true;
        return CApplicationTolvi::GetApplicationContext();
    }

    // Left empty, the product's own version is reported; a text set by the prepare callback plays
    // a run of another version.
    std::string version;
    // NotHandledYet lets the run go on to the next step, while another value ends it and becomes
    // the exit code, as the case with 5 shows.
    int updateAnswer = NotHandledYet;
    bool selfCheckPasses = true;
    // The product's own command line, not the recording one.
    bool productCommandLine = false;

protected:
    int ProceedXslt() override { return Step("xslt", 7); }
    int ProceedUpdateCommandLine() override { return Step("update", updateAnswer); }
    // The answer 0 makes this false, and the run then goes on to the translations.
    bool StartVersionCheck() override { return Step("version-check", 0) != 0; }
    void InitTranslations() override
    {
        // The step is noted before the base call, so it is listed even if loading the translations
        // fails.
        Step("translations", 0);
        CApplicationTolvi::InitTranslations();
    }
    // The base class is not called, so these runs load no configurations and show only that the
    // step was reached.
    void LoadConfigurations() override { Step("configurations", 0); }
    bool RunSelfCheck() override { return Step("self-check", selfCheckPasses ? 1 : 0) != 0; }
    int ProceedCommandLine() override
    {
        // The product's command line still notes its step first, so the list of steps is the same
        // in both modes.
        if (productCommandLine) {
            Step("command-line", 0);
            return CApplicationTolvi::ProceedCommandLine();
        }
        // The addresses are compared: the controller must use the very loader of this application,
        // not another one opened on the same archive.
        m_record.importHasTheArchive =
            GetControllerCollection()
                .GetController<Services::CNewProjectSessionController>()
                .GetArchiveLoader() == &GetGfsLoader();
        return Step("command-line", 4);
    }

private:
    // Handing the answer back lets an override note its step and return in one expression; the
    // bool overrides compare it with 0.
    int Step(const char* name, int answer)
    {
        m_record.steps.push_back(name);
        return answer;
    }

    std::string m_folder;
    // Refers to the fixture's m_record, which outlives the application. SetArguments resets that
    // object by assignment, so the reference stays good.
    stRecord& m_record;
};


// The executable's own run of the usage text, in the same folders as CTestTolvi.
class CTestUsage : public CApplicationTolviUsage
{
public:
    // The argument rule of CTestTolvi holds here as well: argc and argv are the fixture's members
    // and stay in place for the whole run.
    CTestUsage(int& argc, char** argv, const std::string& folder)
        : CApplicationTolviUsage(argc, argv), m_folder(folder)
    {
    }

    Quenta::CFilePath GetSettingsIniPath() override
    {
        return Quenta::CFilePath(Wide(m_folder + "/tolvi.ini").c_str());
    }
    Quenta::CFilePath GetApplicationPath(bool bFile) override
    {
        const std::string path = m_folder + (bFile ? "/bin/tolvi" : "/bin");
        return Quenta::CFilePath(Wide(path).c_str());
    }

private:
    std::string m_folder;
};

// Owns everything a run refers to: the folder, the argument storage, the record and the two
// captured outputs. One test may run the application several times, and archives and ini values
// carry over between its runs unless they are removed.
class CApplicationTolviTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Trace lines and error lines go to separate buffers, which lets a test prove that a
        // message went to one output and not to the other.
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddOutput(&m_buffer, false, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                                center.GetBuiltIns().m_directChannel, m_buffer);
        center.AddOutput(&m_errors, false, nullptr);
        center.AttachMessageSourceChannelOutput(
            *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName),
            center.GetBuiltIns().m_directChannel, m_errors);
        // The test's name is part of the path, so the archives and ini files of one test can't be
        // picked up by another in the shared home.
        m_folder = TolviTest::TempHome() + "/tolvi-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::create_directories(m_folder + "/bin");
        fs::create_directories(m_folder + "/Resources");
    }
    void TearDown() override
    {
        // The center outlives the fixture while the buffers are its members, so they have to be
        // taken out before they are destroyed.
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_errors, nullptr);
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_buffer, nullptr);
    }

    // An archive packed with the build's key, as the build packs Tolvi.gfs, holding one entry.
    void WriteArchive(const std::string& folder, const std::string& entry)
    {
        // A small source tree is built first: store.xml names files as its root and lists the
        // entry, whose content is its own name. The descriptor is loaded from that list and packs
        // the tree into Tolvi.gfs in the target folder.
        const std::string source = m_folder + "/archive-source";
        fs::create_directories(source + "/files");
        // The unnamed stream is closed at the end of the statement, so the content is on disk
        // before the descriptor is loaded and the archive written.
        std::ofstream(source + "/files/" + entry) << entry;
        std::ofstream(source + "/store.xml")
            << "<gfs root='files'><file>" << entry << "</file></gfs>";
        // The descriptor is given a pointer to the encoder, so the encoder is declared first and
        // is destroyed last.
        Quenta::CGfsEncoderDecoredCryptoppAES aes;
        Quenta::CGfsCryptoSettings::ConfigureWithDefaults(aes);
        Quenta::CGfsDescriptor descriptor(&aes);
        descriptor.LoadDescriptor(Wide(source + "/store.xml").c_str());
        descriptor.WriteArchive(Wide(folder + "/Tolvi.gfs").c_str());
        fs::remove_all(source);
    }

    // One whole run as the entry makes it; the application is gone afterwards.
    int Run(std::vector<std::string> arguments, const std::function<void(CTestTolvi&)>& prepare =
                                                    std::function<void(CTestTolvi&)>())
    {
        // Must come before the constructor, which takes the new argc and argv; it also clears what
        // the previous run left in the record and the buffers.
        SetArguments(arguments);
        CTestTolvi* application = new CTestTolvi(m_argc, m_argv.data(), m_folder, m_record);
        // An empty function, including one made from nullptr in a case table, is skipped. The
        // callback gets the application after construction but before any step, so it can still
        // change the answers.
        if (prepare)
            prepare(*application);
        return Quenta::CApplication::ExecuteApplication(application);
    }

    // What a run left: its exit code, its two outputs and the keys it wrote to the ini.
    struct stRunResult
    {
        int result;
        std::string output;
        std::string errors;
        QStringList keys;
        bool operator==(const stRunResult& other) const
        {
            return result == other.result && output == other.output && errors == other.errors &&
                   keys == other.keys;
        }
    };
    // One run from a fresh ini: of the executable's usage application, or of the whole road
    // with the product's own command line.
    stRunResult RunFresh(const std::vector<std::string>& arguments, bool bUsage)
    {
        // Keys left by an earlier run would hide that this one failed to write them, so each run
        // starts without the file; removing an absent file is no error.
        fs::remove(m_folder + "/tolvi.ini");
        stRunResult run;
        if (bUsage) {
            SetArguments(arguments);
            run.result = Quenta::CApplication::ExecuteApplication(
                new CTestUsage(m_argc, m_argv.data(), m_folder));
        } else {
            run.result = Run(arguments, [](CTestTolvi& a) { a.productCommandLine = true; });
        }
        // Copies are taken now because the next SetArguments clears both buffers, and callers
        // compare the results of two runs.
        run.output = Output();
        run.errors = Errors();
        QSettings ini(QString::fromStdString(m_folder + "/tolvi.ini"), QSettings::IniFormat);
        // Only the names of the keys are kept, so values that may differ between two runs, such as
        // the install date, don't disturb the comparison.
        run.keys = ini.allKeys();
        return run;
    }
    void SetArguments(const std::vector<std::string>& arguments)
    {
        // All strings are stored before the first pointer is taken, since growing the vector could
        // move them and leave m_argv pointing at old places. For {"-help"} the strings are "tolvi"
        // and "-help", m_argv holds three entries with the closing null, and m_argc is 2.
        m_arguments = {"tolvi"};
        m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
        m_argv.clear();
        for (std::string& argument : m_arguments)
            m_argv.push_back(&argument[0]);
        // By the C convention argv[argc] is null; the entry is not counted, which is why m_argc is
        // taken from m_arguments.
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());
        m_record = stRecord();
        m_buffer.ClearBuffer();
        m_errors.ClearBuffer();
    }

    QString IniValue(const char* key)
    {
        // A new QSettings per call reads what the finished run left in the file; an absent key
        // gives an empty text.
        QSettings ini(QString::fromStdString(m_folder + "/tolvi.ini"), QSettings::IniFormat);
        return ini.value(QLatin1String(key)).toString();
    }
    // A null value removes the key, while an empty text stores it with no content, two cases the
    // settings tests keep apart. The local QSettings writes its changes when it is destroyed, so
    // the file is ready when the call returns.
    void SetIniValue(const char* key, const char* value)
    {
        QSettings ini(QString::fromStdString(m_folder + "/tolvi.ini"), QSettings::IniFormat);
        if (value)
            ini.setValue(QLatin1String(key), QString::fromUtf8(value));
        else
            ini.remove(QLatin1String(key));
    }
    std::string Output() const { return String::ConvertToStdString(m_buffer.GetBuffer()); }
    // What went to standard error.
    std::string Errors() const { return String::ConvertToStdString(m_errors.GetBuffer()); }

    std::string m_folder;
    stRecord m_record;
    std::vector<std::string> m_arguments;
    // Points into the strings of m_arguments, so the two must be changed together, as SetArguments
    // does.
    std::vector<char*> m_argv;
    int m_argc = 0;
    Quenta::MessageCenter::CMessageOutputStringBuffer m_buffer{false};
    Quenta::MessageCenter::CMessageOutputStringBuffer m_errors{false};
};

// The archive in Resources is tried alone first. The second run has both archives in place, so
// finding beside.txt and missing resources.txt proves that the folder of the executable comes
// first and that only one archive is opened.
TEST_F(CApplicationTolviTest, FindsTheArchiveBesideTheExecutableThenInResources)
{
    WriteArchive(m_folder + "/Resources", "resources.txt");
    EXPECT_EQ(Run({}), 4) << Output();
    EXPECT_TRUE(m_record.archiveHasResources);

    WriteArchive(m_folder + "/bin", "beside.txt");
    EXPECT_EQ(Run({}), 4) << Output();
    EXPECT_TRUE(m_record.archiveHasBeside);
    EXPECT_FALSE(m_record.archiveHasResources);

    // The static search takes the folder as an argument, so it can be asked without an application
    // object; it returns the full path of the file it found.
    EXPECT_EQ(String::ConvertToStdString(
                  CApplicationTolvi::SearchForGfsFile(L"Tolvi.gfs", Wide(m_folder + "/bin").c_str())
                      .c_str()),
              m_folder + "/bin/Tolvi.gfs");
}

TEST_F(CApplicationTolviTest, NeverTakesTheArchiveFromTheWorkingFolder)
{
    const std::string working = m_folder + "/work";
    fs::create_directories(working);
    WriteArchive(working, "beside.txt");
    // The working folder belongs to the whole process, so it is put back before the checks and
    // before other tests run.
    const fs::path previous = fs::current_path();
    fs::current_path(working);
    const int result = Run({"-help"});
    fs::current_path(previous);

    EXPECT_EQ(result, 1);
    // No step was noted, so the missing archive ended the run with 1 ahead of even the update
    // path.
    EXPECT_TRUE(m_record.steps.empty());
    // One line naming both places looked in.
    EXPECT_EQ("Can't find GFS file [Tolvi.gfs] at any know data path; " + m_folder +
                  "/bin/Tolvi.gfs; " + m_folder + "/bin/../Resources/Tolvi.gfs\n",
              Errors());
    // The failure belongs to the error output alone; the trace output must not repeat it.
    EXPECT_EQ(std::string::npos, Output().find("GFS")) << Output();
}

// No archive is written here on purpose: were it looked for, the search would fail and leave its
// message in one of the two outputs checked below.
TEST_F(CApplicationTolviTest, CrashReportRunWritesInstallValuesWithoutTheArchive)
{
    // The crash-handler controller takes the run over before any command path; with no report
    // server configured it sends nothing and ends with 0.
    EXPECT_EQ(Run({"-crash-report"}), 0);
    EXPECT_NE(Output().find("No crash report server is configured"), std::string::npos)
        << Output();
    EXPECT_TRUE(m_record.steps.empty());
    EXPECT_EQ((Output() + Errors()).find("Can't find GFS file"), std::string::npos) << Errors();
    // The first run stores the same version under both keys; they part only when another version
    // runs later.
    EXPECT_EQ(IniValue("InstallFirstVersion").toStdString(), "1.0.2.18");
    EXPECT_EQ(IniValue("InstalledVersion").toStdString(), "1.0.2.18");
    EXPECT_FALSE(IniValue("InstallFirstDate").isEmpty());
    EXPECT_FALSE(m_record.fileLogging);
}

TEST_F(CApplicationTolviTest, LaterRunsOfAnotherVersionChangeOnlyTheInstalledVersion)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    // This first run creates the three install values; the ini is kept for the second run, which
    // must find them there.
    Run({});
    const QString firstDate = IniValue("InstallFirstDate");
    EXPECT_TRUE(firstDate.startsWith(QStringLiteral("20"))) << firstDate.toStdString();
    EXPECT_EQ(IniValue("InstallFirstVersion").toStdString(), "1.0.2.18");
    EXPECT_EQ(IniValue("InstalledVersion").toStdString(), "1.0.2.18");

    // Only the reported version changes, so a new InstalledVersion next to an unchanged date and
    // first version shows that the first-install values are written once.
    Run({}, [](CTestTolvi& application) { application.version = "1.0.3.1"; });
    EXPECT_EQ(IniValue("InstallFirstDate"), firstDate);
    EXPECT_EQ(IniValue("InstallFirstVersion").toStdString(), "1.0.2.18");
    EXPECT_EQ(IniValue("InstalledVersion").toStdString(), "1.0.3.1");
}

TEST_F(CApplicationTolviTest, FileLoggingFollowsTheSetting)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    // "Yes" and the non-zero number 2 turn logging on; 0, "no", the unreadable "abc" and an absent
    // key leave it off.
    const std::vector<std::pair<const char*, bool>> cases = {
        {"Yes", true}, {"0", false}, {"no", false}, {nullptr, false}, {"abc", false}, {"2", true}};
    for (const auto& c : cases) {
        // The null value takes the key out again, so the absent case doesn't see the "no" stored
        // by the case before it.
        SetIniValue("cfg/system/enable-file-logging", c.first);
        Run({});
        EXPECT_EQ(m_record.fileLogging, c.second) << (c.first ? c.first : "(absent)");
    }
    // The logs live in the private home's state folder whatever the outer environment says.
    const std::string logs = TolviTest::TempHome() + "/.local/state/Tolvi/log";
    // Checks the folder as recorded by the last run of the loop.
    EXPECT_EQ(m_record.logFolder, logs);
    bool found = false;
    // A folder that doesn't exist makes the iterator throw, which also fails the test. A file name
    // must have at least five characters to count.
    for (const fs::directory_entry& entry : fs::directory_iterator(logs))
        found = found || entry.path().filename().string().size() > 4;
    EXPECT_TRUE(found);
    // The mask leaves just the read, write and execute bits, which must be exactly 0700:
    // everything for the owner and nothing for group or others.
    EXPECT_EQ(fs::status(logs).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST_F(CApplicationTolviTest, TriesTheCommandPathsInTheirOrder)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    struct stCase
    {
        std::vector<std::string> arguments;
        std::function<void(CTestTolvi&)> prepare;
        int result;
        std::vector<std::string> steps;
    };
    // A run that gets past the update path notes these four steps before it reaches the self-check
    // or the command line.
    const std::vector<std::string> beforeCheck = {"update", "version-check", "translations",
                                                  "configurations"};
    // Works on a copy, so each call gives the four common steps plus one last step and beforeCheck
    // stays unchanged for the next case.
    auto with = [&](std::string last) {
        std::vector<std::string> steps = beforeCheck;
        steps.push_back(last);
        return steps;
    };
    // The xslt path ends the run with 7 before the update path is asked. An update answer of 5
    // ends it at the first step, and the self-check turns true into exit code 0 and false into 1.
    const std::vector<stCase> cases = {
        {{"-xslt", "a.xsl", "in.xml", "out.xml"}, nullptr, 7, {"xslt"}},
        {{"-self-check"}, nullptr, 0, with("self-check")},
        {{"-self-check"}, [](CTestTolvi& a) { a.selfCheckPasses = false; }, 1, with("self-check")},
        {{"-help"}, nullptr, 4, with("command-line")},
        {{"-help"}, [](CTestTolvi& a) { a.updateAnswer = 5; }, 5, {"update"}},
    };
    for (const stCase& c : cases) {
        EXPECT_EQ(Run(c.arguments, c.prepare), c.result) << c.arguments[0];
        EXPECT_EQ(m_record.steps, c.steps) << c.arguments[0];
        // The line appears in every case, the xslt run included, so it is printed ahead of all the
        // command paths.
        EXPECT_NE(Output().find("Initializing Tolvi system...\n"), std::string::npos);
    }
}

// The usage text is fixed: a run that only asks for it passes the same steps and prints the
// same lines without the model database and the controllers; any path tried before the
// command line takes the whole road.
TEST_F(CApplicationTolviTest, AUsageRunMakesNoApplicationContext)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    const std::vector<std::string> steps = {"update", "version-check", "translations",
                                            "configurations", "command-line"};
    // The real command line is needed here, since the recording one asks for the controllers and
    // would spoil the check of contextMade.
    auto product = [](CTestTolvi& a) { a.productCommandLine = true; };
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"-help"}, std::vector<std::string>{},
          std::vector<std::string>{"--HELP", "-verbose"}}) {
        // The run without arguments has no first element, so it gets a name of its own for the
        // failure messages.
        const std::string name = arguments.empty() ? "(none)" : arguments[0];
        EXPECT_EQ(Run(arguments, product), 0) << name;
        EXPECT_FALSE(m_record.contextMade) << name;
        EXPECT_EQ(m_record.steps, steps) << name;
        // The searched text spans both parts, so any line printed between the start message and
        // the usage text would fail the check.
        EXPECT_NE(Output().find("Initializing Tolvi system...\n\nUsage: tolvi input_command"),
                  std::string::npos)
            << Output();
        EXPECT_NE(Output().find("-self-test         : validate tovli functions"),
                  std::string::npos);
    }
    // These options belong to paths tried ahead of the command line, so each of them must bring
    // the context back even though -help is also given.
    for (const char* before : {"-self-check", "-application-updated", "-xslt"}) {
        Run({"-help", before}, product);
        EXPECT_TRUE(m_record.contextMade) << before;
    }
}

// What the parser takes for an option and no command takes ends the run before any path; the
// known ones match with any number of dashes and in any case, values are no options.
TEST_F(CApplicationTolviTest, AnOptionNoCommandTakesEndsTheRunNamingIt)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    // Each case has one option that must be named in the error. "-orm=doctrine" is taken whole and
    // not split at the equals sign, and "-5" and a lone "-" count as options, whereas "doctrine"
    // after -orm is a value.
    const struct
    {
        std::vector<std::string> arguments;
        std::string unknown;
    } cases[] = {
        {{"-hepl"}, "-hepl"},
        {{"-import-project", "dir", "-orm", "doctrine", "-export-image", "a.png", "-withoutborder"},
         "-withoutborder"},
        {{"-orm=doctrine"}, "-orm=doctrine"},
        {{"-verbose", "-5"}, "-5"},
        {{"-help", "-"}, "-"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(1, Run(c.arguments)) << c.unknown;
        EXPECT_TRUE(m_record.steps.empty()) << c.unknown;
        const std::string line = "Error: Unknown option `" + c.unknown + "`. Check help for more info.\n";
        // The whole error output is compared, so exactly one line may be written and the option
        // appears as it was typed.
        EXPECT_EQ(line, Errors()) << Output();
        EXPECT_EQ(std::string::npos, Output().find("Error")) << Output();
    }
    // Accepted options go through all five steps and end with the recorded 4; "value" has no dash
    // and is therefore not refused.
    for (const std::vector<std::string>& known :
         {std::vector<std::string>{"--HELP"}, std::vector<std::string>{"-Verbose", "-help"},
          std::vector<std::string>{"-help", "value", "---VERBOSE"}}) {
        EXPECT_EQ(4, Run(known)) << known[0] << Output();
        EXPECT_EQ((std::vector<std::string>{"update", "version-check", "translations",
                                            "configurations", "command-line"}),
                  m_record.steps)
            << known[0];
    }
}

TEST_F(CApplicationTolviTest, TracesTheProductsIdentityAtStart)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    Run({});
    // With a search position of 0, rfind can only match at the very start, so the result 0 means
    // that this is the first line of the output.
    EXPECT_EQ(Output().rfind("Starting application [Tolvi for linux 64-bit] version [1.0.2.18].\n", 0),
              0u)
        << Output();

    // Qt allows one application object at a time; the one made by Run has already ended. The name
    // and argv are declared before the object and so outlive it.
    int argc = 1;
    char name[] = "tolvi";
    char* argv[] = {name, nullptr};
    CApplicationTolvi application(argc, argv);
    EXPECT_EQ(String::ConvertToStdString(application.GetApplicationCode()), "tolvi");
    EXPECT_EQ(String::ConvertToStdString(application.GetApplicationNameNoSpaces()), "Tolvi");
    EXPECT_EQ(String::ConvertToStdString(application.GetBuildDate().Format(L"%Y-%m-%d")),
              "2014-05-07");
    EXPECT_EQ(application.GetUseIniSettings(), 1);
    EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Tolvi");
    EXPECT_EQ(QCoreApplication::applicationVersion().toStdString(), "1.0.2.18");
}

// The usage text and the option errors draw nothing: their runs get a core application, which
// loads no platform plugin; every other road keeps the GUI layer it may draw with.
TEST_F(CApplicationTolviTest, OnlyTheUsageRoadGoesWithoutTheGuiLayer)
{
    // The flag says whether a GUI application is expected. The misspelt "-export-imag" makes an
    // option error and needs none, while "-export-image" draws and does; -help doesn't win over
    // -xslt or -self-check.
    const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
        {{}, false},
        {{"-help"}, false},
        {{"--HELP", "-verbose"}, false},
        {{"-help", "-bogus"}, false},
        {{"-bogus"}, false},
        {{"-import-project", "app", "-orm", "doctrine2", "-export-imag", "out.png"}, false},
        {{"-help", "-xslt"}, true},
        {{"-help", "-self-check"}, true},
        {{"-import-project", "app", "-orm", "doctrine2", "-export-image", "out.png"}, true},
    };
    for (const auto& item : cases) {
        // The strings are complete before their addresses are taken, as in SetArguments, and they
        // are declared ahead of the application that refers to them.
        std::vector<std::string> words{"tolvi"};
        words.insert(words.end(), item.first.begin(), item.first.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(&word[0]);
        argv.push_back(nullptr);
        int argc = static_cast<int>(words.size());
        // Constructing the object is enough, since the kind of Qt application is settled there
        // from the arguments. It ends with the loop body, which frees the single Qt instance for
        // the next case.
        CApplicationTolvi application(argc, argv.data());
        // The cast gives null for a plain core application, so the comparison tells the two kinds
        // apart.
        EXPECT_EQ(item.second, qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
            << testing::PrintToString(item.first);
        EXPECT_EQ(QCoreApplication::applicationName().toStdString(), "Tolvi");
    }
}


// The executable prints the usage text and refuses options itself: line for line, on the same
// outputs and with the same exit code and ini keys as the whole road, the archive missing too.
TEST_F(CApplicationTolviTest, TheUsageRunPrintsWhatTheWholeRoadPrints)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    const std::vector<std::vector<std::string>> cases = {
        {"-help"}, {}, {"--HELP", "-verbose"}, {"-hepl"}, {"-help", "-"}, {"-help", "value"},
        {"-import-project", "app", "-orm", "doctrine2", "-export-image", "a.png", "--expot-image"},
        {"-verbose", "-orm=doctrine2"}};
    for (const std::vector<std::string>& arguments : cases) {
        const std::string name = testing::PrintToString(arguments);
        // The whole run goes first and its result is held by value; the usage run then starts from
        // the same state with a new ini and cleared buffers.
        const stRunResult whole = RunFresh(arguments, false);
        const stRunResult usage = RunFresh(arguments, true);
        // The separate checks show which part differs; the comparison of the full results below
        // covers the four together.
        EXPECT_EQ(whole.result, usage.result) << name;
        EXPECT_EQ(whole.output, usage.output) << name;
        EXPECT_EQ(whole.errors, usage.errors) << name;
        EXPECT_EQ(whole.keys, usage.keys) << name;
        EXPECT_TRUE(whole == usage) << name;
    }
    // Two runs that both printed nothing would also be equal, so the usage text itself is checked
    // once.
    EXPECT_NE(RunFresh({"-help"}, true).output.find("Initializing Tolvi system...\n\nUsage: tolvi"),
              std::string::npos);
    EXPECT_EQ(RunFresh({}, true).keys,
              (QStringList{"InstallFirstDate", "InstallFirstVersion", "InstalledVersion"}));

    // Without the archive the two roads must still agree: the usage run ends with 1 and writes the
    // same search failure to the same output.
    fs::remove(m_folder + "/bin/Tolvi.gfs");
    const stRunResult whole = RunFresh({"-help"}, false);
    const stRunResult usage = RunFresh({"-help"}, true);
    EXPECT_EQ(usage.result, 1);
    EXPECT_NE(usage.errors.find("Can't find GFS file [Tolvi.gfs] at any know data path"),
              std::string::npos)
        << usage.errors;
    EXPECT_EQ(whole.output, usage.output);
    EXPECT_EQ(whole.errors, usage.errors);
}

// The arguments and then the settings decide: what the whole road would do more than print
// the usage text (another command, a log, a version check against a release service) goes
// to the program's library.
TEST_F(CApplicationTolviTest, TheUsageRunLeavesEverythingElseToTheWholeRoad)
{
    // The flag tells whether the arguments alone allow the usage application. An unknown option is
    // enough even next to a known one, so "-log" with "-hepl" is true, while "-help" with "-log"
    // is false because a log is wanted.
    const std::vector<std::pair<std::vector<std::string>, bool>> arguments = {
        {{}, true},
        {{"-help"}, true},
        {{"--HELP", "-verbose"}, true},
        {{"-hepl"}, true},
        {{"-log", "-hepl"}, true},
        {{"-help", "-log"}, false},
        {{"-help", "-xslt"}, false},
        {{"-help", "-self-check"}, false},
        {{"-help", "-application-updated"}, false},
        {{"-self-test"}, false},
        {{"-import-project", "app", "-orm", "doctrine2", "-export-image", "out.png"}, false},
        // The argument errors that need the catalogue or the file system, and those that the
        // product's command line finds, are the whole road's.
        {{"-verbose"}, false},
        {{"-import-project", "app", "-export-image", "out.png"}, false},
        {{"-import-project", "app", "-orm", "doctrine2", "-export-image", "out.jpg"}, false},
        {{"-import-project", "app", "-orm", "hibernate", "-export-image", "out.png"}, false},
    };
    for (const auto& item : arguments) {
        // Used only to build argc and argv; MayTakeTheRun is static and no application is made in
        // this loop.
        SetArguments(item.first);
        EXPECT_EQ(item.second, CApplicationTolviUsage::MayTakeTheRun(m_argc, m_argv.data()))
            << testing::PrintToString(item.first);
    }

    const struct
    {
        const char* key;
        const char* value;
        bool bKeeps;
    } settings[] = {
        {nullptr, nullptr, true},
        {"cfg/system/enable-file-logging", "Yes", false},
        {"cfg/system/enable-file-logging", "2", false},
        {"cfg/system/enable-file-logging", "0", true},
        {"cfg/system/enable-file-logging", "no", true},
        {"cfg/system/releaseServiceAddress", "https://releases.example", false},
        {"cfg/system/releaseServiceAddress", "", true},
        {"cfg/system/updaterAddress", "https://updates.example", false},
        {"cfg/system/language", "de", true},
    };
    for (const auto& setting : settings) {
        // The previous setting must not remain in force; with the null key no ini file exists at
        // all.
        fs::remove(m_folder + "/tolvi.ini");
        if (setting.key)
            SetIniValue(setting.key, setting.value);
        const std::string name = setting.key ? std::string(setting.key) + "=" + setting.value : "";
        for (const std::vector<std::string>& words :
             {std::vector<std::string>{"-help"}, std::vector<std::string>{"-bogus"}}) {
            SetArguments(words);
            // The application is built but not executed, because the question is only about its
            // arguments and settings; it ends before the next one is made.
            CTestUsage application(m_argc, m_argv.data(), m_folder);
            // An option no command takes is refused before any setting is read.
            EXPECT_EQ(words[0] == "-bogus" || setting.bKeeps, application.SettingsKeepTheRun())
                << name << " " << words[0];
        }
    }
}

} // namespace

// Stands outside the unnamed namespace but can still use its fixture, as both are in the same
// translation unit.
TEST_F(CApplicationTolviTest, StartUpRegistersBothExtensionModulesOfTheProgram)
{
    WriteArchive(m_folder + "/bin", "beside.txt");
    EXPECT_EQ(Run({}), 4) << Output();
    // The imports read their configurations and scripts from the same archive.
    EXPECT_TRUE(m_record.importHasTheArchive);
    // The modules stay registered for the process: a stylesheet of each namespace runs.
    Quenta::CXmlManipulator input;
    // ASSERT_TRUE ends the test here, since the transformation below has no meaning without its
    // input or its stylesheet.
    ASSERT_TRUE(input.LoadFromBuffer(String::CSmartString<char>("<e a='1'/>")));
    Quenta::CXsltManipulator stylesheet;
    // The o prefix is declared as an extension prefix, so its element is executed and not copied
    // into the output. For an element e with a='1' it writes one orm attribute named a with the
    // text 1, and the function of the other namespace finds no annotation x and gives false.
    ASSERT_TRUE(stylesheet.LoadFromString(
        String::CSmartString<char>(
            "<xsl:stylesheet version='1.0' xmlns:xsl='http://www.w3.org/1999/XSL/Transform' "
            "xmlns:o='urn:tolvi:xslt:orm-attributes' xmlns:a='urn:tolvi:xslt:annotations' "
            "extension-element-prefixes='o a'><xsl:output method='xml' omit-xml-declaration='yes'/>"
            "<xsl:template match='/e'><out><o:ConvertAttributesToOrmAttributes encapsule='yes'/>"
            "<xsl:value-of select=\"a:ExistsAnnotationElementByFullName('x')\"/></out>"
            "</xsl:template></xsl:stylesheet>"),
        L"modules.xsl"));
    std::string text = stylesheet.TransformToString(input).c_str();
    // Line ends after the last tag are dropped so that the comparison is about the content; the
    // test for empty text comes first because back() needs a character.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    EXPECT_EQ("<out><orm-attributes><attribute name=\"a\">1</attribute></orm-attributes>false</out>",
              text);
}
