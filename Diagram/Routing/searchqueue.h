#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace Diagram {

// The open states of a route search, the cheapest estimate first, then the deepest, then the
// lowest state. The estimates of the open states lie within some ten thousand units of each
// other: they fall into buckets two units wide on a ring that moves along with the cheapest one,
// each a list linked both ways kept in order as states come in, so that a pop takes the first
// state of the first bucket that holds any instead of sifting a heap.
// The rare state beyond the ring waits in a heap beside it. The ring spans 131,072 units: a
// search that floods a crowded window of a large diagram spreads its estimates over tens of
// thousands, and with a ring of 16,384 units two of five states of the first routes at 5,000
// entities waited in the heap.
class CSearchQueue
{
public:
    struct stItem {
        double f, g;
        int64_t state;
    };

    CSearchQueue() : m_heads(kBuckets, kNone), m_tails(kBuckets, kNone) {}

    bool Empty() const { return m_count == 0 && m_spill.empty(); }

    void Clear()
    {
        for (size_t w = 0; w < kWords; ++w) {
            for (uint64_t bits = m_bits[w]; bits != 0; bits &= bits - 1) {
                const size_t bucket = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
                m_heads[bucket] = m_tails[bucket] = kNone;
            }
            m_bits[w] = 0;
        }
        for (uint64_t& word : m_summary)
            word = 0;
        m_nodes.clear();
        m_free = kNone;
        m_count = 0;
        m_spill.clear();
    }

    // Inlined: the route search pushes from several places of its loop.
    __attribute__((always_inline)) void Push(double f, double g, int64_t state)
    {
        const stItem item{f, g, state};
        const double scaled = f * kScale;
        if (scaled >= -kMostKey && scaled <= kMostKey) {
            const int64_t key = static_cast<int64_t>(std::floor(scaled));
            if (m_count == 0) {
                m_first = m_last = key;
            } else if (key < m_first && key > m_last - static_cast<int64_t>(kBuckets)) {
                m_first = key;
            }
            if (key >= m_first && key < m_first + static_cast<int64_t>(kBuckets)) {
                m_last = std::max(m_last, key);
                Insert(key, item);
                return;
            }
        }
        m_spill.push_back(item);
        std::push_heap(m_spill.begin(), m_spill.end(), stAfter());
    }

    // The first item; the queue must not be empty. Inlined into the route search's loop.
    __attribute__((always_inline)) stItem Pop()
    {
        if (m_count > 0) {
            const size_t bucket = FirstBucket();
            // A bucket's items are kept in order: its first is its least.
            const int32_t best = m_heads[bucket];
            stNode& node = m_nodes[static_cast<size_t>(best)];
            if (m_spill.empty() || Before(node.item, m_spill.front())) {
                const stItem item = node.item;
                m_heads[bucket] = node.next;
                node.next = m_free;
                m_free = best;
                if (m_heads[bucket] == kNone) {
                    m_tails[bucket] = kNone;
                    Unmark(bucket);
                } else {
                    m_nodes[static_cast<size_t>(m_heads[bucket])].previous = kNone;
                }
                if (--m_count > 0)
                    m_first += static_cast<int64_t>((FirstBucket() - bucket) & (kBuckets - 1));
                return item;
            }
        }
        std::pop_heap(m_spill.begin(), m_spill.end(), stAfter());
        const stItem item = m_spill.back();
        m_spill.pop_back();
        return item;
    }

private:
    static constexpr double kScale = 0.5;
    static constexpr double kMostKey = 4.0e18;
    static constexpr size_t kBuckets = 65536;
    static constexpr size_t kWords = kBuckets / 64;
    static constexpr int32_t kNone = -1;
    static constexpr int kFrontSteps = 4;

    struct stNode {
        stItem item;
        int32_t next, previous;
    };

    // Inlined: the walk of a bucket and each pop compare with it.
    __attribute__((always_inline)) static bool Before(const stItem& a, const stItem& b)
    {
        if (a.f != b.f)
            return a.f < b.f;
        if (a.g != b.g)
            return a.g > b.g;
        return a.state < b.state;
    }
    struct stAfter {
        bool operator()(const stItem& a, const stItem& b) const { return Before(b, a); }
    };

