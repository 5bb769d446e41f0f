#include <qnCore/qnMessageCenter/messagecenter.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagecenterimpl.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnMessageCenter/messageoutputfilelog.h>
#include <qnCore/qnMessageCenter/messageoutputstdconsole.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>
#include <qnCore/qnMessageCenter/messagesourcetemplates.h>
#include <qnCore/qnString/stringconversions.h>

#include "testsupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using namespace Quenta::MessageCenter;

namespace {

// Records "<name>:<text>" for every message into a shared log.
class CRecordingOutput : public IMessageOutput
{
public:
    // The log is held by reference so that several outputs write to one list and their relative
    // order can be compared. It must outlive the outputs.
    CRecordingOutput(std::vector<std::string>& log, const char* name) : m_log(log), m_name(name)
    {
    }
    void WriteMessage(const stMessageInfoCourier& message) override
    {
        m_log.push_back(m_name + ":" + message.text.GetNarrow().c_str());
    }

private:
    std::vector<std::string>& m_log;
    std::string m_name;
};

// Fails on every message, to show where an exception from an output ends up.
class CThrowingOutput : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier&) override
    {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"output failed"));
    }
};

// Lets messages through or stops them according to its flag, and counts each question even when
// closed, so a test can tell a channel that refused from one that was never asked.
class CSwitchChannel : public IMessageChannel
{
public:
    explicit CSwitchChannel(bool bOpen) : m_bOpen(bOpen) {}
    bool Pass(const stMessageInfoCourier&) override
    {
        ++m_nAsked;
        return m_bOpen;
    }
    bool m_bOpen;
    int m_nAsked = 0;
};

// Counts destructor calls in a variable outside the object, since the object itself can't be asked
// once it has been deleted.
class CCountingOutput : public IMessageOutput
{
public:
    explicit CCountingOutput(int& deleted) : m_deleted(deleted) {}
    ~CCountingOutput() override { ++m_deleted; }
    void WriteMessage(const stMessageInfoCourier&) override {}

private:
    int& m_deleted;
};

// Copies the text into a std::wstring, so the result stays valid after the exception is gone.
std::wstring MessageOf(const Quenta::exception& e)
{
    return e.GetErrorMessage().c_str();
}

// Runs after the center's first use was registered for exit: traces and says whether the
// trace reached the built-in string buffer.
void TraceAtExit()
{
    QN_TRACEW(1, L"at exit\n");
    const String::CSmartString<wchar_t>& buffer =
        CMessageCenter::Instance().GetBuiltIns().m_stringBufferOutput.GetBuffer();
    // The death test matches its pattern against the standard error of the child process, so this
    // line is how the result gets back to the parent.
    if (std::wstring(buffer.c_str()).find(L"at exit") != std::wstring::npos)
        std::fprintf(stderr, "exit-time trace delivered\n");
}

} // namespace

TEST(CMessageCenter, RegistrationGivesRunningHandlesAndKeepsTheFirst)
{
    CMessageCenter center;
    std::vector<std::string> log;
    CMessageSourceSimple s1, s2;
    CRecordingOutput o1(log, "o1"), o2(log, "o2");
    // Handles start at 1, which leaves 0 free to mean not found, as the lookup of a missing name
    // shows below.
    EXPECT_EQ(1, center.AddSource(&s1, L"first"));
    EXPECT_EQ(2, center.AddSource(&s2, L"first"));
    // Registering again returns the handle and ignores the new name.
    EXPECT_EQ(1, center.AddSource(&s1, true, L"other"));
    EXPECT_FALSE(center.HasMessageSource(L"other"));
    // The name moved to the second source; the first keeps its handle.
    EXPECT_EQ(&s2, center.GetMessageSource(L"first"));
    EXPECT_EQ(2, center.GetMessageSourceHandle(L"first"));
    EXPECT_EQ(0, center.GetMessageSourceHandle(L"missing"));
    EXPECT_EQ(nullptr, center.GetMessageSource(nullptr));
    // Outputs are numbered separately from sources, so the first output gets 1 again although two
    // sources exist. A name is optional: o2 is registered without one.
    EXPECT_EQ(1, center.AddOutput(&o1, L"o1"));
    EXPECT_EQ(2, center.AddOutput(&o2, nullptr));
    EXPECT_TRUE(center.HasMessageOutput(L"o1"));
    EXPECT_EQ(1, center.GetMessageOutputHandle(L"o1"));
}

