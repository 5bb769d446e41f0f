#include <Diagram/Relation/planworkers.h>

#include <qnCore/qnParalelExecution/workers.h>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <utility>

namespace Diagram {

namespace RoutePlanning {

namespace {

// How long a worker spins for the next list, and the caller for the end of its list, before
// sleeping: longer than the plan's steps between its lists mostly take. The separation takes a
// batch's moves in order between two lists, some tenths of a millisecond: workers that slept
// through that each cost a wake-up at the next list.
constexpr std::chrono::microseconds kSpinForNext{3000};
constexpr std::chrono::microseconds kSpinForEnd{1000};

} // namespace

unsigned CPlanWorkers::DefaultCount()
{
    return std::max(1u, Quenta::WorkerCount(0, SIZE_MAX));
}

CPlanWorkers::CPlanWorkers(unsigned count)
{
    for (unsigned w = 1; w < count; ++w) {
        try {
            m_threads.emplace_back([this, w] { Work(w); });
        } catch (const std::system_error&) {
            // No further thread to be had: the ones started share the work.
            break;
        }
    }
}

CPlanWorkers::~CPlanWorkers()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stop.store(true);
    }
    m_started.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

void CPlanWorkers::Run(size_t items, const std::function<void(size_t, unsigned)>& work)
{
    if (items == 0)
        return;
    if (m_threads.empty() || items == 1) {
        // On this thread alone, as the workers do: the items after one that throws still run.
        std::exception_ptr failure;
        for (size_t item = 0; item < items; ++item) {
            try {
                work(item, 0);
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    bool sleepers = false;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_work = &work;
        m_items = items;
        m_next.store(0);
        m_done = 0;
        m_failure = nullptr;
        m_over.store(false);
        ++m_generation;
        sleepers = m_sleepers > 0;
    }
    if (sleepers)
        m_started.notify_all();
    TakeItems(0);
    SpinUntil([this] { return m_over.load(); }, kSpinForEnd);
    std::unique_lock<std::mutex> lock(m_mutex);
    // The list is over when every item has ended and no worker still holds it.
    m_callerSleeps = true;
    m_ended.wait(lock, [this] { return m_done == m_items && m_busy == 0; });
    m_callerSleeps = false;
    m_work = nullptr;
    if (m_failure)
        std::rethrow_exception(std::exchange(m_failure, nullptr));
}

void CPlanWorkers::TakeItems(unsigned worker)
{
    const std::function<void(size_t, unsigned)>* work = nullptr;
    size_t items = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_work)
            return;
        work = m_work;
        items = m_items;
        ++m_busy;
    }
    // The items are claimed without the lock: a list holds many small ones. The list cannot
    // end, and the next begin, while this worker is busy with it.
    size_t ran = 0;
    for (size_t item; (item = m_next.fetch_add(1)) < items; ++ran) {
        try {
            (*work)(item, worker);
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_failure)
                m_failure = std::current_exception();
        }
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    m_done += ran;
    --m_busy;
    if (m_done == m_items && m_busy == 0) {
        m_over.store(true);
        if (m_callerSleeps)
            m_ended.notify_all();
    }
}

void RunInParts(CPlanWorkers* workers, size_t count,
                const std::function<void(size_t, size_t)>& work, size_t least)
{
    if (count == 0)
        return;
    const size_t parts = workers && workers->Count() > 1 && count >= least
                             ? std::min<size_t>(count, 4 * workers->Count())
                             : 1;
    if (parts == 1) {
        work(0, count);
        return;
    }
    workers->Run(parts, [&](size_t part, unsigned) {
        work(count * part / parts, count * (part + 1) / parts);
    });
}

TRunParts PartsOn(CPlanWorkers* workers)
{
    if (!workers || workers->Count() < 2)
        return {};
    return [workers](size_t count, const std::function<void(size_t)>& part) {
        workers->Run(count, [&](size_t i, unsigned) { part(i); });
    };
}

void CPlanWorkers::Work(unsigned worker)
{
    uint64_t seen = 0;
    const auto started = [&] { return m_stop.load() || m_generation.load() != seen; };
    for (;;) {
        if (!SpinUntil(started, kSpinForNext)) {
            std::unique_lock<std::mutex> lock(m_mutex);
            ++m_sleepers;
            m_started.wait(lock, started);
            --m_sleepers;
        }
        if (m_stop.load())
            return;
        seen = m_generation.load();
        TakeItems(worker);
    }
}

} // namespace RoutePlanning

} // namespace Diagram
