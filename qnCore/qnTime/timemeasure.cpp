#include <qnCore/qnTime/timemeasure.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <sys/times.h>
#include <unistd.h>
#include <x86intrin.h>

namespace Quenta {

struct CTimeMeasure::stSample
{
    std::uint64_t tsc;
    std::chrono::system_clock::time_point wall;
    double thread;
    double real;
    double user;
    double system;

    static stSample Take()
    {
        stSample sample;
        sample.tsc = __rdtsc();
        sample.wall = std::chrono::system_clock::now();
        timespec threadTime{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &threadTime);
        sample.thread = double(threadTime.tv_sec) + double(threadTime.tv_nsec) / 1e9;
        struct tms processTimes {};
        const clock_t real = times(&processTimes);
        const double tick = double(sysconf(_SC_CLK_TCK));
        sample.real = double(real) / tick;
        sample.user = double(processTimes.tms_utime) / tick;
        sample.system = double(processTimes.tms_stime) / tick;
        return sample;
    }
};

CTimeMeasure::CTimeMeasure(bool bStart)
{
    if (bStart)
        Start();
}

CTimeMeasure::~CTimeMeasure() {}

void CTimeMeasure::Start()
{
    m_pStart.reset(new stSample(stSample::Take()));
}

void CTimeMeasure::Stop()
{
    if (!m_pStart)
        return;
    const stSample end = stSample::Take();
    m_elapsed = std::chrono::duration<double>(end.wall - m_pStart->wall).count();
    m_ticks = double(end.tsc - m_pStart->tsc) / 1000000000.0;
    m_thread = end.thread - m_pStart->thread;
    m_real = end.real - m_pStart->real;
    m_user = end.user - m_pStart->user;
    m_system = end.system - m_pStart->system;
    m_pStart.reset();
}

} // namespace Quenta
