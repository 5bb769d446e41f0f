#include <Diagram/Routing/planworkers.h>

#include <qnCore/qnParalelExecution/workers.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <system_error>
#include <utility>

#ifdef __linux__
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace Diagram {

namespace RoutePlanning {

namespace {

// The low half of a claim past every item: the list has ended.
constexpr uint32_t kClosed = UINT32_MAX;
// The most items a list hands out at once; a longer one runs as several.
constexpr size_t kMostItems = UINT32_MAX / 2;

} // namespace

#ifdef __linux__
static_assert(sizeof(std::atomic<uint32_t>) == sizeof(uint32_t) &&
                  std::atomic<uint32_t>::is_always_lock_free,
              "a futex is the word itself");

void CWaitWord::WaitWhile(uint32_t seen)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m_word), FUTEX_WAIT_PRIVATE, seen, nullptr,
            nullptr, 0);
}

void CWaitWord::Wake(int most)
{
    syscall(SYS_futex, reinterpret_cast<uint32_t*>(&m_word), FUTEX_WAKE_PRIVATE, most, nullptr,
            nullptr, 0);
}
#else
void CWaitWord::WaitWhile(uint32_t seen)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_changed.wait(lock, [&] { return m_word.load() != seen; });
}

void CWaitWord::Wake(int most)
{
    // Taken, so that a thread between its look at the word and its sleep is asleep by now.
    { std::lock_guard<std::mutex> lock(m_mutex); }
    if (most == 1)
        m_changed.notify_one();
    else
        m_changed.notify_all();
}
#endif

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
    m_stop.store(true);
    m_opened.Word().fetch_add(1);
    m_opened.Wake(INT_MAX);
    for (std::thread& thread : m_threads)
        thread.join();
}

void CPlanWorkers::RunOn(const TWork& work, size_t items, unsigned worker)
{
    // As the workers do: the items after one that throws still run.
    std::exception_ptr failure;
    for (size_t item = 0; item < items; ++item) {
        try {
            work(item, worker);
        } catch (...) {
            if (!failure)
                failure = std::current_exception();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
}

void CPlanWorkers::Run(size_t items, const TWork& work)
{
    if (items == 0)
        return;
    if (m_threads.empty() || items == 1) {
        RunOn(work, items, 0);
        return;
    }
    if (items > kMostItems) {
        std::exception_ptr failure;
        for (size_t first = 0; first < items; first += kMostItems) {
            try {
                Run(std::min(kMostItems, items - first),
                    [&](size_t item, unsigned worker) { work(first + item, worker); });
            } catch (...) {
                if (!failure)
                    failure = std::current_exception();
            }
        }
        if (failure)
            std::rethrow_exception(failure);
        return;
    }
    // No worker touches the list's fields until its claim opens it.
    std::atomic<uint32_t>& opened = m_opened.Word();
    const uint32_t generation = opened.load() + 1;
    m_ended.Word().store(0);
    m_items.store(items);
    m_work.store(&work);
    m_claim.store(static_cast<uint64_t>(generation) << 32);
    opened.store(generation);
    if (m_sleepers.load() > 0)
        m_opened.Wake(INT_MAX);
    TakeItems(generation, 0);
    // The list is over when every item has ended, the last of them perhaps on another thread.
    const uint32_t all = static_cast<uint32_t>(items);
    std::atomic<uint32_t>& ended = m_ended.Word();
    if (ended.load() != all) {
        // Told before the last look, so that the item that ends the list wakes this thread.
        m_callerSleeps.store(true);
        for (uint32_t now; (now = ended.load()) != all;)
            m_ended.WaitWhile(now);
        m_callerSleeps.store(false);
    }
    // Closed, so that a worker that read the claim before cannot take an item of the next list
    // for this one's work.
    m_claim.store((static_cast<uint64_t>(generation) << 32) | kClosed);
    m_work.store(nullptr);
    std::exception_ptr failure;
    {
        std::lock_guard<std::mutex> lock(m_failureMutex);
        failure = std::exchange(m_failure, nullptr);
    }
    if (failure)
        std::rethrow_exception(failure);
}

void CPlanWorkers::TakeItems(uint32_t generation, unsigned worker)
{
    uint64_t claim = m_claim.load();
    for (;;) {
        if (static_cast<uint32_t>(claim >> 32) != generation)
            return;
        const uint32_t item = static_cast<uint32_t>(claim);
        const size_t items = m_items.load();
        if (item >= items)
            return;
        // Read before the claim: its move proves both of this list.
        const TWork* work = m_work.load();
        if (!m_claim.compare_exchange_weak(claim, claim + 1))
            continue;
        try {
            (*work)(item, worker);
        } catch (...) {
            std::lock_guard<std::mutex> lock(m_failureMutex);
            if (!m_failure)
                m_failure = std::current_exception();
        }
        if (m_ended.Word().fetch_add(1) + 1 == items && m_callerSleeps.load())
            m_ended.Wake(1);
        claim = m_claim.load();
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
    std::atomic<uint32_t>& opened = m_opened.Word();
    uint32_t seen = 0;
    for (;;) {
        if (opened.load() == seen) {
            // Counted before the last look, so that a list opened after it wakes this thread.
            m_sleepers.fetch_add(1);
            while (opened.load() == seen)
                m_opened.WaitWhile(seen);
            m_sleepers.fetch_sub(1);
        }
        if (m_stop.load())
            return;
        seen = opened.load();
        TakeItems(seen, worker);
    }
}

} // namespace RoutePlanning

} // namespace Diagram
