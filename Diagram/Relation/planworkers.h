#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// Threads kept for one plan that share out the items of a list: the searches of a batch of lines.
// Started once, since a plan runs many small batches. Each item is told the number of the worker
// that runs it (this thread is worker 0), so that it can use that worker's own scratch space.
class CPlanWorkers
{
public:
    // As many workers as the run's processors allow, at most eight; one runs everything on this
    // thread.
    static unsigned DefaultCount();

    explicit CPlanWorkers(unsigned count = DefaultCount());
    ~CPlanWorkers();
    CPlanWorkers(const CPlanWorkers&) = delete;
    CPlanWorkers& operator=(const CPlanWorkers&) = delete;

    unsigned Count() const { return static_cast<unsigned>(m_threads.size()) + 1; }

    // Runs work(item, worker) for the items 0 .. items - 1 and returns when all have ended. The
    // first exception an item threw is thrown here then; the items after it still run.
    void Run(size_t items, const std::function<void(size_t, unsigned)>& work);

private:
    void Work(unsigned worker);
    // Takes items until none is left; answers when this worker has run its last.
    void TakeItems(unsigned worker);

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_started, m_ended;
    const std::function<void(size_t, unsigned)>* m_work = nullptr;
    size_t m_items = 0;
    size_t m_next = 0;
    size_t m_done = 0;
    uint64_t m_generation = 0;
    unsigned m_busy = 0;
    bool m_stop = false;
    std::exception_ptr m_failure;
};

} // namespace RoutePlanning

} // namespace Diagram
