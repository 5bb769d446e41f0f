/*
 * Feeds whole command lines to the launcher and checks its exit code together with the text that
 * reaches the user. The text is gathered by one output object hooked into the process-wide message
 * center, which UserLines creates once and empties on each call. Tasks register themselves in the
 * process-wide storage and parameters stay in the process-wide framework settings, so what one
 * test leaves there is visible to the next.
 */
#include <qnCore/qnUnitTask/launchers/commandlinelauncher.h>

#include <qnCore/qnCommon/commandlineparser.h>
#include <qnCore/qnMessageCenter/imessageoutput.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnUnitTask/core/unittask.h>
#include <qnCore/qnUnitTask/core/unittasksuite.h>
#include <qnCore/qnUnitTask/launchers/outputcommandlinelauncher.h>
#include <qnCore/qnUnitTask/storage/storage.h>
#include <qnCore/qnUnitTask/taskCore/unittaskframework.h>
#include <qnCore/qnUnitTask/taskCore/unittasksessioncontext.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quenta::MessageCenter;
using namespace Quenta::UnitTask;

namespace {

class CLineOutput : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier& message) override
    {
        // Messages are joined without a separator, so the line breaks in the expected strings come
        // from the messages themselves.
        text += message.text.GetNarrow().c_str();
    }
    std::string text;
};

// User-visible trace lines of the process, collected once for all tests.
CLineOutput& UserLines()
{
    // The static initializer hooks up the output on the first call only; a second registration
    // would make every trace line show up twice.
    static CLineOutput* output = [] {
        CMessageCenter& center = CMessageCenter::Instance();
        auto* direct = new CMessageChannelDirect;
        auto* lines = new CLineOutput;
        // The center keeps both for the process, so nothing is left unowned at exit.
        center.AddChannel(direct, true, nullptr);
        center.AddOutput(lines, true, nullptr);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_traceSource, *direct, *lines);
        return lines;
    }();
    output->text.clear();
    return *output;
}

int RunLauncher(const char* commandLine)
{
    // Each call gets a new launcher, so only the process-wide settings and tree carry over from
    // one command line to the next.
    Quenta::CCommandLineParser parser(commandLine);
    CCommandLineLauncher launcher;
    return launcher.Run(parser);
}

class CCheckingTask : public CUnitTask
{
public:
    CCheckingTask(const char* name, bool pass)
        : CUnitTask(CStorage::Instance(), name, "t.cpp", 1), m_pass(pass)
    {
    }
    void Run(stUnitTaskSessionContext* session) override
    {
        // The parameter is stored before the check, because a failing check may leave Run by an
        // exception.
        seen = session->GetTaskParam(L"k").c_str();
        // The file name is passed as quoted source text with doubled backslashes. The launcher's
        // output is expected to drop the quotes and halve the backslashes, giving src\f.cpp.
        CheckCondition(session, m_pass, "\"src\\\\f.cpp\"", 12, "x", 1);
    }
    bool m_pass;
    std::wstring seen;
};

String::CSmartString<wchar_t> Param(const wchar_t* key)
{
    return CUnitTaskFramework::Instance().GetSettings().GetValueInherited(L"", key, 1, L"(NULL)");
}

} // namespace

TEST(CCommandLineLauncher, OptionsWithoutTasks)
{
    // Other tests of this process may have registered tasks already.
    if (!CStorage::Instance().GetRoot()->GetChildren().empty())
        GTEST_SKIP() << "the process-wide tree is not empty";
    CLineOutput& lines = UserLines();
    EXPECT_EQ(0, RunLauncher("tolvi unittask"));
    EXPECT_EQ(0, RunLauncher("tolvi unittask --LIST"));
    EXPECT_EQ("", lines.text);
    EXPECT_EQ(1, RunLauncher("tolvi unittask -task x"));
    EXPECT_EQ("Can't find requested task [x]\n", lines.text);

    lines.text.clear();
    // A lone slash resolves to the root, whose full name is empty. The run therefore starts and
    // prints its header with empty brackets before it fails for lack of tasks.
    EXPECT_EQ(1, RunLauncher("tolvi unittask -task /"));
    EXPECT_NE(std::string::npos, lines.text.find("] RUNNING TASK [] =====\n\n"));
    EXPECT_NE(std::string::npos, lines.text.find("Test tree is empty\n"));
    EXPECT_NE(std::string::npos, lines.text.find(" sec / "));
    EXPECT_NE(std::string::npos, lines.text.find("M ticks) =====\n===== time stats: [thread: "));

    CCommandLineLauncher launcher;
    lines.text.clear();
    EXPECT_EQ(1, launcher.RunTaskById(7));
    EXPECT_EQ("Can't find task with ID [7]\n", lines.text);
}

