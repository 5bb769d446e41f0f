#include <qnCore/qnParalelExecution/workers.h>

#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include <sched.h>
#include <stdlib.h>
#include <unistd.h>

using Quenta::WorkerCount;
using Quenta::RunWorkers;

TEST(Workers, CountIsTheRequestBoundedByEightAndTheItems)
{
    struct stCase
    {
        unsigned requested;
        std::size_t items;
        unsigned expected;
    };
    for (const stCase& c : {stCase{3, 10, 3}, stCase{3, 2, 2}, stCase{20, 100, 8},
                            stCase{1, 100, 1}, stCase{5, 0, 0}})
        EXPECT_EQ(c.expected, WorkerCount(c.requested, c.items))
            << c.requested << " asked for " << c.items << " items";
    const unsigned cores = WorkerCount(0, 1000);
    EXPECT_GE(cores, 1u);
    EXPECT_LE(cores, 8u);
    EXPECT_EQ(1u, WorkerCount(0, 1));
}

// A run repeated at another number of processors: TOLVI_PROCESSORS, where it is a whole number
// from 1 to 256, stands for the machine's; anything else leaves the machine's count.
TEST(Workers, TheProcessorsSetInTheEnvironmentStandForTheMachines)
{
    struct stCase {
        const char* set;
        unsigned processors;
        unsigned workers;
    };
    for (const stCase& c : {stCase{"1", 1, 1}, stCase{"2", 2, 2}, stCase{"8", 8, 8},
                            stCase{"256", 256, 8}, stCase{"0", 5, 0}, stCase{"257", 5, 0},
                            stCase{"3x", 5, 0}, stCase{" 3", 5, 0}, stCase{"-3", 5, 0},
                            stCase{"", 5, 0}, stCase{"99999999999999999999", 5, 0}}) {
        ASSERT_EQ(0, setenv("TOLVI_PROCESSORS", c.set, 1));
        EXPECT_EQ(c.processors, Quenta::Processors(5)) << "[" << c.set << "]";
        // Where the setting holds, the workers follow it; else the machine's cores count.
        if (c.workers != 0) {
            EXPECT_EQ(c.workers, WorkerCount(0, 100)) << "[" << c.set << "]";
        }
    }
    unsetenv("TOLVI_PROCESSORS");
    EXPECT_EQ(5u, Quenta::Processors(5));
}

// A run held to two processors (taskset) counts two, however many the machine has: more workers
// than that would take turns on them. The count is read once a process, so a new one checks it.
TEST(Workers, CountsOnlyTheProcessorsTheRunIsHeldTo)
{
    cpu_set_t machine;
    ASSERT_EQ(0, sched_getaffinity(0, sizeof(machine), &machine));
    if (CPU_COUNT(&machine) < 3)
        GTEST_SKIP() << "needs three processors";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            unsetenv("TOLVI_PROCESSORS");
            cpu_set_t two;
            CPU_ZERO(&two);
            for (int cpu = 0, held = 0; held < 2; ++cpu)
                if (CPU_ISSET(cpu, &machine)) {
                    CPU_SET(cpu, &two);
                    ++held;
                }
            if (sched_setaffinity(0, sizeof(two), &two) != 0)
                _exit(100);
            _exit(static_cast<int>(WorkerCount(0, 100)));
        },
        ::testing::ExitedWithCode(2), "");
}

TEST(Workers, EveryWorkerRunsOnceAndTheSharedListIsFinished)
{
    for (unsigned count : {1u, 2u, 5u, 8u}) {
        const std::size_t files = 100;
        std::vector<std::atomic<int>> done(files);
        std::vector<int> ranAsWorker(count, 0);
        std::vector<bool> onThisThread(count, false);
        std::mutex guard;
        std::atomic<std::size_t> next{0};
        const std::thread::id caller = std::this_thread::get_id();
        auto work = [&](unsigned worker) {
            {
                std::lock_guard<std::mutex> lock(guard);
                ++ranAsWorker[worker];
                onThisThread[worker] = std::this_thread::get_id() == caller;
            }
            for (std::size_t i = next++; i < files; i = next++)
                ++done[i];
        };
        std::atomic<unsigned> wrapped{0};
        RunWorkers(count, work, [&](unsigned worker) {
            ++wrapped;
            work(worker);
        });

        for (std::size_t i = 0; i < files; ++i)
            EXPECT_EQ(1, done[i].load()) << "file " << i << " of " << count << " workers";
        for (unsigned w = 0; w < count; ++w)
            EXPECT_EQ(1, ranAsWorker[w]) << "worker " << w << " of " << count;
        // A single worker runs on the caller's thread, without the threads' wrapping.
        EXPECT_EQ(count == 1 ? 0u : count, wrapped.load());
        EXPECT_EQ(count == 1, onThisThread[0]);
    }
}

TEST(Workers, NoWorkersRunNothing)
{
    bool bRan = false;
    RunWorkers(0, [&](unsigned) { bRan = true; }, [&](unsigned) { bRan = true; });
    EXPECT_FALSE(bRan);
}
