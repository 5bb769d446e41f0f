#include <qnCore/qnParalelExecution/slotcounter.h>

namespace Quenta {

void CSlotCounter::Take()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this] { return m_free > 0; });
    --m_free;
}

void CSlotCounter::GiveBack()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        ++m_free;
    }
    m_changed.notify_all();
}

int CSlotCounter::GetCount() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_free;
}

void CSlotCounter::WaitUntilFree(int count)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [this, count] { return m_free >= count; });
}

} // namespace Quenta
