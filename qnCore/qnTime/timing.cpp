#include <qnCore/qnTime/timing.h>

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/thread/thread.hpp>

#include <cstdint>
#include <mutex>

namespace Quenta {

namespace {

std::mutex g_slotsMutex;
boost::posix_time::ptime g_slots[10];   // not-a-date-time until first started

} // namespace

int MeasureTime(bool bRead, bool bMicroseconds, int slot)
{
    if (slot < 0 || slot > 9)
        return 0;
    const boost::posix_time::ptime now = boost::posix_time::microsec_clock::local_time();
    std::lock_guard<std::mutex> lock(g_slotsMutex);
    if (!bRead) {
        g_slots[slot] = now;
        return 0;
    }
    if (g_slots[slot].is_special())
        return 0;
    const std::int64_t elapsed = (now - g_slots[slot]).total_microseconds();
    if (bMicroseconds)
        return static_cast<int>(static_cast<std::uint32_t>(elapsed));
    return static_cast<int>(elapsed / 1000);
}

void SleepMilliseconds(int milliseconds)
{
    boost::this_thread::sleep_for(boost::chrono::milliseconds(milliseconds < 0 ? 0 : milliseconds));
}

} // namespace Quenta
