#pragma once

namespace Quenta {

// Ten process-wide stopwatch slots (0..9): read false starts the slot and returns 0, read true
// returns the time since its start in microseconds or milliseconds.
int MeasureTime(bool bRead, bool bMicroseconds, int slot);

// Blocks the calling thread; an interruption point of boost.thread.
void SleepMilliseconds(int milliseconds);

} // namespace Quenta
