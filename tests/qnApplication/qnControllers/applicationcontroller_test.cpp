/*
 * Checks two duties of CApplicationController: comparing loaded library versions with those
 * compiled in, and restarting the program with the right arguments. A derived controller replaces
 * the version lookup and the program to start, while the logic under test stays in the base class.
 * For a restart, the fixture registers an application with chosen arguments; the started printer
 * writes what it received to a file named in an environment variable, and the test reads that file
 * back.
 */
#include <qnApplication/qnControllers/applicationcontroller.h>

#include <qnApplication/qnApp/quentaapplication.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messageoutputstringbuffer.h>
#include <qnCore/qnServices/controller/applicationcontextbase.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <QtCore/QtGlobal>

#include <libxml/xmlversion.h>
#include <libxslt/xsltconfig.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace
{

namespace fs = std::filesystem;

// A self-check whose loaded versions can be faked, and a restart that starts the argument
// printer beside the test executables instead of this test program.
class CTestController : public Services::CApplicationController
{
public:
    std::string fakedLibrary;
    std::string fakedVersion;

protected:
    String::CSmartString<char> GetLoadedLibraryVersion(const char* name) override
    {
        // Only the named library gets the faked version; the others are still looked up for real.
        // The name must not be null, because it is compared with a std::string.
        if (fakedLibrary == name)
            return String::CSmartString<char>(fakedVersion.c_str());
        return CApplicationController::GetLoadedLibraryVersion(name);
    }
    Quenta::CFilePath GetRestartProgram() override
    {
        // The link leads to the running test binary whatever the working directory is. The program
        // name in the arguments couldn't serve here, since StartApplication makes it up.
        const fs::path printer =
            fs::read_symlink("/proc/self/exe").parent_path() / "tolvi_test_printargs";
        return Quenta::CFilePath(printer.wstring().c_str());
    }
};

class CTestApplication : public Quenta::CApplication
{
public:
    CTestApplication(int& argc, char** argv) : CApplication(argc, argv) {}
    int ExecuteMainApplication() override { return 0; }
    Quenta::CApplicationContextBase* GetApplicationContext() override { return &m_context; }

private:
    Quenta::CApplicationContextBase m_context;
};

// Returns the message of the failed check, or "passed", so one comparison covers both outcomes.
// Other exception types pass through.
std::string SelfCheckFailure(CTestController& controller)
{
    try {
        controller.SelfCheck();
    } catch (const Quenta::exception& e) {
        return String::ConvertToStdString(e.GetErrorMessage());
    }
    return "passed";
}

// A registered application started with the given arguments; the restart reads them from its
// parser.
class CApplicationControllerRestart : public testing::Test
{
protected:
    void SetUp() override
    {
        // One file per test, so that no test reads the arguments received in another.
        m_output =
            fs::path(TolviTest::TempHome()) /
            (std::string(testing::UnitTest::GetInstance()->current_test_info()->name()) + ".args");
        // The started program inherits the environment and so learns where to write. The 1
        // replaces the value left by the previous test.
        setenv("TOLVI_PRINTARGS_OUT", m_output.c_str(), 1);
        Quenta::MessageCenter::CMessageCenter& center =
            Quenta::MessageCenter::CMessageCenter::Instance();
        center.AddOutput(&m_trace, false, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource,
                                                center.GetBuiltIns().m_directChannel, m_trace);
    }
    void TearDown() override
    {
        // The message center outlives the fixture, so the buffer must be detached before it is
        // destroyed.
        Quenta::MessageCenter::CMessageCenter::Instance().RemoveMessageOutput(m_trace, nullptr);
        Quenta::CApplication::RegisterInstance(nullptr);
    }

    // Call this once per test, as m_argv is only appended to. The made-up program path contains a
    // blank and must not turn up among the restart arguments.
    void StartApplication(std::vector<std::string> arguments)
    {
        m_arguments = {"/opt/Tolvi App/tolvi"};
        m_arguments.insert(m_arguments.end(), arguments.begin(), arguments.end());
        // Pointers are taken only after the vector is complete, because growing it could move the
        // strings. With {"-log"} m_argv gets three entries, the last one null, while m_argc is 2.
        for (std::string& argument : m_arguments)
            m_argv.push_back(&argument[0]);
        m_argv.push_back(nullptr);
        m_argc = static_cast<int>(m_arguments.size());
        Quenta::CApplication::RegisterInstance(new CTestApplication(m_argc, m_argv.data()));
    }

    // The arguments the started program received, one a line; waits for a detached start.
    std::vector<std::string> Received(bool bWait = false)
    {
        // Waits at most 500 times 10 ms, about five seconds. A file that never appears gives an
        // empty list rather than an error. Since each line counts as one argument, test arguments
        // must not contain line breaks.
        for (int i = 0; bWait && !fs::exists(m_output) && i < 500; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::vector<std::string> lines;
        std::ifstream file(m_output);
        for (std::string line; std::getline(file, line);)
            lines.push_back(line);
        return lines;
    }

    fs::path m_output;
    std::vector<std::string> m_arguments;
    std::vector<char*> m_argv;
    int m_argc = 0;
    Quenta::MessageCenter::CMessageOutputStringBuffer m_trace{false};
    CTestController controller;
};

} // namespace

TEST(CApplicationController, SelfCheckPassesOnThisBuild)
{
    CTestController controller;
    EXPECT_EQ("passed", SelfCheckFailure(controller));
}

TEST(CApplicationController, SelfCheckFailsWithTheLibrarysMessageWhenALoadedVersionDiffers)
{
    // The message names the loaded version first and the compiled one second. The latter comes
    // from the library headers, so the expected text follows a library update.
    const struct {
        const char* library;
        const char* version;
        std::string message;
    } cases[] = {
        {"Qt", "4.8.7",
         std::string("Invalid Qt library version. Compiled with [4.8.7] instead [") +
             QT_VERSION_STR + "]"},
        {"XmlManipulator", "2.9.0",
         std::string("Invalid XmlManipulator library version. Compiled with [2.9.0] instead [") +
             LIBXML_DOTTED_VERSION + "]"},
        {"XsltManipulator", "1.1.27",
         std::string("Invalid XsltManipulator library version. Compiled with [1.1.27] instead [") +
             LIBXSLT_VERSION_STRING + "]"},
    };
    for (const auto& c : cases) {
        CTestController controller;
        controller.fakedLibrary = c.library;
        controller.fakedVersion = c.version;
        EXPECT_EQ(c.message, SelfCheckFailure(controller)) << c.library;
    }
}

// Blanks and quotes would break if the arguments were joined into one command line and split
// again. The last flag asks for the current arguments; with the second one true the output can be
// read without waiting.
TEST_F(CApplicationControllerRestart, KeepsEveryOriginalArgumentWholeBeforeTheGivenOnes)
{
    StartApplication({"-log", "a value with blanks", "quoted \"part\""});
    EXPECT_EQ(0,
              controller.RestartApplication({"-application-update-completed"}, true, false, true));
    EXPECT_EQ((std::vector<std::string>{"-log", "a value with blanks", "quoted \"part\"",
                                        "-application-update-completed"}),
              Received());
}

TEST_F(CApplicationControllerRestart, WithoutCurrentArgumentsPassesOnlyTheGivenOnes)
{
    StartApplication({"-log"});
    EXPECT_EQ(0, controller.RestartApplication({"-x", "two words"}, true, false, false));
    EXPECT_EQ((std::vector<std::string>{"-x", "two words"}), Received());
}

// Only the program name is present, so neither it nor an empty argument may precede the given one.
// The second flag is false here, hence Received(true).
TEST_F(CApplicationControllerRestart, ProgramStartedWithoutArgumentsGetsTheGivenOnesUnchanged)
{
    StartApplication({});
    EXPECT_EQ(0,
              controller.RestartApplication({"-application-update-completed"}, false, false, true));
    EXPECT_EQ(std::vector<std::string>{"-application-update-completed"}, Received(true));
}

TEST_F(CApplicationControllerRestart, ElevatedRestartIsRefusedWithMinusOne)
{
    StartApplication({"-log"});
    EXPECT_EQ(-1, controller.RestartApplication({"-application-update-apply"}, true, true, true));
    // The refusal must come before anything is started, so the printer has written no file.
    EXPECT_FALSE(fs::exists(m_output));
    EXPECT_NE(std::string::npos, String::ConvertToStdString(m_trace.GetBuffer())
                                     .find("Elevated restart isn't available on this platform"));
}
