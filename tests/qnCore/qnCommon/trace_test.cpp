/*
 * Drives the trace functions from the call to the outputs that receive the message, and checks
 * source, text, location line and channel. One shared wiring connects the main, trace and template
 * sources of the message center singleton to recording outputs, and each test fetches it through
 * Wiring(), which empties the recordings first. Further tests cover failing calls, an exception
 * hook that traces by itself, concurrent threads and captures that are replayed later. The center
 * and its named sources outlive a single test, so a test that attaches a local output removes it
 * again.
 */
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/tracecapture.h>
#include <qnCore/qnCommon/traceerror.h>
#include <qnCore/qnCommon/tracetaken.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

using namespace Quenta::MessageCenter;
using Quenta::Debug::stTraceInfo;

namespace {

// Keeps "text|line|signature" of every message; writes byte by byte so overlapping
// deliveries would show up as mixed lines. Reads the text as the product's outputs do.
class CRecordingOutput : public IMessageOutput
{
public:
    // Takes no lock of its own: the two containers stay intact because the trace functions deliver
    // one message at a time, which ThreadsProduceWholeLines relies on.
    void WriteMessage(const stMessageInfoCourier& message) override
    {
        const String::CSmartString<char> text = message.text.GetNarrowLenient();
        for (int i = 0; i < text.GetLength(); ++i) {
            m_raw.push_back(text.c_str()[i]);
            // Gives up the time slice at characters 0, 7, 14 and so on, so that another thread
            // gets the chance to write into the middle of this line.
            if (i % 7 == 0)
                std::this_thread::yield();
        }
        std::ostringstream entry;
        // A message without a location is recorded with line -1, which no real line number can be
        // mistaken for.
        entry << text.c_str() << "|" << (message.location ? message.location->line : -1);
        auto channel = message.parameters.find(String::CSmartString<wchar_t>(L"channel"));
        // The channel part is added whenever the parameter exists, even if its value is null; a
        // null channel then reads "(NULL)".
        if (channel != message.parameters.end())
            entry << "|" << String::ConvertToNarrow(channel->second).c_str();
        m_entries.push_back(entry.str());
    }
    void Clear()
    {
        m_raw.clear();
        m_entries.clear();
    }
    std::string m_raw;
    std::vector<std::string> m_entries;
};

// Fails on demand while a message is being delivered. The flag is off by default because this
// output stays attached to the main source for all tests.
class CThrowingOutput : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier&) override
    {
        if (m_bThrow)
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(L"output failed"));
    }
    bool m_bThrow = false;
};

// Routes the main, trace and template sources and "qnTest" to recording outputs, once.
struct stWiring
{
    stWiring()
    {
        CMessageCenter& center = CMessageCenter::Instance();
        CMessageCenterBuiltIns& builtIns = center.GetBuiltIns();
        center.AddChannel(&direct);
        for (CRecordingOutput* output : {&main, &trace, &templates, &named})
            center.AddOutput(output);
        // The thrower is attached to the main source next to the recording output, so one message
        // can be recorded and still end in an exception. The output called named is added here but
        // gets its source in the test that needs it.
        center.AddOutput(&thrower);
        center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, direct, main);
        center.AttachMessageSourceChannelOutput(builtIns.m_traceSource, direct, trace);
        center.AttachMessageSourceChannelOutput(builtIns.m_templateSource, direct, templates);
        center.AttachMessageSourceChannelOutput(builtIns.m_mainSource, direct, thrower);
    }
    void Clear()
    {
        for (CRecordingOutput* output : {&main, &trace, &templates, &named})
            output->Clear();
    }
    CMessageChannelDirect direct;
    CRecordingOutput main, trace, templates, named;
    CThrowingOutput thrower;
};

// Call it once, at the start of a test: a second call would wipe what the test has recorded so
// far. It does not reset the thrower's flag, so a test that sets the flag has to clear it.
stWiring& Wiring()
{
    // Allocated once and not deleted, because the message center was given the addresses of its
    // members and may use them until the process ends.
    static stWiring* wiring = new stWiring();
    wiring->Clear();
    return *wiring;
}

void TracingHook(Quenta::exception&)
{
    Quenta::stLocationInfo location("hook.cpp", 99, "void Hook()");
    Quenta::Debug::TraceW(stTraceInfo(0, &location), L"CrashHandler: OnQuentaException...\n");
}

