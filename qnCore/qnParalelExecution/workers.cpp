#include <qnCore/qnParalelExecution/workers.h>

#include <algorithm>
#include <thread>
#include <vector>

namespace Quenta
{

namespace
{

const unsigned kMaximumWorkers = 8;

} // namespace

unsigned WorkerCount(unsigned requested, std::size_t items)
{
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const unsigned wanted = std::min(requested == 0 ? cores : requested, kMaximumWorkers);
    return static_cast<unsigned>(std::min<std::size_t>(wanted, items));
}

void RunWorkers(unsigned count, const std::function<void(unsigned)>& work,
                const std::function<void(unsigned)>& threadWork)
{
    if (count == 0)
        return;
    if (count == 1) {
        work(0);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(count);
    try {
        for (unsigned t = 0; t < count; ++t)
            workers.emplace_back(threadWork, t);
    } catch (...) {
        // No thread to be had: the workers started so far and this thread finish the list.
        work(static_cast<unsigned>(workers.size()));
    }
    for (std::thread& thread : workers)
        thread.join();
}

} // namespace Quenta
