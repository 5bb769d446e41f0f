// The plan's workers: every item of a list runs once, on a worker whose number no other item
// running at the same time holds, over many lists on the same threads; an item's exception
// reaches the caller once the list is over, and the workers go on, whether the next list comes at
// once or after they went to sleep.
#include <Diagram/Routing/planworkers.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <time.h>

using Diagram::RoutePlanning::CPlanWorkers;

namespace
{

// What the items of one list did: how often each ran, and whether a worker's number was held by
// two items at once.
struct stWorkerRecord {
    std::vector<std::atomic<int>> runs;
    std::unique_ptr<std::atomic<bool>[]> busy;
    std::atomic<int> shared{0};
    std::atomic<int> beyond{0};
    std::atomic<int> elsewhere{0};

    stWorkerRecord(size_t items, unsigned workers)
        : runs(items), busy(new std::atomic<bool>[workers]) {
        for (unsigned w = 0; w < workers; ++w)
            busy[w] = false;
    }
};

} // namespace

TEST(CPlanWorkers, RunsEveryItemOnceOnAWorkerOfItsOwnOverManyLists)
{
    for (unsigned count : {1u, 2u, 3u, 8u}) {
        CPlanWorkers workers(count);
        ASSERT_EQ(count, workers.Count());
        const std::thread::id caller = std::this_thread::get_id();
        // Lists of every length a batch takes, one after the other on the same threads.
        for (int list = 0; list < 300; ++list) {
            const size_t items = static_cast<size_t>(list % 7 == 0 ? 0 : (list * 37) % 130);
            stWorkerRecord record(items, workers.Count());
            workers.Run(items, [&](size_t item, unsigned worker) {
                if (worker >= workers.Count()) {
                    ++record.beyond;
                    ++record.runs[item];
                    return;
                }
                if (record.busy[worker].exchange(true))
                    ++record.shared;
                if (count == 1 && std::this_thread::get_id() != caller)
                    ++record.elsewhere;
                // Some work, so that the workers overlap.
                volatile unsigned sum = 0;
                for (unsigned k = 0; k < 200 * (item % 5); ++k)
                    sum = sum + k;
                ++record.runs[item];
                record.busy[worker] = false;
            });
            for (size_t item = 0; item < items; ++item)
                ASSERT_EQ(1, record.runs[item].load())
                    << count << " workers, list " << list << ", item " << item;
            ASSERT_EQ(0, record.beyond.load()) << count << " workers, list " << list;
            ASSERT_EQ(0, record.shared.load()) << count << " workers, list " << list;
            ASSERT_EQ(0, record.elsewhere.load()) << count << " workers, list " << list;
        }
    }
}

// Items that each wait for all the others to start end only when every worker runs one side by
// side: lists back to back, which find the workers waiting for them, and lists after a pause,
// which find them asleep and must wake each of them (the ones woken wake the rest).
TEST(CPlanWorkers, RunsTheItemsOfAListSideBySide)
{
    for (unsigned count : {2u, 8u}) {
        CPlanWorkers workers(count);
        ASSERT_EQ(count, workers.Count());
        for (int list = 0; list < 20; ++list) {
            if (list % 2 == 1)
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            std::mutex mutex;
            std::condition_variable changed;
            unsigned started = 0;
            bool together = true;
            workers.Run(count, [&](size_t, unsigned) {
                std::unique_lock<std::mutex> lock(mutex);
                ++started;
                changed.notify_all();
                if (!changed.wait_for(lock, std::chrono::seconds(5),
                                      [&] { return started == count; }))
                    together = false;
            });
            ASSERT_TRUE(together) << count << " workers, list " << list;
        }
    }
}

