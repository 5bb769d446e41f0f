// Measures an interval on the wall clock, the time-stamp counter, the thread and process clocks.
#pragma once

namespace Quenta {

struct stTimeMeasureSample;

class CAdvanceTimeMeasure
{
public:
    explicit CAdvanceTimeMeasure(bool bStart);
    ~CAdvanceTimeMeasure();
    CAdvanceTimeMeasure(const CAdvanceTimeMeasure&) = delete;
    CAdvanceTimeMeasure& operator=(const CAdvanceTimeMeasure&) = delete;

    void Start();
    // Without a running sample all results become 0.
    void Stop();
    bool IsRunning() const { return m_pStart != nullptr; }

    double GetWallSeconds() const { return m_wallSeconds; }
    double GetTicks() const { return m_ticks; }
    double GetThreadSeconds() const { return m_threadSeconds; }
    double GetProcessRealSeconds() const { return m_processRealSeconds; }
    double GetProcessUserSeconds() const { return m_processUserSeconds; }
    double GetProcessSystemSeconds() const { return m_processSystemSeconds; }

private:
    stTimeMeasureSample* m_pStart;
    double m_wallSeconds;
    double m_ticks;
    double m_threadSeconds;
    double m_processRealSeconds;
    double m_processUserSeconds;
    double m_processSystemSeconds;
};

} // namespace Quenta