// Runs the call on a thread and aborts the test process if it does not end in time.
void RunWithWatchdog(const std::function<void()>& call)
{
    // The future has to be taken before the task is moved into the thread. An exception from the
    // call is stored in it and thrown again by get() below.
    std::packaged_task<void()> task(call);
    std::future<void> done = task.get_future();
    std::thread worker(std::move(task));
    if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
        ADD_FAILURE() << "the call hangs";
        // A hanging worker can't be joined, and leaving the function with a joinable thread would
        // terminate the process anyway, so the failure is reported first and the process stopped
        // here.
        std::abort();
    }
    worker.join();
    done.get();
}

} // namespace

// Type 0 goes to the main source, type 1 to the trace source, and type 2 to the source whose name
// is passed ahead of the format.
TEST(Trace, TypesChooseTheSource)
{
    stWiring& w = Wiring();
    const Quenta::stLocationInfo location("t.cpp", 10, "void Quenta::T::F()");
    Quenta::Debug::TraceW(stTraceInfo(0, &location), L"log %d\n", 1);
    Quenta::Debug::TraceA(stTraceInfo(1, &location), "user %d\n", 2);
    EXPECT_EQ((std::vector<std::string>{"log 1\n|10"}), w.main.m_entries);
    EXPECT_EQ((std::vector<std::string>{"user 2\n|10"}), w.trace.m_entries);

    CMessageCenter& center = CMessageCenter::Instance();
    // The center is shared by the whole process, so the name must not have been used before this
    // point.
    EXPECT_FALSE(center.HasMessageSource(L"qnTest"));
    CMessageSourceSimple* named = center.GetOrCreateNamedSource(L"qnTest");
    center.AttachMessageSourceChannelOutput(*named, w.direct, w.named);
    // The %ts arguments have the width of the call: wide texts for TraceW, narrow ones for TraceA.
    // Both calls must reach the same named source.
    Quenta::Debug::TraceW(stTraceInfo(2, &location), L"qnTest", L"%ts: %ts\n", L"a", L"b");
    Quenta::Debug::TraceA(stTraceInfo(2, &location), "qnTest", "%ts: %ts\n", "a", "b");
    EXPECT_EQ(named, center.GetMessageSource(L"qnTest"));
    EXPECT_EQ((std::vector<std::string>{"a: b\n|10", "a: b\n|10"}), w.named.m_entries);

    // A name first used by a trace creates its source.
    Quenta::Debug::TraceW(stTraceInfo(2, &location), L"qnFresh", L"x\n");
    EXPECT_TRUE(center.HasMessageSource(L"qnFresh"));
    // The counts still stand at one, so the named traces did not go to the main or trace source as
    // well.
    EXPECT_TRUE(w.main.m_entries.size() == 1 && w.trace.m_entries.size() == 1);

    // Warnings and failures: the error source, which standard error shows.
    CRecordingOutput errors;
    center.AddOutput(&errors);
    center.AttachMessageSourceChannelOutput(
        *center.GetOrCreateNamedSource(Quenta::Debug::kErrorSourceName), w.direct, errors);
    Quenta::Debug::TraceW(stTraceInfo(Quenta::Debug::TraceTypeError, &location), L"bad %d\n", 3);
    QN_TRACEA(Quenta::Debug::TraceTypeError, "worse\n");
    // The center must not keep the address of a local output. The removal comes before the ASSERT,
    // which would leave the test on failure.
    center.RemoveMessageOutput(errors, nullptr);
    ASSERT_EQ(2u, errors.m_entries.size());
    EXPECT_EQ("bad 3\n|10", errors.m_entries[0]);
    // The macro fills in its own location, so the comparison stops at the separator and leaves the
    // line number open.
    EXPECT_EQ(0u, errors.m_entries[1].find("worse\n|"));
    EXPECT_TRUE(w.main.m_entries.size() == 1 && w.trace.m_entries.size() == 1);
}

