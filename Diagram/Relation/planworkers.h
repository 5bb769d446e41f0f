#pragma once

#include <Diagram/Routing/runparts.h>

#include <atomic>
#include <chrono>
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

// Spins until ready() answers true, for at most about the time given; answers whether it did. A
// plan hands its threads many small pieces of work in quick succession: a thread that sleeps
// between them costs a wake-up each time, which in a virtual machine takes longer than many a
// piece. Yields while it spins, so that a processor shared with other work is not kept from it.
template <class TReady> bool SpinUntil(TReady ready, std::chrono::microseconds most)
{
    const auto until = std::chrono::steady_clock::now() + most;
    for (unsigned spin = 0;; ++spin) {
        if (ready())
            return true;
        if (spin % 16 == 15 && std::chrono::steady_clock::now() > until)
            return false;
        std::this_thread::yield();
    }
}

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
    // The next item to run: set under the lock as a list begins, claimed without it.
    std::atomic<size_t> m_next{0};
    size_t m_done = 0;
    // Read outside the lock by the threads that spin for the next list.
    std::atomic<uint64_t> m_generation{0};
    std::atomic<bool> m_stop{false};
    // Whether the list has ended, for the caller spinning for it.
    std::atomic<bool> m_over{false};
    unsigned m_busy = 0;
    // The workers asleep for the next list, and whether the caller sleeps for its end: only
    // then does a list's start or end wake a thread.
    unsigned m_sleepers = 0;
    bool m_callerSleeps = false;
    std::exception_ptr m_failure;
};

// Runs work(first, end) over the items 0 .. count - 1 in parts side by side, a few parts a
// worker so that parts of unequal cost even out; in one part on this thread without workers or
// for fewer items than least, where handing them out costs more than it spares.
void RunInParts(CPlanWorkers* workers, size_t count,
                const std::function<void(size_t, size_t)>& work, size_t least = 64);

// The route search engine's parts run on the workers, where there are several; else none, and
// the engine runs them on its own.
TRunParts PartsOn(CPlanWorkers* workers);

} // namespace RoutePlanning

} // namespace Diagram
