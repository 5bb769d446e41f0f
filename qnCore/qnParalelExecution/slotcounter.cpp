#include <qnCore/qnParalelExecution/slotcounter.h>

#include <chrono>
#include <thread>

namespace Quenta {

void CSlotCounter::Take()
{
    for (int spins = 0;; ++spins) {
        int free = m_free.load();
        while (free > 0) {
            if (m_free.compare_exchange_weak(free, free - 1)) {
                --m_count;
                return;
            }
        }
        // Yield first; sleep when yielding keeps finding no slot.
        if (spins < 64)
            std::this_thread::yield();
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

void CSlotCounter::GiveBack()
{
    ++m_free;
    ++m_count;
}

} // namespace Quenta