TEST(Trace, NarrowAndWideGiveTheSameText)
{
    stWiring& w = Wiring();
    const Quenta::stLocationInfo location("t.cpp", 11, "void F()");
    // The narrow text and its argument are UTF-8: the bytes C3 A9 are the character 00E9 of the
    // wide call below. Type 1 has a fixed source, so the name may be null.
    Quenta::Debug::TraceA(stTraceInfo(1, &location), nullptr, "caf\xC3\xA9 %ts\n", "\xC3\xA9");
    Quenta::Debug::TraceW(stTraceInfo(1, &location), nullptr, L"caf\u00e9 %ts\n", L"\u00e9");
    ASSERT_EQ(2u, w.trace.m_entries.size());
    EXPECT_EQ(w.trace.m_entries[0], w.trace.m_entries[1]);
    QN_TRACEW(1, L"%ts\n", L"macro");
    EXPECT_EQ(0u, w.trace.m_entries[2].find("macro\n|"));
}

TEST(Trace, UnknownTypeThrowsAndLeavesTheLockFree)
{
    stWiring& w = Wiring();
    const Quenta::stLocationInfo location("t.cpp", 12, "void F()");
    try {
        Quenta::Debug::TraceW(stTraceInfo(5, &location), L"never\n");
        // Reached when nothing was thrown, which would let the test pass without checking the
        // message.
        ADD_FAILURE();
    } catch (const Quenta::exception& e) {
        EXPECT_STREQ(L"Unknown trace type", e.GetErrorMessage().c_str());
    }
    // A lock left behind by the rejected call would keep this trace from arriving.
    Quenta::Debug::TraceW(stTraceInfo(0, &location), L"after\n");
    EXPECT_EQ((std::vector<std::string>{"after\n|12"}), w.main.m_entries);
}

// A trace that no output takes is not formatted: a width past the heap ceiling, which fails
// while formatting, passes unnoticed until an output is connected to the source.
TEST(Trace, TraceThatNoOutputTakesIsNotFormatted)
{
    stWiring& w = Wiring();
    const Quenta::stLocationInfo location("t.cpp", 13, "void F()");
    CMessageCenter& center = CMessageCenter::Instance();
    // The source has no output yet, so the answer is false.
    EXPECT_FALSE(Quenta::Debug::IsTraceTaken(2, L"qnQuiet"));
    // Asking creates the named source, as tracing to it would.
    ASSERT_TRUE(center.HasMessageSource(L"qnQuiet"));
    // The question rejects an unknown type just as a trace with that type does.
    EXPECT_THROW(Quenta::Debug::IsTraceTaken(5), Quenta::exception);
    auto traceHuge = [&location]() {
        // The star takes the field width from the arguments, so formatting would have to build a
        // text of 400000000 wide characters. No throw therefore shows that the formatting step was
        // skipped.
        Quenta::Debug::TraceW(stTraceInfo(2, &location), L"qnQuiet", L"[%*d]\n", 400000000, 1);
        Quenta::Debug::TraceA(stTraceInfo(2, &location), "qnQuiet", "[%*d]\n", 1100000000, 1);
    };
    EXPECT_NO_THROW(traceHuge());

    CRecordingOutput output;
    center.AddOutput(&output);
    // Attaching an output is the one thing that changes before the same call is made again, this
    // time with a throw.
    center.AttachMessageSourceChannelOutput(*center.GetOrCreateNamedSource(L"qnQuiet"), w.direct,
                                            output);
    EXPECT_TRUE(Quenta::Debug::IsTraceTaken(2, L"qnQuiet"));
    EXPECT_THROW(traceHuge(), Quenta::exception);
    Quenta::Debug::TraceW(stTraceInfo(2, &location), L"qnQuiet", L"%ts\n", L"taken");
    // Removing the output turns the answer back to false. The recording itself stays readable,
    // because the object belongs to this test.
    center.RemoveMessageOutput(output, nullptr);
    EXPECT_FALSE(Quenta::Debug::IsTraceTaken(2, L"qnQuiet"));
    // One entry: the oversized trace failed before anything reached the output, and the trace
    // after it went through as usual.
    EXPECT_EQ((std::vector<std::string>{"taken\n|13"}), output.m_entries);

    // The built-in sources: the wiring connects the main and trace sources.
    EXPECT_TRUE(Quenta::Debug::IsTraceTaken(0));
    EXPECT_TRUE(Quenta::Debug::IsTraceTaken(1));
    // A capture replays its traces later, to whatever is connected then.
    {
        // The same source answered false a moment ago. With a capture active on this thread the
        // answer has to be true, or callers that ask first would skip traces that could still be
        // shown on replay.
        Quenta::Debug::CTraceCapture capture;
        EXPECT_TRUE(Quenta::Debug::IsTraceTaken(2, L"qnQuiet"));
    }
}

