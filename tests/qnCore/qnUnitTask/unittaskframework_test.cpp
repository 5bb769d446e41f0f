/*
 * Runs small tasks through the framework and compares the lines it reports, from plain success to
 * exceptions that escape a task. A fixture test first opens a suite in the process-wide tree, then
 * adds lambda tasks that land under it, and Run starts just the element whose id it selects. The
 * lines collect in the fixture's output object. TearDown leaves one level, so each fixture test
 * must open exactly one suite. Framework settings and profiler loggers are process-wide as well
 * and outlive a test.
 */
#include <qnCore/qnUnitTask/taskCore/unittaskframework.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnDebug/debughelper.h>
#include <qnCore/qnSettings/settings.h>
#include <qnCore/qnUnitTask/core/unittask.h>
#include <qnCore/qnUnitTask/core/unittasksuite.h>
#include <qnCore/qnUnitTask/storage/storage.h>
#include <qnCore/qnUnitTask/taskCore/unittaskoutput.h>
#include <qnCore/qnUnitTask/taskCore/unittaskrunsettings.h>
#include <qnCore/qnUnitTask/taskCore/unittasksessioncontext.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace Quenta::UnitTask;

namespace {

// Keeps the plain lines; located messages go through the base class formatting.
class CCollectingOutput : public CUnitTaskOutput
{
public:
    using CUnitTaskOutput::ShowInfo;
    // Overriding one overload would hide the others, hence the using declaration. The located
    // overload of the base formats its message and hands the text to this one.
    void ShowInfo(const char* text, TenmOutputType) override { lines.push_back(text); }
    std::vector<std::string> lines;
};

// The body usually captures locals of its test by reference, yet the task stays in the tree until
// exit. It must therefore run only while that test is running, which selecting by id ensures.
class CLambdaTask : public CUnitTask
{
public:
    CLambdaTask(const char* name, std::function<void(stUnitTaskSessionContext*)> body)
        : CUnitTask(CStorage::Instance(), name, "t.cpp", 7), m_body(body)
    {
    }
    void Run(stUnitTaskSessionContext* session) override { m_body(session); }
    std::function<void(stUnitTaskSessionContext*)> m_body;
};

// The process-wide tree never forgets an element, so the tests' elements live until exit.
template <class T, class... A>
T& Keep(A&&... args)
{
    // Every combination of template arguments has a vector of its own, so each lambda type gets
    // one. Growth moves the pointers and not the elements, so returned references stay valid.
    static std::vector<std::unique_ptr<CElement>> kept;
    kept.emplace_back(new T(std::forward<A>(args)...));
    return static_cast<T&>(*kept.back());
}

// The new suite becomes the current element, and tasks created after it belong to it until
// TearDown.
CUnitTaskSuite& Suite(const char* name)
{
    return Keep<CUnitTaskSuite>(CStorage::Instance(), name, nullptr, 0);
}

// A suite with tasks in the process-wide tree, for the runner.
class UnitTaskRun : public ::testing::Test
{
protected:
    // Without this the next test's suite would be nested in this one, and its full names and
    // setting paths would change.
    void TearDown() override { CStorage::Instance().LeaveLevels(1); }

    std::vector<std::string> Run(CElement& element, bool stopOnFailure, bool* result)
    {
        stUnitTaskRunSettings settings;
        settings.m_pOutput = &output;
        // Keeps elements of earlier tests from running again; their captured references are no
        // longer valid.
        settings.m_selection.insert(element.GetId());
        settings.m_bStopOnFailure = stopOnFailure;
        *result = CUnitTaskFramework::Instance().RunTasks(settings);
        // The output is not emptied between runs, so a test that calls Run twice clears it first.
        return output.lines;
    }

    CCollectingOutput output;
};

} // namespace

TEST_F(UnitTaskRun, PassingTasksRunInOrder)
{
    CUnitTaskSuite& suite = Suite("pass");
    std::vector<std::string> order;
    Keep<CLambdaTask>("a", [&](stUnitTaskSessionContext*) { order.push_back("a"); });
    Keep<CLambdaTask>("b", [&](stUnitTaskSessionContext* s) {
        order.push_back("b");
        EXPECT_TRUE(CheckCondition(s, true, "t.cpp", 1, "x", 1));
    });
    bool ok = false;
    EXPECT_EQ((std::vector<std::string>{"Running 2 task(s) ...", "*** Tasks execution OK"}),
              Run(suite, false, &ok));
    EXPECT_TRUE(ok);
    EXPECT_EQ((std::vector<std::string>{"a", "b"}), order);
}

