#include <qnCore/qnParalelExecution/workers.h>

#include <algorithm>
#include <cstdlib>
#include <thread>
#include <vector>

#ifdef __linux__
#include <sched.h>
#endif

namespace Quenta
{

namespace
{

const unsigned kMaximumWorkers = 8;
const unsigned kMostProcessorsSet = 256;

unsigned ProcessorsSet()
{
    const char* text = std::getenv("TOLVI_PROCESSORS");
    if (text == nullptr || *text < '0' || *text > '9')
        return 0;
    char* end = nullptr;
    const unsigned long value = std::strtoul(text, &end, 10);
    return *end == '\0' && value >= 1 && value <= kMostProcessorsSet ? static_cast<unsigned>(value)
                                                                      : 0;
}

// Read once: the library reads the system's files again on each call, and the XML tree helpers
// ask for every document they read or free. A run held to some of the processors (taskset, a
// container's share) counts only those: more workers than that take turns on them, each list
// of work waiting for the one the scheduler put aside.
unsigned MachineProcessors()
{
    static const unsigned count = [] {
        unsigned machine = std::thread::hardware_concurrency();
#ifdef __linux__
        cpu_set_t allowed;
        CPU_ZERO(&allowed);
        if (sched_getaffinity(0, sizeof(allowed), &allowed) == 0) {
            const int held = CPU_COUNT(&allowed);
            if (held > 0 && (machine == 0 || static_cast<unsigned>(held) < machine))
                machine = static_cast<unsigned>(held);
        }
#endif
        return machine;
    }();
    return count;
}

} // namespace

unsigned Processors(unsigned machine)
{
    const unsigned set = ProcessorsSet();
    return set != 0 ? set : machine;
}

unsigned WorkerCount(unsigned requested, std::size_t items)
{
    if (items <= 1)
        return static_cast<unsigned>(items);
    const unsigned cores = std::max(1u, Processors(MachineProcessors()));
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
