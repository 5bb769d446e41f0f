/*
 * Checks the clocks of the time measure and the text, target log and location of the profiler's
 * lines. Each test that reads log lines calls Wiring() first, which registers one channel and two
 * recording outputs with the message center on first use and empties both recordings on every
 * call. A profiler then lives in an inner scope, so its line has been written before the
 * assertions look at the outputs. The recordings are shared by these tests, so a test that
 * profiles before calling Wiring() would lose its lines.
 */
#include <qnCore/qnTime/advancetimemeasure.h>
#include <qnCore/qnTime/durationprofiler.h>

#include <qnCore/qnMessageCenter/messagecenter.h>
#include <qnCore/qnMessageCenter/messagecenterbuiltins.h>
#include <qnCore/qnMessageCenter/messagechanneldirect.h>
#include <qnCore/qnMessageCenter/messageinfocourier.h>
#include <qnCore/qnMessageCenter/messagesourcesimple.h>

#include <gtest/gtest.h>

#include <ctime>
#include <regex>
#include <string>
#include <thread>
#include <vector>

using namespace Quenta::MessageCenter;

namespace {

class CRecordingOutput : public IMessageOutput
{
public:
    void WriteMessage(const stMessageInfoCourier& message) override
    {
        m_lines.push_back(message.text.GetNarrow().c_str());
        // -1 marks a message without a location. Something is pushed in either case, so both
        // vectors keep the same length and one index fits both.
        m_lineNumbers.push_back(message.location ? message.location->line : -1);
    }
    void Clear()
    {
        m_lines.clear();
        m_lineNumbers.clear();
    }
    std::vector<std::string> m_lines;
    std::vector<int> m_lineNumbers;
};

// Main log and the "qnOrm" source, each to its own recording output.
struct stWiring
{
    stWiring()
    {
        CMessageCenter& center = CMessageCenter::Instance();
        center.AddChannel(&direct);
        center.AddOutput(&main);
        center.AddOutput(&orm);
        center.AttachMessageSourceChannelOutput(center.GetBuiltIns().m_mainSource, direct, main);
        center.AttachMessageSourceChannelOutput(*center.GetOrCreateNamedSource(L"qnOrm"), direct,
                                                orm);
    }
    CMessageChannelDirect direct;
    CRecordingOutput main, orm;
};

stWiring& Wiring()
{
    // The center is handed the addresses of the channel and the outputs, so this object is created
    // once and never deleted. A local one would leave those addresses dangling.
    static stWiring* wiring = new stWiring();
    wiring->main.Clear();
    wiring->orm.Clear();
    return *wiring;
}

// Spins until the thread has used the given CPU time, so the CPU clocks advance however loaded
// the machine is (a wall-clock spin may get almost no CPU under load).
void BurnCpu(double seconds)
{
    timespec start{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    volatile unsigned long spin = 0;
    for (;;) {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        // The nanosecond difference may be negative and still adds up: from 1 s 900000000 ns to 2
        // s 100000000 ns gives 1 - 0.8 = 0.2.
        const double used = double(now.tv_sec - start.tv_sec) + (now.tv_nsec - start.tv_nsec) / 1e9;
        if (used >= seconds)
            break;
        ++spin;
    }
}

// A derived profiler names its own location, as the database layer's profiler does.
class CLocatedProfiler : public Quenta::CDurationProfiler
{
public:
    CLocatedProfiler() : Quenta::CDurationProfiler(L"qnOrm", L"query")
    {
        // Static, because the profiler keeps only the address and needs it after this constructor
        // has returned.
        static const Quenta::stLocationInfo location("db.cpp", 4242, "void Db::Query()");
        m_pLocation = &location;
    }
};

} // namespace

TEST(CAdvanceTimeMeasure, MeasuresAllClocks)
{
    Quenta::CAdvanceTimeMeasure measure(true);
    BurnCpu(0.05);
    measure.Stop();
    EXPECT_GE(measure.GetWallSeconds(), 0.04);
    EXPECT_LT(measure.GetWallSeconds(), 5.0);
    EXPECT_GT(measure.GetThreadSeconds(), 0.01);
    // The process clock ticks in 10 ms steps: allow one step below the burn.
    EXPECT_GE(measure.GetProcessRealSeconds(), 0.03);
    EXPECT_GT(measure.GetProcessUserSeconds() + measure.GetProcessSystemSeconds(), 0.01);
    EXPECT_GT(measure.GetTicks(), 0.0);
    EXPECT_FALSE(measure.IsRunning());

    // A stop without a running sample is harmless and reads as zero.
    measure.Stop();
    // The second stop replaces the earlier result of at least 0.04 with zero; it does not keep the
    // last sample.
    EXPECT_EQ(0.0, measure.GetWallSeconds());
    Quenta::CAdvanceTimeMeasure idle(false);
    idle.Stop();
    EXPECT_EQ(0.0, idle.GetThreadSeconds());
}

TEST(CDurationProfiler, SteadyClockNeverGoesBack)
{
    const int64_t first = Quenta::CDurationProfiler::GetSteadyClockNow();
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const int64_t second = Quenta::CDurationProfiler::GetSteadyClockNow();
    // The clock counts nanoseconds: the 2 ms sleep is 2000000 of them, and sleep_for never waits
    // less than asked.
    EXPECT_GE(second - first, 2000000);
}

TEST(CDurationProfiler, OneLineToTheMainLog)
{
    stWiring& w = Wiring();
    { Quenta::CDurationProfiler profiler(L"load"); }
    ASSERT_EQ(1u, w.main.m_lines.size());
    EXPECT_TRUE(std::regex_match(w.main.m_lines[0], std::regex("PROFILING: \\d+\\.\\d{3}s load\n")))
        << w.main.m_lines[0];
    EXPECT_TRUE(w.orm.m_lines.empty());
}

TEST(CDurationProfiler, StepsFinishOnceAndCaptionsStayLiteral)
{
    stWiring& w = Wiring();
    {
        // An empty source name selects the main log, and "%d" has to come out unchanged because
        // the caption is not a format string.
        Quenta::CDurationProfiler profiler(L"", L"read %d");
        profiler.NextStep(L"parse");
        profiler.NextStep(nullptr);
        profiler.Finish();
        profiler.Finish();
        // After Finish the profiler takes no more steps: neither this call nor the destructor adds
        // a line or a part.
        profiler.NextStep(L"ignored");
    }
    ASSERT_EQ(1u, w.main.m_lines.size());
    EXPECT_TRUE(std::regex_match(
        w.main.m_lines[0],
        std::regex("PROFILING: \\d+\\.\\d{3}s read %d, \\d+\\.\\d{3}s parse, \\d+\\.\\d{3}s \\(NULL\\)\n")))
        << w.main.m_lines[0];
}

TEST(CDurationProfiler, NamedSourceAndOwnLocation)
{
    stWiring& w = Wiring();
    { CLocatedProfiler profiler; }
    EXPECT_TRUE(w.main.m_lines.empty());
    ASSERT_EQ(1u, w.orm.m_lines.size());
    EXPECT_EQ(0u, w.orm.m_lines[0].find("PROFILING: "));
    EXPECT_EQ(4242, w.orm.m_lineNumbers[0]);

    // This is the same object as w, now emptied, so the line from the first half no longer counts.
    stWiring& again = Wiring();
    { Quenta::CDurationProfiler profiler(nullptr, L"x"); }
    EXPECT_EQ(1u, again.main.m_lines.size());
    EXPECT_TRUE(again.orm.m_lines.empty());
}