TEST(CMessageCenter, DeliversInChannelThenOutputHandleOrder)
{
    CMessageCenter center;
    std::vector<std::string> log;
    CMessageSourceSimple source;
    CSwitchChannel open1(true), closed(false), open2(true);
    CRecordingOutput a(log, "a"), b(log, "b"), c(log, "c");
    center.AddSource(&source);
    // Registration order fixes the handles: open1, closed and open2 become 1, 2 and 3, and so do
    // a, b and c.
    center.AddChannel(&open1);
    center.AddChannel(&closed);
    center.AddChannel(&open2);
    center.AddOutput(&a);
    center.AddOutput(&b);
    center.AddOutput(&c);
    // Attached out of order on purpose.
    center.AttachMessageSourceChannelOutput(source, open2, a);
    center.AttachMessageSourceChannelOutput(source, closed, c);
    center.AttachMessageSourceChannelOutput(source, open1, c);
    center.AttachMessageSourceChannelOutput(source, open1, b);
    const Quenta::stLocationInfo location;
    source.Send(&location, "m");
    // Channel 1 comes first and passes to its outputs by handle, b (2) before c (3), although c
    // was attached first. Channel 2 is closed, which drops its route to c. Channel 3 then delivers
    // to a.
    EXPECT_EQ((std::vector<std::string>{"b:m", "c:m", "a:m"}), log);
    // Each channel is asked once per message, a closed one stops only its own outputs.
    EXPECT_EQ(1, open1.m_nAsked);
    EXPECT_EQ(1, closed.m_nAsked);
    EXPECT_EQ(1, open2.m_nAsked);
}

TEST(CMessageCenter, DisconnectedRoutesAskNoChannel)
{
    CMessageCenter center;
    std::vector<std::string> log;
    CMessageSourceSimple source, silent;
    CSwitchChannel channel(true);
    CRecordingOutput a(log, "a"), b(log, "b");
    center.AddSource(&source);
    center.AddSource(&silent);
    center.AddChannel(&channel);
    center.AddOutput(&a);
    center.AddOutput(&b);
    center.AttachMessageSourceChannelOutput(source, channel, a);
    // Attaching the same route twice counts once: the single disconnect below is enough to silence
    // a.
    center.AttachMessageSourceChannelOutput(source, channel, a);
    center.AttachMessageSourceChannelOutput(source, channel, b);
    const Quenta::stLocationInfo location;
    silent.Send(&location, L"nothing");
    // The other source has routes through this channel, but silent has none, so its message must
    // not reach the channel at all.
    EXPECT_EQ(0, channel.m_nAsked);

    center.DisconnectMessageSourceChannelOutput(source, channel, a);
    source.Send(&location, L"1");
    EXPECT_EQ((std::vector<std::string>{"b:1"}), log);

    center.AttachMessageSourceChannelOutput(source, channel, a);
    // Disconnecting by output handle drops the routes that lead to b and leaves the one to a in
    // place.
    center.DisconnectMessageOutput(b.GetHandle());
    source.Send(&location, L"2");
    EXPECT_EQ((std::vector<std::string>{"b:1", "a:2"}), log);

    // Zero is not a valid handle and works here as a wildcard for source, channel and output, so
    // this clears the routes that are left. The next send must then neither ask the channel nor
    // add to the log.
    center.DisconnectMessageSourceChannelOutput(0, 0, 0);
    const int asked = channel.m_nAsked;
    source.Send(&location, L"3");
    EXPECT_EQ(asked, channel.m_nAsked);
    EXPECT_EQ(2u, log.size());
}

TEST(CMessageCenter, RemovedOutputKeepsItsHandleAndIsDeletedWhenOwned)
{
    CMessageCenter center;
    int deleted = 0;
    CMessageSourceSimple source;
    CMessageChannelDirect channel;
    CCountingOutput* owned = new CCountingOutput(deleted);
    center.AddSource(&source);
    center.AddChannel(&channel);
    // The true flag hands ownership to the center. The handle is kept in a variable because the
    // object is deleted on removal and can't be asked for it afterwards.
    const int handle = center.AddOutput(owned, true, L"log");
    center.AttachMessageSourceChannelOutput(source, channel, *owned);
    center.RemoveMessageOutput(*owned, L"log");
    EXPECT_EQ(1, deleted);
    EXPECT_FALSE(center.HasMessageOutput(L"log"));
    // A route to the removed handle delivers nothing, and handles are not reused.
    center.AttachMessageSourceChannelOutput(source.GetHandle(), channel.GetHandle(), handle);
    const Quenta::stLocationInfo location;
    source.Send(&location, L"x");
    CCountingOutput next(deleted);
    // The removed output had handle 1 and its place stays taken, so the next one gets 2. This
    // output is registered without ownership because it lives on the stack.
    EXPECT_EQ(handle + 1, center.AddOutput(&next));
}