TEST_F(UnitTaskRun, ProfilerStatusOfThisRunOnlyFollowsTheResult)
{
    // A logger left from before the run is cleared; the one a task adds is shown after the result.
    Quenta::CDebugHelper::Instance().AddAverageValue(L"stale", 1.0);
    CUnitTaskSuite& suite = Suite("profiled");
    Keep<CLambdaTask>("p", [](stUnitTaskSessionContext*) {
        Quenta::CDebugHelper::Instance().AddAverageValue(L"fresh", 2.0);
    });
    bool ok = false;
    const std::vector<std::string> lines = Run(suite, false, &ok);
    EXPECT_TRUE(ok);
    // The first line announces the run, and the whole profiler report arrives as one single line
    // at the end.
    ASSERT_EQ(4u, lines.size());
    EXPECT_EQ("*** Tasks execution OK", lines[1]);
    EXPECT_EQ("*** Profiler status: ***", lines[2]);
    EXPECT_NE(std::string::npos, lines[3].find("fresh"));
    EXPECT_EQ(std::string::npos, lines[3].find("stale"));
    // Leaves the process-wide helper without the logger that the task added.
    Quenta::CDebugHelper::Instance().ClearLoggers();
}

TEST_F(UnitTaskRun, FailuresAreCountedAndCriticalEndsOnlyItsTask)
{
    CUnitTaskSuite& suite = Suite("fail");
    bool reachedAfterCritical = false, nextRan = false;
    Keep<CLambdaTask>("a", [&](stUnitTaskSessionContext* s) {
        // The last argument is the level, and it decides wording and effect. Level 1 reports a
        // failed check, 0 an unsatisfied condition, and both return false so the task can go on.
        EXPECT_FALSE(CheckCondition(s, false, "f.cpp", 12, "x", 1));
        EXPECT_FALSE(CheckCondition(s, false, "f.cpp", 13, "y", 0));
        // At level 5 a false condition is neither reported nor counted, and the call returns true.
        EXPECT_TRUE(CheckCondition(s, false, "f.cpp", 13, "y", 5));
        // Level 2 is critical: the call does not return, which ends this task but not the run.
        CheckCondition(s, false, nullptr, 0, "z", 2);
        reachedAfterCritical = true;
    });
    Keep<CLambdaTask>("b", [&](stUnitTaskSessionContext*) { nextRan = true; });
    bool ok = true;
    const std::vector<std::string> lines = Run(suite, false, &ok);
    EXPECT_FALSE(ok);
    EXPECT_FALSE(reachedAfterCritical);
    EXPECT_TRUE(nextRan);
    // The total of 3 is made up of x, y and z. The message for z has no file, so both the place
    // and the closing line break are left out.
    EXPECT_EQ((std::vector<std::string>{"Running 2 task(s) ...",
                                        "FAILURE: check x failed at a. file: f.cpp (line 12)\n",
                                        "FAILURE: condition y is not satisfied at a. file: f.cpp "
                                        "(line 13)\n",
                                        "FAILURE: critical check z failed at a.",
                                        "*** 3 failure detected!"}),
              lines);
}

TEST_F(UnitTaskRun, StopOnFailureAborts)
{
    CUnitTaskSuite& suite = Suite("stop");
    Keep<CLambdaTask>("a", [&](stUnitTaskSessionContext* s) {
        // A level 1 failure, which would otherwise just return false, leaves the task at once when
        // the run is set to stop on failure.
        CheckCondition(s, false, "f.cpp", 12, "x", 1);
        ADD_FAILURE() << "not aborted";
    });
    bool ok = true;
    // An aborted run gives the full path of the interrupted task in place of a failure count.
    EXPECT_EQ((std::vector<std::string>{"Running 1 task(s) ...",
                                        "FAILURE: check x failed at a. file: f.cpp (line 12)\n",
                                        "*** Unit tasks aborted due fatal error",
                                        "*** interrupted on location:", "Test case: /stop/a"}),
              Run(suite, true, &ok));
    EXPECT_FALSE(ok);
}