// Traces with the tag go to the template source. The narrow text between tag and format is the
// channel; without it the channel parameter is still there but null. No location is passed, and
// the line arrives as 0.
TEST(Trace, ProgressTextsCarryTheirChannel)
{
    stWiring& w = Wiring();
    Quenta::Debug::stTraceToSourceTag tag;
    Quenta::Debug::TraceToSource(tag, "status", L"Found [%d] schema files\n", 3);
    Quenta::Debug::TraceToSource(tag, "operation", "Scanning \xC3\xA9\n");
    Quenta::Debug::TraceToSource(tag, L"plain\n");
    EXPECT_EQ((std::vector<std::string>{"Found [3] schema files\n|0|status",
                                        "Scanning \xC3\xA9\n|0|operation", "plain\n|0|(NULL)"}),
              w.templates.m_entries);
}

// A lone surrogate in wide text and the byte E9 without its continuation bytes in narrow text have
// no valid conversion. Both are replaced by U+FFFD, the bytes EF BF BD, in the text and in the
// channel name alike, and the rest of the text is kept.
TEST(Trace, TextThatCannotBeConvertedNeverThrows)
{
    stWiring& w = Wiring();
    EXPECT_NO_THROW(QN_TRACEW(1, L"bad [%ls]\n", L"\xD800"));
    Quenta::Debug::stTraceToSourceTag tag;
    EXPECT_NO_THROW(Quenta::Debug::TraceToSource(tag, "st\xE9tus", "caf\xE9\n"));
    EXPECT_NO_THROW(Quenta::Debug::TraceToSource(tag, "caf\xE9\n"));
    ASSERT_EQ(1u, w.trace.m_entries.size());
    EXPECT_EQ(0u, w.trace.m_entries[0].find("bad [\xEF\xBF\xBD]\n|"));
    EXPECT_EQ((std::vector<std::string>{"caf\xEF\xBF\xBD\n|0|st\xEF\xBF\xBDtus",
                                        "caf\xEF\xBF\xBD\n|0|(NULL)"}),
              w.templates.m_entries);
}