TEST(CCommandLineLauncher, Parameters)
{
    CLineOutput& lines = UserLines();
    // One -params takes several pairs, and a pair is split at its first equals sign, so k=v=w
    // stores v=w under k.
    EXPECT_EQ(0, RunLauncher("tolvi unittask -params a=1 b=2 -param k=v=w"));
    EXPECT_STREQ(L"1", Param(L"a").c_str());
    EXPECT_STREQ(L"2", Param(L"b").c_str());
    EXPECT_STREQ(L"v=w", Param(L"k").c_str());

    // A refused key ends the launcher with a reason before any task runs.
    EXPECT_EQ(1, RunLauncher("tolvi unittask -params c=3 d -task x"));
    // Pairs are applied one by one without rollback: c=3 is kept although the next word, d, is
    // refused.
    EXPECT_STREQ(L"3", Param(L"c").c_str());
    EXPECT_NE(std::string::npos, lines.text.find("Invalid NULL or empty key name"));
    EXPECT_EQ(std::string::npos, lines.text.find("Can't find requested task"));
    EXPECT_EQ(1, RunLauncher("tolvi unittask -param =x"));
    EXPECT_EQ(1, RunLauncher("tolvi unittask -param"));
}

TEST(CCommandLineLauncher, ListsAndRunsTasks)
{
    // The process-wide tree keeps its elements until exit.
    static CUnitTaskSuite suite(CStorage::Instance(), "cl", nullptr, 0);
    // Both tasks land under the suite because constructing a suite makes it the current element,
    // while a task opens no level of its own.
    static CCheckingTask good("good", true);
    static CCheckingTask bad("bad", false);
    // Leaves the suite, so that later registrations go under the root again.
    CStorage::Instance().LeaveLevels(1);

    CLineOutput& lines = UserLines();
    EXPECT_EQ(0, RunLauncher("tolvi unittask -list"));
    // The comparison is exact: suites are not listed, and a task registered elsewhere in the
    // process would break it.
    EXPECT_EQ("/cl/good\n/cl/bad\n", lines.text);

    lines.text.clear();
    // The parameter key carries the path of the task it is meant for, and the task path works
    // without its leading slash.
    EXPECT_EQ(0, RunLauncher("tolvi unittask -param /cl/good/k=mine -task cl/good"));
    EXPECT_EQ(L"mine", good.seen);
    EXPECT_NE(std::string::npos, lines.text.find("RUNNING TASK [/cl/good] =====\n\n"));
    EXPECT_NE(std::string::npos, lines.text.find("Running 1 task(s) ...\n*** Tasks execution OK\n"));

    lines.text.clear();
    // Choosing the suite runs both tasks; the single failure in bad is enough for exit code 1.
    EXPECT_EQ(1, RunLauncher("tolvi unittask -task /cl"));
    EXPECT_NE(std::string::npos, lines.text.find("Running 2 task(s) ...\n"));
    EXPECT_NE(std::string::npos, lines.text.find("check x failed at src\\f.cpp(12): bad\n\n"));
    EXPECT_NE(std::string::npos, lines.text.find("*** 1 failure detected!\n"));
}

TEST(outputCommandLineLauncher, PlaceFormats)
{
    CLineOutput& lines = UserLines();
    outputCommandLineLauncher output(nullptr);
    CUnitTaskSuite element("t", nullptr, 0);
    output.ShowInfo("f.cpp", 12, &element, "check x failed", OutputTypeFailure);
    // A null file is printed as (NULL) and a null element leaves the name after the colon empty.
    output.ShowInfo(nullptr, 3, nullptr, "m", OutputTypeError);
    EXPECT_EQ("check x failed at f.cpp(12): t\n\nm at (NULL)(3): \n\n", lines.text);
}
