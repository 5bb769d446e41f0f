#pragma once

#include <condition_variable>
#include <mutex>

namespace Quenta {

// Free slots shared by threads: Take waits for one, GiveBack returns it and wakes the waiters.
class CSlotCounter
{
public:
    explicit CSlotCounter(int slots) : m_free(slots) {}

    void Take();
    void GiveBack();
    int GetCount() const;
    // Returns once at least count slots are free.
    void WaitUntilFree(int count);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_free;
};

} // namespace Quenta