// Between lists the workers sleep: lists a couple of milliseconds apart, as a plan's often are,
// cost next to no processor time beyond their items, where seven threads waiting awake would
// take seven times the time waited.
TEST(CPlanWorkers, SleepsBetweenLists)
{
    const auto processorMs = [] {
        timespec t{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
    };
    CPlanWorkers workers(8);
    std::atomic<int> ran{0};
    const double before = processorMs();
    for (int list = 0; list < 50; ++list) {
        workers.Run(32, [&](size_t, unsigned) { ++ran; });
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_EQ(50 * 32, ran.load());
    EXPECT_LT(processorMs() - before, 100.0);
}

TEST(CPlanWorkers, ThrowsTheExceptionOfAnItemOnceTheListIsOverAndGoesOn)
{
    struct stCase {
        unsigned workers;
        size_t items;
        size_t throwing;
    };
    // The single item of a list runs on this thread whatever the count.
    const stCase cases[] = {{2, 50, 3}, {8, 50, 0}, {8, 50, 49}, {8, 1, 0}, {1, 1, 0}};
    for (const stCase& c : cases) {
        const std::string what = std::to_string(c.workers) + " workers, " +
                                 std::to_string(c.items) + " items, item " +
                                 std::to_string(c.throwing) + " throws";
        CPlanWorkers workers(c.workers);
        for (int round = 0; round < 5; ++round) {
            std::atomic<size_t> ran{0};
            bool thrown = false;
            try {
                workers.Run(c.items, [&](size_t item, unsigned) {
                    if (item == c.throwing)
                        throw std::runtime_error("item " + std::to_string(item));
                    std::this_thread::sleep_for(std::chrono::microseconds(50));
                    ++ran;
                });
            } catch (const std::runtime_error& e) {
                thrown = true;
                EXPECT_EQ("item " + std::to_string(c.throwing), e.what()) << what;
                // Every other item had ended by then.
                EXPECT_EQ(c.items - 1, ran.load()) << what;
            }
            EXPECT_TRUE(thrown) << what;
            // The next list runs whole, without the old exception.
            std::vector<std::atomic<int>> runs(100);
            EXPECT_NO_THROW(workers.Run(runs.size(), [&](size_t item, unsigned) { ++runs[item]; }))
                << what;
            for (size_t item = 0; item < runs.size(); ++item)
                ASSERT_EQ(1, runs[item].load()) << what << ", item " << item;
        }
    }
}

// The items after one that throws still run on a single worker too, as on several.
TEST(CPlanWorkers, RunsTheItemsAfterOneThatThrowsOnASingleWorker)
{
    CPlanWorkers workers(1);
    std::atomic<size_t> ran{0};
    EXPECT_THROW(workers.Run(10,
                             [&](size_t item, unsigned) {
                                 if (item == 2)
                                     throw std::runtime_error("item 2");
                                 ++ran;
                             }),
                 std::runtime_error);
    EXPECT_EQ(9u, ran.load());
}

TEST(CPlanWorkers, ReturnsAtOnceFromAnEmptyList)
{
    for (unsigned count : {1u, 4u}) {
        CPlanWorkers workers(count);
        bool called = false;
        workers.Run(0, [&](size_t, unsigned) { called = true; });
        EXPECT_FALSE(called) << count;
    }
}

// The count follows the processors the run is given, at most eight.
TEST(CPlanWorkers, TakesAsManyWorkersAsTheRunsProcessorsAtMostEight)
{
    const char* old = std::getenv("TOLVI_PROCESSORS");
    const std::string kept = old ? old : "";
    struct stCase {
        const char* processors;
        unsigned workers;
    };
    for (const stCase& c : {stCase{"1", 1}, stCase{"3", 3}, stCase{"8", 8}, stCase{"40", 8}}) {
        ::setenv("TOLVI_PROCESSORS", c.processors, 1);
        EXPECT_EQ(c.workers, CPlanWorkers::DefaultCount()) << c.processors;
        CPlanWorkers workers;
        EXPECT_EQ(c.workers, workers.Count()) << c.processors;
    }
    if (old)
        ::setenv("TOLVI_PROCESSORS", kept.c_str(), 1);
    else
        ::unsetenv("TOLVI_PROCESSORS");
    EXPECT_GE(CPlanWorkers::DefaultCount(), 1u);
    EXPECT_LE(CPlanWorkers::DefaultCount(), 8u);
}