TEST(Trace, ThreadsProduceWholeLines)
{
    stWiring& w = Wiring();
    const int kThreads = 6, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([t] {
            const Quenta::stLocationInfo location("t.cpp", 100 + t, "void Worker()");
            Quenta::Debug::stTraceToSourceTag tag;
            for (int i = 0; i < kLines; ++i) {
                Quenta::Debug::TraceA(stTraceInfo(0, &location), "thread %d line %d\n", t, i);
                Quenta::Debug::TraceToSource(tag, "status", "progress %d %d\n", t, i);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    // 6 threads with 200 lines each make 1200 messages, none lost and none doubled.
    ASSERT_EQ(size_t(kThreads * kLines), w.main.m_entries.size());
    std::istringstream raw(w.main.m_raw);
    std::string line;
    std::vector<int> next(kThreads, 0);
    while (std::getline(raw, line)) {
        int t = -1, i = -1;
        ASSERT_EQ(2, std::sscanf(line.c_str(), "thread %d line %d", &t, &i)) << line;
        // The order between threads is free, but the lines of one thread must keep their order:
        // next[t] is the number expected from thread t, starting at 0.
        ASSERT_EQ(next[t], i) << line;
        ++next[t];
    }
    for (const std::string& entry : w.main.m_entries) {
        int t = -1, i = -1, l = -1;
        // The newline in the pattern matches the one that ends the text, and the number after the
        // bar is the recorded location line.
        ASSERT_EQ(3, std::sscanf(entry.c_str(), "thread %d line %d\n|%d", &t, &i, &l));
        EXPECT_EQ(100 + t, l);
    }
    // Progress texts were sent between the log lines, so this count covers the second way into the
    // center under the same load.
    EXPECT_EQ(size_t(kThreads * kLines), w.templates.m_entries.size());
}

TEST(Trace, ExceptionHookThatTracesDoesNotHang)
{
    stWiring& w = Wiring();
    // A process-wide hook. It is set back to null below, since later tests also create exceptions
    // and their recordings would gain extra lines.
    Quenta::g_pfnOnExceptionCreated = &TracingHook;
    w.thrower.m_bThrow = true;
    // A trace made inside the hook could wait for the lock its own thread holds. The watchdog
    // turns such a deadlock into a failure after ten seconds.
    RunWithWatchdog([] {
        const Quenta::stLocationInfo location("t.cpp", 13, "void F()");
        // The output throws while the trace lock is held; the hook's own trace is dropped.
        EXPECT_THROW(Quenta::Debug::TraceW(stTraceInfo(0, &location), L"boom\n"),
                     Quenta::exception);
        // An unknown type is rejected before locking, so the hook's trace goes through.
        EXPECT_THROW(Quenta::Debug::TraceW(stTraceInfo(7, &location), L"bad\n"),
                     Quenta::exception);
    });
    w.thrower.m_bThrow = false;
    Quenta::g_pfnOnExceptionCreated = nullptr;
    EXPECT_EQ((std::vector<std::string>{"boom\n|13", "CrashHandler: OnQuentaException...\n|99"}),
              w.main.m_entries);
    // A throw from an output must not leave the in-progress mark set.
    EXPECT_FALSE(Quenta::Debug::IsTraceInProgress());
}

TEST(Trace, ACaptureHoldsTheThreadsTracesUntilTheyAreReplayedInOrder)
{
    stWiring& wiring = Wiring();
    // Declared outside the block, so the taken traces outlive the capture that collected them.
    Quenta::Debug::CTraceCapture::CTraces held;
    {
        Quenta::Debug::CTraceCapture capture;
        QN_TRACEW(Quenta::Debug::TraceTypeLog, L"first %d\n", 1);
        Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"progress");
        // Another thread's traces are its own.
        std::thread other([]() { QN_TRACEW(Quenta::Debug::TraceTypeLog, L"other\n"); });
        other.join();
        {
            // The nested capture takes over while it lives. Its traces are taken and dropped
            // without a replay, so "inner" must appear neither in the outer capture nor at an
            // output.
            Quenta::Debug::CTraceCapture inner;
            QN_TRACEW(Quenta::Debug::TraceTypeLog, L"inner\n");
            Quenta::Debug::CTraceCapture::CTraces innerTraces = inner.Take();
            EXPECT_FALSE(innerTraces.IsEmpty());
        }
        // Traced after the inner capture has ended, so it belongs to the outer one again.
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "second\n");
        held = capture.Take();
        // Take hands the traces over and leaves the capture empty, so a second call finds nothing.
        EXPECT_TRUE(capture.Take().IsEmpty());
    }
    // The single entry comes from the other thread, which had no capture; the end of the outer
    // capture delivers nothing by itself.
    ASSERT_EQ(wiring.main.m_entries.size(), 1u);
    EXPECT_EQ(wiring.main.m_entries[0].substr(0, 6), "other\n");
    EXPECT_TRUE(wiring.templates.m_entries.empty());

    wiring.Clear();
    // Replayed from another thread, as the worker's lines are shown by the script's thread.
    std::thread replaying([&held]() { held.Replay(); });
    replaying.join();
    ASSERT_EQ(wiring.main.m_entries.size(), 2u);
    EXPECT_EQ(wiring.main.m_entries[0].substr(0, 8), "first 1\n");
    EXPECT_NE(wiring.main.m_entries[0].find("|"), std::string::npos);
    // "first 1" and its newline fill characters 0 to 7 and the bar is character 8, so the line
    // number starts at 9. A value of -1 would mean that the location was lost between capture and
    // replay.
    EXPECT_NE(wiring.main.m_entries[0].substr(9), "-1");
    EXPECT_EQ(wiring.main.m_entries[1].substr(0, 7), "second\n");
    // A replay uses the traces up: the second one adds nothing and the count stays at 2.
    held.Replay();
    EXPECT_EQ(wiring.main.m_entries.size(), 2u);
    // The progress text arrives as an uncaptured one does.
    Quenta::Debug::TraceToSource(Quenta::Debug::stTraceToSourceTag(), "status", L"progress");
    ASSERT_EQ(wiring.templates.m_entries.size(), 2u);
    // Entry 0 was replayed and entry 1 sent directly, so equal strings mean the same text, line
    // and channel.
    EXPECT_EQ(wiring.templates.m_entries[0], wiring.templates.m_entries[1]);
}
