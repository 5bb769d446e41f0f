#pragma once

#include <Diagram/Routing/runparts.h>

#include <atomic>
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

// A word threads sleep on until it changes from what they saw: a futex where the system has one.
class CWaitWord
{
public:
    std::atomic<uint32_t>& Word() { return m_word; }
    // Sleeps while the word holds seen; may return without a change.
    void WaitWhile(uint32_t seen);
    // Wakes up to so many of the threads asleep on the word; after a change, which they then see.
    void Wake(int most);

private:
    std::atomic<uint32_t> m_word{0};
#ifndef __linux__
    std::mutex m_mutex;
    std::condition_variable m_changed;
#endif
};

// Threads kept for one plan that share out the items of a list: the searches of a batch of lines.
// Started once, since a plan runs many small batches. Each item is told the number of the worker
// that runs it (this thread is worker 0), so that it can use that worker's own scratch space.
// Between lists the threads sleep: a plan's lists follow one another within a fraction of a
// millisecond, and the caller starts on a list's items at once, the others joining as they wake.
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
    using TWork = std::function<void(size_t, unsigned)>;

    void Work(unsigned worker);
    // Runs one list's items on this thread until none is left to claim.
    void RunOn(const TWork& work, size_t items, unsigned worker);
    // Takes items of the list the generation names until none is left.
    void TakeItems(uint32_t generation, unsigned worker);

    std::vector<std::thread> m_threads;
    // The list open: its generation in the high half, the next item to claim in the low half.
    // An item is claimed by moving it on, so a worker late for a list that has ended claims
    // nothing of the next one.
    std::atomic<uint64_t> m_claim{0};
    std::atomic<const TWork*> m_work{nullptr};
    std::atomic<size_t> m_items{0};
    // What the workers sleep on: the generation of the last list opened.
    CWaitWord m_opened;
    std::atomic<unsigned> m_sleepers{0};
    // The items of the list that have ended, which the caller sleeps on.
    CWaitWord m_ended;
    std::atomic<bool> m_callerSleeps{false};
    std::atomic<bool> m_stop{false};
    std::mutex m_failureMutex;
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