TEST_F(UnitTaskRun, EscapingExceptionsAreReported)
{
    Suite("throw");
    CLambdaTask& q = Keep<CLambdaTask>("q", [](stUnitTaskSessionContext* s) {
        // The pass point is what the report later names as the last place known to be reached
        // before the exception.
        s->SetPassPoint("p.cpp", 5, 0);
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"boom"));
    });
    CLambdaTask& st = Keep<CLambdaTask>("st", [](stUnitTaskSessionContext*) { throw std::runtime_error("std boom"); });
    CLambdaTask& un = Keep<CLambdaTask>("un", [](stUnitTaskSessionContext*) { throw 5; });

    bool ok = true;
    // Each task is selected by its own id rather than through the suite, so every kind of
    // exception gets a separate run.
    std::vector<std::string> lines = Run(q, false, &ok);
    EXPECT_FALSE(ok);
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ("*** Unit tasks aborted due unhandled exception", lines[1]);
    EXPECT_EQ("*** Interrupted on test case:", lines[2]);
    EXPECT_EQ("Last known pass point at q. file: p.cpp (line 5)\n", lines[3]);
    EXPECT_EQ("", lines[4]);
    EXPECT_EQ("*** Exception information:", lines[5]);
    // Only part of the text is compared here, whereas for a std::exception the last line is
    // exactly its what() text.
    EXPECT_NE(std::string::npos, lines[6].find("boom"));

    output.lines.clear();
    lines = Run(st, false, &ok);
    ASSERT_EQ(7u, lines.size());
    EXPECT_EQ("*** Unit tests aborted due unhandled std::exception", lines[1]);
    EXPECT_EQ("std boom", lines[6]);

    output.lines.clear();
    lines = Run(un, false, &ok);
    // One line fewer than before: a thrown int has no description to print below the heading.
    ASSERT_EQ(6u, lines.size());
    EXPECT_EQ("*** Unit tasks aborted due UNKNOWN unhandled exception", lines[1]);
    EXPECT_EQ("*** UNKNOWN EXCEPTION:", lines[5]);
    EXPECT_FALSE(ok);
}

TEST_F(UnitTaskRun, EmptySelectionAndParameters)
{
    CUnitTaskSuite& suite = Suite("params");
    std::vector<std::wstring> seen;
    Keep<CLambdaTask>("a", [&](stUnitTaskSessionContext* s) {
        for (const wchar_t* name : {L"k", L"deep", L"never"})
            seen.push_back(s->GetTaskParam(name).c_str());
    });
    Quenta::CSettings& settings = CUnitTaskFramework::Instance().GetSettings();
    // These values stay in the process-wide settings after the test; the /params prefix ties them
    // to this suite.
    settings.SetValue(L"/params/k", L"suite");
    settings.SetValue(L"/params/a/deep", L"task");
    settings.SetValue(L"/params/deep", L"suite");
    bool ok = false;
    Run(suite, false, &ok);
    EXPECT_TRUE(ok);
    // The lookup starts at the task's own path and moves up to the suite. So k is found at
    // /params/k, deep is taken from /params/a before /params, and never yields the text "(NULL)".
    EXPECT_EQ((std::vector<std::wstring>{L"suite", L"task", L"(NULL)"}), seen);

    stUnitTaskRunSettings runSettings;
    stUnitTaskSessionContext session(&CUnitTaskFramework::Instance(), &runSettings);
    // This session is not running a task, so there is no path to start the lookup from.
    EXPECT_THROW(session.GetTaskParam(L"k"), Quenta::exception);

    output.lines.clear();
    stUnitTaskRunSettings none;
    none.m_pOutput = &output;
    // No element matches this id. The run fails before it announces a task count, and the message
    // is the one for an empty tree although the tree has elements.
    none.m_selection.insert(12345);
    EXPECT_FALSE(CUnitTaskFramework::Instance().RunTasks(none));
    EXPECT_EQ((std::vector<std::string>{"Test tree is empty"}), output.lines);
}

TEST(CUnitTaskOutput, LocatedMessageParts)
{
    CCollectingOutput output;
    CUnitTaskSuite element("t", nullptr, 0);
    // The qualified call goes straight to the formatting of the base class, whose result still
    // arrives in the override.
    output.CUnitTaskOutput::ShowInfo("f.cpp", 12, &element, "check x failed", OutputTypeFailure);
    output.CUnitTaskOutput::ShowInfo(nullptr, 1, nullptr, "plain", OutputTypeInformation);
    output.CUnitTaskOutput::ShowInfo(nullptr, 1, nullptr, "bad", OutputTypeError);
    // Information gets no prefix. A null element drops the "at" part, and a null file drops the
    // place together with the line break.
    EXPECT_EQ((std::vector<std::string>{"FAILURE: check x failed at t. file: f.cpp (line 12)\n",
                                        "plain", "ERROR: bad"}),
              output.lines);
    // Type 3 is not accepted and ends in an exception.
    EXPECT_THROW(output.CUnitTaskOutput::ShowInfo(nullptr, 1, nullptr, "x", TenmOutputType(3)),
                 Quenta::exception);
}
