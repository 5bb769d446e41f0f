#pragma once

#include <atomic>

namespace Quenta {

// Free slots shared by threads: Take waits for one, GiveBack returns it.
class CSlotCounter
{
public:
    explicit CSlotCounter(int slots) : m_count(slots), m_free(slots) {}

    void Take();
    void GiveBack();
    int GetCount() const { return m_count.load(); }

private:
    std::atomic<int> m_count;
    std::atomic<int> m_free;
};

} // namespace Quenta
