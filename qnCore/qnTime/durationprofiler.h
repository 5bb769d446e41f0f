// Measures consecutive captioned steps and writes one "PROFILING: " line when finished.
#pragma once

#include <qnCore/qnCommon/locationinfo.h>

#include <cstdint>

namespace Quenta {

class CDurationProfiler
{
public:
    explicit CDurationProfiler(const wchar_t* caption);
    // A null or empty source name writes to the main log.
    CDurationProfiler(const wchar_t* sourceName, const wchar_t* caption);
    virtual ~CDurationProfiler();
    CDurationProfiler(const CDurationProfiler&) = delete;
    CDurationProfiler& operator=(const CDurationProfiler&) = delete;

    // Ignored after Finish.
    void NextStep(const wchar_t* caption);
    // Writes the line once.
    void Finish();

    static const stLocationInfo& GetTraceLogLocation();
    // Monotonic clock in nanoseconds from its own epoch.
    static int64_t GetSteadyClockNow();

protected:
    const stLocationInfo* m_pLocation;

private:
    struct stImpl;
    void CloseStep();

    stImpl* m_pImpl;
};

} // namespace Quenta
