// The route search's queue gives its states in the order of a plain heap of the same items: by
// estimate, then the deepest, then the lowest state, whatever the spread of the estimates.
#include <Diagram/Routing/searchqueue.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

using Diagram::CSearchQueue;

namespace
{

struct stReference {
    std::vector<CSearchQueue::stItem> heap;
    // The item that comes later is the lesser one of the heap.
    static bool Later(const CSearchQueue::stItem& a, const CSearchQueue::stItem& b)
    {
        if (a.f != b.f)
            return a.f > b.f;
        if (a.g != b.g)
            return a.g < b.g;
        return a.state > b.state;
    }
    void Push(const CSearchQueue::stItem& item)
    {
        heap.push_back(item);
        std::push_heap(heap.begin(), heap.end(), Later);
    }
    CSearchQueue::stItem Pop()
    {
        std::pop_heap(heap.begin(), heap.end(), Later);
        const CSearchQueue::stItem item = heap.back();
        heap.pop_back();
        return item;
    }
};

} // namespace

// Estimates on a quarter grid tie often, and a bucket holds several grid places; a crowded search
// puts hundreds on one; fine ones rarely; a wide spread passes the ring of buckets and comes back
// from the heap beside it;
// estimates that drop below the cheapest open one (the search's estimate is not consistent) go
// before it.
TEST(CSearchQueue, PopsInTheOrderOfAPlainHeap)
{
    struct stCase {
        const char* name;
        double step;   // the grid the estimates lie on, 0 for any value
        double spread; // how far above the last popped estimate a pushed one may lie
        double drop;   // how far below it
        double start;
    };
    const stCase cases[] = {
        {"quarter units", 0.25, 40, 10, 0},
        {"whole units, many ties", 1.0, 6, 2, 0},
        {"hundreds on one estimate, some below it", 1.0, 1, 1, 0},
        {"fine values", 0, 50, 20, 1000},
        {"spread over thousands", 0.25, 9000, 3000, 0},
        {"spread over 16,384 units", 0.25, 40000, 12000, 0},
        {"spread past a ring of 131,072 units", 0.25, 400000, 120000, 0},
        {"below zero", 0.5, 100, 60, -500},
        {"far out", 0.25, 400, 100, 1.0e15},
    };
    for (const stCase& c : cases) {
        std::mt19937_64 rng(7);
        CSearchQueue queue;
        stReference reference;
        int64_t state = 0;
        auto value = [&](double v) { return c.step > 0 ? std::round(v / c.step) * c.step : v; };
        for (int search = 0; search < 40; ++search) {
            queue.Clear();
            reference.heap.clear();
            double last = c.start;
            const int pops = 1 + static_cast<int>(rng() % 3000);
            for (int p = 0; p <= pops; ++p) {
                const int pushes = p == 0 ? 1 : static_cast<int>(rng() % 4);
                for (int k = 0; k < pushes; ++k) {
                    std::uniform_real_distribution<double> offset(-c.drop, c.spread);
                    const double f = value(last + offset(rng));
                    // Few depths and states, so that estimate and depth tie as well.
                    const double g = value(static_cast<double>(rng() % 8));
                    const CSearchQueue::stItem item{f, g, (state++ % 50) * 4 + static_cast<int64_t>(rng() % 4)};
                    queue.Push(item.f, item.g, item.state);
                    reference.Push(item);
                }
                if (reference.heap.empty()) {
                    EXPECT_TRUE(queue.Empty()) << c.name;
                    break;
                }
                ASSERT_FALSE(queue.Empty()) << c.name;
                const CSearchQueue::stItem expected = reference.Pop();
                const CSearchQueue::stItem got = queue.Pop();
                ASSERT_EQ(expected.f, got.f) << c.name << " search " << search << " pop " << p;
                ASSERT_EQ(expected.g, got.g) << c.name << " search " << search << " pop " << p;
                ASSERT_EQ(expected.state, got.state) << c.name << " search " << search << " pop " << p;
                last = got.f;
            }
            // What is left comes out in order too; every other search leaves it to the clearing.
            while (search % 2 == 0 && !reference.heap.empty()) {
                ASSERT_FALSE(queue.Empty()) << c.name;
                const CSearchQueue::stItem expected = reference.Pop();
                const CSearchQueue::stItem got = queue.Pop();
                ASSERT_EQ(expected.f, got.f) << c.name;
                ASSERT_EQ(expected.g, got.g) << c.name;
                ASSERT_EQ(expected.state, got.state) << c.name;
            }
            EXPECT_EQ(reference.heap.empty(), queue.Empty()) << c.name;
        }
    }
}