    __attribute__((always_inline)) void Insert(int64_t key, const stItem& item)
    {
        const size_t bucket = static_cast<size_t>(key) & (kBuckets - 1);
        int32_t k = m_free;
        if (k != kNone) {
            m_free = m_nodes[static_cast<size_t>(k)].next;
        } else {
            k = static_cast<int32_t>(m_nodes.size());
            m_nodes.push_back({});
        }
        ++m_count;
        int32_t& head = m_heads[bucket];
        int32_t& tail = m_tails[bucket];
        if (head == kNone)
            Mark(bucket);
        // Before the first item that does not come before it. A search's newer states are mostly
        // deeper, and so go in near the front; most of the others go in near the back, behind a
        // long run of deeper states of the same estimate: a few steps are taken from the front,
        // the rest from the back, where the walk ends at the latest at an item passed already.
        int32_t at = head;
        for (int step = 0; at != kNone && Before(m_nodes[static_cast<size_t>(at)].item, item);
             ++step) {
            if (step == kFrontSteps) {
                at = kNone;
                for (int32_t back = tail; !Before(m_nodes[static_cast<size_t>(back)].item, item);)
                    at = std::exchange(back, m_nodes[static_cast<size_t>(back)].previous);
                break;
            }
            at = m_nodes[static_cast<size_t>(at)].next;
        }
        int32_t& backLink = at == kNone ? tail : m_nodes[static_cast<size_t>(at)].previous;
        const int32_t previous = backLink;
        backLink = k;
        m_nodes[static_cast<size_t>(k)] = {item, at, previous};
        (previous == kNone ? head : m_nodes[static_cast<size_t>(previous)].next) = k;
    }
    void Mark(size_t bucket)
    {
        m_bits[bucket / 64] |= uint64_t(1) << (bucket % 64);
        m_summary[bucket / 4096] |= uint64_t(1) << (bucket / 64 % 64);
    }
    void Unmark(size_t bucket)
    {
        uint64_t& word = m_bits[bucket / 64];
        word &= ~(uint64_t(1) << (bucket % 64));
        if (word == 0)
            m_summary[bucket / 4096] &= ~(uint64_t(1) << (bucket / 64 % 64));
    }
    // The first bucket on the ring from the first key's that holds an item; there is one.
    size_t FirstBucket() const
    {
        const size_t start = static_cast<size_t>(m_first) & (kBuckets - 1);
        size_t w = start / 64;
        const uint64_t here = m_bits[w] & (~uint64_t(0) << (start % 64));
        if (here != 0)
            return w * 64 + static_cast<size_t>(__builtin_ctzll(here));
        // The next word that holds any, by the summary, around the ring.
        for (size_t step = 0; step <= kSummaryWords; ++step) {
            const size_t s = (w / 64 + step) % kSummaryWords;
            uint64_t bits = m_summary[s];
            if (step == 0)
                bits &= w % 64 == 63 ? 0 : ~uint64_t(0) << (w % 64 + 1);
            if (bits != 0) {
                const size_t next = s * 64 + static_cast<size_t>(__builtin_ctzll(bits));
                return next * 64 + static_cast<size_t>(__builtin_ctzll(m_bits[next]));
            }
        }
        // Only the start word's lower part is left.
        return w * 64 + static_cast<size_t>(__builtin_ctzll(m_bits[w]));
    }
    static constexpr size_t kSummaryWords = kWords / 64;

    std::vector<int32_t> m_heads, m_tails;
    uint64_t m_bits[kWords] = {};
    uint64_t m_summary[kSummaryWords] = {};
    std::vector<stNode> m_nodes;
    int32_t m_free = kNone;
    size_t m_count = 0;
    // The keys of the ring's items lie in [m_first, m_last], m_last less than a ring past m_first.
    int64_t m_first = 0, m_last = 0;
    std::vector<stItem> m_spill;
};

} // namespace Diagram
