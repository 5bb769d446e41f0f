#pragma once

#include <memory>

namespace Quenta {

// Wall-clock, time-stamp-counter and processor-time figures between Start and Stop.
class CTimeMeasure
{
public:
    explicit CTimeMeasure(bool bStart = false);
    ~CTimeMeasure();

    void Start();
    void Stop();

    double GetElapsedSeconds() const { return m_elapsed; }
    // The time-stamp counter difference divided by 1000000000.
    double GetTicks() const { return m_ticks; }
    double GetThreadSeconds() const { return m_thread; }
    double GetProcessRealSeconds() const { return m_real; }
    double GetProcessUserSeconds() const { return m_user; }
    double GetProcessSystemSeconds() const { return m_system; }

private:
    struct stSample;

    CTimeMeasure(const CTimeMeasure&) = delete;
    CTimeMeasure& operator=(const CTimeMeasure&) = delete;

    std::unique_ptr<stSample> m_pStart;
    double m_elapsed = 0;
    double m_ticks = 0;
    double m_thread = 0;
    double m_real = 0;
    double m_user = 0;
    double m_system = 0;
};

} // namespace Quenta