TEST(CMessageCenter, HandleErrors)
{
    CMessageCenter center;
    CMessageSourceSimple source, unregistered;
    CMessageChannelDirect channel;
    std::vector<std::string> log;
    CRecordingOutput output(log, "o");
    center.AddSource(&source);
    struct stCase
    {
        std::function<void()> call;
        std::wstring message;
    };
    // The messages are compared in full, capital letters included. With one source registered, 0
    // and 2 are the values just outside the valid range. In the call with 7, 9 and 1 no handle is
    // valid, and the error names 9, so the channel is checked before the source. The overload
    // taking objects looks at the source first, then the channel, then the output.
    const std::vector<stCase> cases = {
        {[&] { center.GetImpl().GetSourceByHandle(0); }, L"Invalid Source handle value [0]"},
        {[&] { center.GetImpl().GetSourceByHandle(2); }, L"Invalid Source handle value [2]"},
        {[&] { center.GetImpl().GetOutputByHandle(1); }, L"Invalid Output handle value [1]"},
        {[&] { center.GetImpl().GetChannelByHandle(1); }, L"Invalid channel handle value [1]"},
        {[&] { center.AttachMessageSourceChannelOutput(7, 9, 1); },
         L"Invalid channel handle value [9]"},
        {[&] { center.AttachMessageSourceChannelOutput(unregistered, channel, output); },
         L"Invalid source (source isn't attached to message center), handle is NULL"},
        {[&] { center.AttachMessageSourceChannelOutput(source, channel, output); },
         L"Invalid channel (channel isn't attached to message center), handle is NULL"},
        {[&] { unregistered.Send(nullptr, L"x"); }, L"Invalid source handle value [0]"},
        {[&] { center.GetMessageOutputAs<CMessageOutputStdConsole>(L"none"); },
         L"Unknown output [none]"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << "no exception for " << std::string(c.message.begin(), c.message.end());
        } catch (const Quenta::exception& e) {
            EXPECT_EQ(c.message, MessageOf(e));
        }
    }
    // The channel is registered only now, because a case above needs it unregistered. With source
    // and channel valid, the check gets as far as the output.
    center.AddChannel(&channel);
    try {
        center.AttachMessageSourceChannelOutput(source, channel, output);
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Invalid output (output isn't attached to message center), handle is NULL",
                  MessageOf(e));
    }
    // An unregistered template source drops its message silently.
    CMessageSourceTemplates templates;
    EXPECT_NO_THROW(templates.Send(L"x", L"status"));
}

TEST(CMessageCenter, OutputAsChecksTheClass)
{
    CMessageCenter center;
    std::vector<std::string> log;
    CRecordingOutput recording(log, "r");
    CMessageOutputStdConsole console;
    center.AddOutput(&recording, L"rec");
    center.AddOutput(&console, L"console");
    // Comparing addresses shows that the lookup returns the registered object itself and not a
    // copy.
    EXPECT_EQ(&console, &center.GetMessageOutputAs<CMessageOutputStdConsole>(L"console"));
    try {
        center.GetMessageOutputAs<CMessageOutputStdConsole>(L"rec");
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_EQ(L"Invalid required output type [Quenta::MessageCenter::CMessageOutputStdConsole]"
                  L" for output [rec]",
                  MessageOf(e));
    }
}

TEST(CMessageCenter, OutputExceptionReachesSenderAndStopsLaterOutputs)
{
    CMessageCenter center;
    std::vector<std::string> log;
    CMessageSourceSimple source;
    CMessageChannelDirect channel;
    CThrowingOutput thrower;
    CRecordingOutput later(log, "later");
    center.AddSource(&source);
    center.AddChannel(&channel);
    // The thrower must be registered first: outputs of a channel run in handle order, so it gets 1
    // and fails before later, with 2, has its turn.
    center.AddOutput(&thrower);
    center.AddOutput(&later);
    center.AttachMessageSourceChannelOutput(source, channel, thrower);
    center.AttachMessageSourceChannelOutput(source, channel, later);
    EXPECT_THROW(source.Send(nullptr, "x"), Quenta::exception);
    EXPECT_TRUE(log.empty());
}

