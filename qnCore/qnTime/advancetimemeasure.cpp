/*
 * Takes a snapshot of several clocks at Start and another at Stop, and stores the differences as
 * the results. The start sample exists only while a measurement runs, so its pointer doubles as
 * the running flag. Start leaves the earlier results readable until the next Stop.
 */
#include <qnCore/qnTime/advancetimemeasure.h>

#include <qnCore/qnTime/timemeasuresample.h>

#include <boost/chrono/process_cpu_clocks.hpp>
#include <boost/chrono/system_clocks.hpp>
#include <boost/chrono/thread_clock.hpp>

#if defined(__x86_64__) || defined(__i386__)
#include <x86intrin.h>
#endif

namespace Quenta {

namespace {

uint64_t ReadTimeStampCounter()
{
#if defined(__x86_64__) || defined(__i386__)
    return __rdtsc();
#else
    return uint64_t(boost::chrono::duration_cast<boost::chrono::nanoseconds>(
                        boost::chrono::steady_clock::now().time_since_epoch())
                        .count());
#endif
}

double NanosecondsToSeconds(int64_t ns)
{
    return double(ns) / 1000.0 / 1000.0 / 1000.0;
}

} // namespace

stTimeMeasureSample::stTimeMeasureSample()
{
    using namespace boost::chrono;
    // Counts units of 100 ns, which is why Stop divides by 10000000: 25000000 units are 2.5
    // seconds.
    systemTime = duration_cast<duration<int64_t, boost::ratio<1, 10000000>>>(
                     system_clock::now().time_since_epoch())
                     .count();
    const process_cpu_clock::times times = process_cpu_clock::now().time_since_epoch().count();
    processReal = int64_t(times.real);
    processUser = int64_t(times.user);
    processSystem = int64_t(times.system);
    // This clock belongs to the calling thread, so Start and Stop must run on the same thread for
    // a meaningful difference.
    threadTime = duration_cast<nanoseconds>(thread_clock::now().time_since_epoch()).count();
    ticks = ReadTimeStampCounter();
}

CAdvanceTimeMeasure::CAdvanceTimeMeasure(bool bStart)
    : m_pStart(nullptr), m_wallSeconds(0), m_ticks(0), m_threadSeconds(0),
      m_processRealSeconds(0), m_processUserSeconds(0), m_processSystemSeconds(0)
{
    if (bStart)
        Start();
}

CAdvanceTimeMeasure::~CAdvanceTimeMeasure()
{
    delete m_pStart;
}

void CAdvanceTimeMeasure::Start()
{
    delete m_pStart;
    // Cleared before the allocation, so that if new throws, the destructor does not delete the old
    // sample twice.
    m_pStart = nullptr;
    m_pStart = new stTimeMeasureSample();
}

void CAdvanceTimeMeasure::Stop()
{
    // A second Stop in a row lands here and wipes the results, so read them first.
    if (m_pStart == nullptr) {
        m_wallSeconds = m_ticks = m_threadSeconds = 0;
        m_processRealSeconds = m_processUserSeconds = m_processSystemSeconds = 0;
        return;
    }
    const stTimeMeasureSample now;
    const stTimeMeasureSample& start = *m_pStart;
    m_wallSeconds = double(now.systemTime - start.systemTime) / 10000000.0;
    // Unsigned subtraction stays right across a counter wrap. The result is in billions of counts:
    // 2500000000 become 2.5.
    m_ticks = double(uint64_t(now.ticks - start.ticks)) / 1000000000.0;
    m_threadSeconds = NanosecondsToSeconds(now.threadTime - start.threadTime);
    m_processRealSeconds = NanosecondsToSeconds(now.processReal - start.processReal);
    m_processUserSeconds = NanosecondsToSeconds(now.processUser - start.processUser);
    m_processSystemSeconds = NanosecondsToSeconds(now.processSystem - start.processSystem);
    delete m_pStart;
    m_pStart = nullptr;
}

} // namespace Quenta
