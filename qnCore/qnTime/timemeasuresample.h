// One reading of the clocks a time measure compares.
#pragma once

#include <cstdint>

namespace Quenta {

struct stTimeMeasureSample
{
    // Reads system clock, process times, thread clock, then the time-stamp counter.
    stTimeMeasureSample();

    uint64_t ticks;
    int64_t systemTime;   // 100 ns units
    int64_t processReal;  // ns
    int64_t processUser;  // ns
    int64_t processSystem; // ns
    int64_t threadTime;   // ns
};

} // namespace Quenta