TEST(CMessageCenter, BuiltInsAreWiredOnceWithHandlesInOrder)
{
    CMessageCenter center;
    CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    // A second call must return the same set; wiring it again would register the objects twice and
    // shift the handles checked below.
    EXPECT_EQ(&builtIns, &center.GetBuiltIns());
    EXPECT_EQ(1, builtIns.m_mainSource.GetHandle());
    EXPECT_EQ(2, builtIns.m_traceSource.GetHandle());
    EXPECT_EQ(3, builtIns.m_templateSource.GetHandle());
    EXPECT_EQ(1, builtIns.m_directChannel.GetHandle());
    EXPECT_EQ(2, builtIns.m_traceChannel.GetHandle());
    EXPECT_EQ(1, builtIns.m_consoleOutput.GetHandle());
    EXPECT_EQ(2, builtIns.m_debuggerOutput.GetHandle());
    EXPECT_EQ(3, builtIns.m_stringBufferOutput.GetHandle());
    // The string buffer has no route: the main source reaches nothing.
    builtIns.m_mainSource.Send(nullptr, L"log only");
    EXPECT_TRUE(builtIns.m_stringBufferOutput.GetBuffer().IsEmpty());
    // The error source, routed to standard error, is the first named one.
    ASSERT_TRUE(center.HasMessageSource(L"error"));
    EXPECT_EQ(4, center.GetOrCreateNamedSource(L"error")->GetHandle());
    // Named sources are created on first request and found again afterwards, whether asked for
    // through the built-ins or the center. Three built-in sources and the error source take 1 to
    // 4, so this one gets 5.
    CMessageSourceSimple* orm = builtIns.GetOrCreateNamedSource(String::CSmartString<wchar_t>(L"qnOrm"));
    ASSERT_NE(nullptr, orm);
    EXPECT_EQ(5, orm->GetHandle());
    EXPECT_EQ(orm, center.GetOrCreateNamedSource(L"qnOrm"));
}

TEST(CMessageCenter, FileLoggingSwitchesWhileOtherThreadsTrace)
{
    // The program switches its log file off and on while workers trace: a delivery must never
    // meet half-changed tables or write into an output that is being deleted.
    CMessageCenter& center = CMessageCenter::Instance();
    CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
    CMessageSourceSimple* source = center.GetOrCreateNamedSource(L"qnSwitchTest");
    ASSERT_NE(nullptr, source);
    const Quenta::CFilePath path(
        String::ConvertToWide(TolviTest::TempHome() + "/switch/log.txt").c_str());
    std::atomic<bool> bDone{false};
    std::vector<std::thread> tracers;
    for (int t = 0; t < 3; ++t) {
        // Bounded, so a slow machine does not fill the disk while the switching goes on.
        tracers.emplace_back([&bDone, t] {
            for (int i = 0; !bDone && i < 30000; ++i)
                QN_TRACEW_TO(L"qnSwitchTest", L"worker %d line %d\n", t, i);
        });
    }
    for (int round = 0; round < 1500; ++round) {
        // Each round goes through the whole life of an output: create, attach, remove. The pointer
        // must not be used after the removal, and the next round has to get a new output under the
        // same name.
        CMessageOutputFileLog* log = builtIns.GetOrCreateFileLogOutput(L"switch-log", path, false);
        center.AttachMessageSourceChannelOutput(*source, builtIns.m_directChannel, *log);
        // Gives the workers a chance to trace while the route exists; otherwise attach and remove
        // could follow each other with no delivery in between.
        std::this_thread::yield();
        center.RemoveMessageOutput(*log, L"switch-log");
    }
    // Must be set before joining, or each worker would first run through its full 30000 lines.
    bDone = true;
    for (std::thread& tracer : tracers)
        tracer.join();
    EXPECT_FALSE(center.HasMessageOutput(L"switch-log"));
    const String::CSmartString<char> head = Quenta::CFileHelper::ReadFileToBuffer(path, 4096);
    // Shows that at least some lines reached the file, so the switching was really tested against
    // live deliveries. The first 4096 bytes are enough for that.
    EXPECT_NE(std::string::npos, head.ToStdBasicString().find("worker "));
}

TEST(CMessageCenter, TracesFromExitHandlersStillFindTheCenter)
{
    // A fresh process: the handler must be registered before the center's first use, so that
    // it runs after everything made on that use would have been destroyed.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Exit handlers run in reverse order of registration, so the one registered first runs last.
    // The trace source is routed to the string buffer because that output has no route of its own.
    // The trace sent before the exit does not contain the words the handler looks for, so a match
    // proves that the later trace arrived.
    EXPECT_EXIT(
        {
            std::atexit(TraceAtExit);
            CMessageCenter& center = CMessageCenter::Instance();
            CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
            center.AttachMessageSourceChannelOutput(builtIns.m_traceSource,
                                                    builtIns.m_directChannel,
                                                    builtIns.m_stringBufferOutput);
            QN_TRACEW(1, L"before exit\n");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "exit-time trace delivered");
}
