// The router's own structures, shared by its files: the index of the blocking boxes, the sparse
// tables, the grid of channel lines, a search's workspace and the frames' edges. Internal to
// the router: only its files include it.
#pragma once

#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/gridtiles.h>
#include <Diagram/Routing/searchqueue.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

// The search's steps, written as lambdas for their captures, are inlined into its loop: called,
// they spill the loop's state at every relaxed neighbour.
#define QN_ROUTER_INLINE __attribute__((always_inline))

namespace Diagram {

struct stBox {
    double l, t, r, b;
};

inline stBox Grown(const stBox& b, double grow)
{
    return {b.l - grow, b.t - grow, b.r + grow, b.b + grow};
}

inline stBox BoxOf(const CRectangle& r, double grow)
{
    return Grown({std::min(r.GetLeft(), r.GetRight()), std::min(r.GetTop(), r.GetBottom()),
                  std::max(r.GetLeft(), r.GetRight()), std::max(r.GetTop(), r.GetBottom())},
                 grow);
}

// Whether the orthogonal (or degenerate) segment enters the box's interior.
inline bool SegmentEnters(double x1, double y1, double x2, double y2, const stBox& b)
{
    if (x1 > x2)
        std::swap(x1, x2);
    if (y1 > y2)
        std::swap(y1, y2);
    if (x1 == x2 && y1 == y2)
        return b.l < x1 && x1 < b.r && b.t < y1 && y1 < b.b;
    if (x1 == x2)
        return b.l < x1 && x1 < b.r && y1 < b.b && y2 > b.t;
    if (y1 == y2)
        return b.t < y1 && y1 < b.b && x1 < b.r && x2 > b.l;
    // Not orthogonal: its bounding box decides, conservatively.
    return x1 < b.r && x2 > b.l && y1 < b.b && y2 > b.t;
}

// Buckets of the blocking rectangles, so that a segment meets only its neighbourhood.
struct COrthogonalRouter::stIndex {
    static constexpr double kCell = 256.0;
    double x0 = 0, y0 = 0;
    int cols = 1, rows = 1;
    // Each bucket holds its rectangles' boxes themselves: a segment's test reads them in a row
    // instead of looking each up among all the rectangles.
    std::vector<std::vector<stBox>> buckets;

    void Build(const std::vector<CRectangle>& rects)
    {
        if (rects.empty())
            return;
        double x1 = std::numeric_limits<double>::max(), y1 = x1;
        double x2 = std::numeric_limits<double>::lowest(), y2 = x2;
        for (const CRectangle& r : rects) {
            const stBox b = BoxOf(r, 0.0);
            x1 = std::min(x1, b.l);
            y1 = std::min(y1, b.t);
            x2 = std::max(x2, b.r);
            y2 = std::max(y2, b.b);
        }
        x0 = x1;
        y0 = y1;
        cols = std::clamp(static_cast<int>((x2 - x1) / kCell) + 1, 1, 4096);
        rows = std::clamp(static_cast<int>((y2 - y1) / kCell) + 1, 1, 4096);
        buckets.assign(static_cast<size_t>(cols) * rows, {});
        for (const CRectangle& r : rects) {
            const stBox b = BoxOf(r, 0.0);
            ForCells(b, [&](std::vector<stBox>& bucket) { bucket.push_back(b); });
        }
    }
    int Col(double x) const { return std::clamp(static_cast<int>((x - x0) / kCell), 0, cols - 1); }
    int Row(double y) const { return std::clamp(static_cast<int>((y - y0) / kCell), 0, rows - 1); }
    template <class F> void ForCells(const stBox& b, F f)
    {
        for (int r = Row(b.t); r <= Row(b.b); ++r)
            for (int c = Col(b.l); c <= Col(b.r); ++c)
                f(buckets[static_cast<size_t>(r) * cols + c]);
    }
    // Calls f with the box of every rectangle whose bucket meets the box; stops when f answers true
    // and answers true then. A rectangle of several buckets may be asked more than once: f is a
    // test without effects, and searches side by side share the index without writing to it.
    template <class F> bool Any(const stBox& b, F f) const
    {
        if (buckets.empty())
            return false;
        for (int r = Row(b.t); r <= Row(b.b); ++r) {
            for (int c = Col(b.l); c <= Col(b.r); ++c) {
                for (const stBox& box : buckets[static_cast<size_t>(r) * cols + c]) {
                    if (f(box))
                        return true;
                }
            }
        }
        return false;
    }
};

// Counts and search states keyed by a crossing or a search state, for the few of them one search
// or the routes touch: a grid of every channel line holds far more crossings than any search meets.
template <class T> class CSparseTable
{
public:
    T* Find(int64_t key)
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t k = Slot(key);; k = (k + 1) & m_mask) {
            stSlot& slot = m_slots[k];
            if (slot.stamp != m_stamp)
                return nullptr;
            if (slot.key == key)
                return &slot.value;
        }
    }
    const T* Find(int64_t key) const { return const_cast<CSparseTable*>(this)->Find(key); }
    T& Get(int64_t key, const T& initial)
    {
        if ((m_size + 1) * 2 > m_slots.size())
            Grow();
        size_t k = Slot(key);
        for (; m_slots[k].stamp == m_stamp; k = (k + 1) & m_mask) {
            if (m_slots[k].key == key)
                return m_slots[k].value;
        }
        stSlot& slot = m_slots[k];
        slot.stamp = m_stamp;
        slot.key = key;
        slot.value = initial;
        ++m_size;
        return slot.value;
    }
    // Forgets every entry; the slots are reused as they are.
    void Clear()
    {
        m_size = 0;
        if (++m_stamp == 0) {
            for (stSlot& slot : m_slots)
                slot.stamp = 0;
            m_stamp = 1;
        }
    }

private:
    // Key, stamp and value side by side: a probe touches one cache line.
    struct stSlot {
        int64_t key = 0;
        uint32_t stamp = 0;
        T value{};
    };
    static constexpr size_t kInitial = 1024;
    size_t Slot(int64_t key) const
    {
        const uint64_t h = static_cast<uint64_t>(key) * 0x9e3779b97f4a7c15ULL;
        return static_cast<size_t>(h >> 20) & m_mask;
    }
    void Grow()
    {
        std::vector<stSlot> slots(std::max(kInitial, m_slots.size() * 2));
        slots.swap(m_slots);
        const uint32_t old = m_stamp;
        m_stamp = 1;
        m_mask = m_slots.size() - 1;
        m_size = 0;
        for (const stSlot& slot : slots)
            if (slot.stamp == old && old != 0)
                Get(slot.key, slot.value);
    }

    std::vector<stSlot> m_slots;
    uint32_t m_stamp = 1;
    size_t m_mask = 0;
    size_t m_size = 0;
};

// The channel lines; a crossing is free when no blocking box grown by the clearance holds it, a
// stretch between two crossings when it enters none, both asked of the box index when a search
// meets them.
struct COrthogonalRouter::stGrid {
    // Grids of at most this many crossings hold their stretches and search states dense.
    static constexpr int64_t kMostDense = 8 << 20;
    // A dense table's memory holds a quarter (one in this many) more slots than its grid: the
    // next rounds' grids, a little larger, fit in it.
    static constexpr size_t kGrowthRoom = 4;
    struct stState {
        double cost = 0;
        int64_t parent = -1;
        bool closed = false;
    };
    std::vector<double> xs, ys;
    int64_t nx = 0, ny = 0;
    // A stretch from a crossing to the next x or y: how many routes run along it, and whether
    // it is open (1) or blocked (2), which the boxes decide once over all searches. Both in one
    // slot, so that a search step asks the table once.
    struct stStretch {
        uint8_t used = 0;
        uint8_t open = 0;
    };
    // Held dense where the grid is small enough (every diagram the arranger lays out): a step
    // then reads its neighbours' stretches from the same cache lines; a hash table otherwise.
    class CStretches
    {
    public:
        // Over the memory of the stretches given, where they were dense: a plan's rounds build
        // grids alike, whose fresh pages cost more to map than to clear.
        void Reset(int64_t nodes, int64_t slots, CStretches* recycled = nullptr,
                   const TRunParts& run = {})
        {
            const size_t count = static_cast<size_t>(slots);
            if (recycled && nodes <= kMostDense && recycled->m_dense.capacity() >= count)
                m_dense.swap(recycled->m_dense);
            // Memory too small is handed back before more is taken: both at once would raise
            // the plan's peak.
            if (recycled)
                std::vector<stStretch>().swap(recycled->m_dense);
            if (nodes <= kMostDense) {
                // The widenings grow the grid a little each round: room for some growth keeps
                // the next rounds on these pages instead of mapping fresh ones.
                if (m_dense.capacity() < count) {
                    std::vector<stStretch>().swap(m_dense);
                    m_dense.reserve(count + count / kGrowthRoom);
                }
                // The slots kept are cleared as bytes: filled as two-byte slots, one by one,
                // they took 8 ms a round at 5,000 entities. Those added come cleared.
                const size_t kept = std::min(m_dense.size(), count);
                m_dense.resize(count);
                // Tens of megabytes at 5,000 entities: in parts side by side where it can.
                constexpr size_t kLeastApart = 1 << 20, kParts = 16;
                auto clear = [this, kept](size_t part, size_t parts) {
                    const size_t from = kept * part / parts, to = kept * (part + 1) / parts;
                    std::memset(static_cast<void*>(m_dense.data() + from), 0,
                                (to - from) * sizeof(stStretch));
                };
                if (run && kept >= kLeastApart)
                    run(kParts, [&](size_t part) { clear(part, kParts); });
                else if (kept > 0)
                    clear(0, 1);
            } else {
                std::vector<stStretch>().swap(m_dense);
            }
        }
        // The stretch from the crossing given by its number and by its slot in the tiles.
        stStretch& Get(int64_t key, int64_t slot)
        {
            return m_dense.empty() ? m_sparse.Get(key, {}) : m_dense[static_cast<size_t>(slot)];
        }
        bool Dense() const { return !m_dense.empty(); }
        stStretch& DenseAt(int64_t slot) { return m_dense[static_cast<size_t>(slot)]; }
        // Every stretch free of routes again; whether it is open stays known.
        void ClearUsed()
        {
            for (stStretch& stretch : m_dense)
                stretch.used = 0;
            m_sparse.Clear();
        }
        // A sparse table's stretch without adding it; null for one no route has taken.
        const stStretch* Find(int64_t key) const { return m_sparse.Find(key); }

    private:
        std::vector<stStretch> m_dense;
        CSparseTable<stStretch> m_sparse;
    };
    CStretches right, down;
    // Search state, kept between searches so that its memory is reused. Where the grid is small
    // enough, each crossing a search meets takes the next group of its four states (one per
    // direction of arrival) and a dense index finds the group: a step reads states laid out in
    // the order the search met them instead of probing a hash table. The index needs no
    // clearing: a group counts only when it is one of this search's and names the crossing.
    // A group packs its four states into one cache line; a dense grid's states number fewer
    // than 2^31, so crossings and parents fit 32 bits.
    class CStates
    {
    public:
        void Reset(int64_t nodes, int64_t slots)
        {
            Clear();
            if (nodes > kMostDense) {
                m_index.reset();
                m_capacity = 0;
                return;
            }
            // The index needs no clearing, not even one left by a search on another grid: a
            // group counts only when it is one of the search's own. An index large enough is
            // kept.
            const size_t count = static_cast<size_t>(slots);
            if (!m_index || m_capacity < count) {
                // Handed back first: eight workers refit theirs at once. Room for some growth,
                // as for the stretches.
                m_index.reset();
                const size_t capacity = count + count / kGrowthRoom;
                m_index.reset(static_cast<uint32_t*>(std::malloc(capacity * sizeof(uint32_t))));
                m_capacity = m_index ? capacity : 0;
                m_written = 0;
            }
            // Each page in use is written once: a page a search first reads maps the system's
            // shared zero page, and the search's write to it then makes every processor that
            // runs a search flush its address cache. The room beyond stays unmapped until used.
            constexpr size_t kPage = 4096 / sizeof(uint32_t);
            uint32_t* index = m_index.get();
            for (size_t k = m_written; index && k < count; k += kPage)
                index[k] = 0;
            m_written = std::max(m_written, (count + kPage - 1) / kPage * kPage);
        }
        // Lowers the state's cost to c, reached from the state given, when c is lower; answers
        // whether it did. The slot is that of the state's crossing.
        QN_ROUTER_INLINE bool Lower(int64_t key, int64_t slot, double c, int64_t from)
        {
            if (!m_index) {
                stState& state = m_sparse.Get(key, kUnknown);
                if (c >= state.cost)
                    return false;
                state.cost = c;
                state.parent = from;
                return true;
            }
            // States are never negative: shifts and masks split them.
            stGroup& group = GroupOf(key >> 2, slot);
            const int d = static_cast<int>(key & 3);
            if (c >= group.cost[d])
                return false;
            group.cost[d] = c;
            group.parent[d] = static_cast<int32_t>(from);
            return true;
        }
        // Closes the state popped at cost g unless a cheaper way reached it since or it is
        // closed already; answers whether it did.
        bool Close(int64_t key, int64_t slot, double g)
        {
            if (!m_index) {
                stState* state = m_sparse.Find(key);
                if (g > state->cost || state->closed)
                    return false;
                state->closed = true;
                return true;
            }
            stGroup& group = m_groups[m_index.get()[slot]];
            const int d = static_cast<int>(key & 3);
            const uint8_t bit = static_cast<uint8_t>(1u << d);
            if (g > group.cost[d] || (group.closed & bit) != 0)
                return false;
            group.closed |= bit;
            return true;
        }
        // Infinite for a state the search has not met.
        double Cost(int64_t key, int64_t slot) const
        {
            if (!m_index) {
                const stState* state = m_sparse.Find(key);
                return state ? state->cost : kUnknown.cost;
            }
            const stGroup* group = Find(key / 4, slot);
            return group ? group->cost[key % 4] : kUnknown.cost;
        }
        // The state the search met this one from, -1 for a start; the state must be met.
        int64_t Parent(int64_t key, int64_t slot) const
        {
            if (!m_index)
                return m_sparse.Find(key)->parent;
            return Find(key / 4, slot)->parent[key % 4];
        }
        void Clear()
        {
            m_sparse.Clear();
            m_groupCount = 0;
        }

    private:
        static constexpr stState kUnknown{std::numeric_limits<double>::infinity(), -1, false};
        struct alignas(64) stGroup {
            int32_t node;
            uint8_t closed; // a bit for each direction
            double cost[4];
            int32_t parent[4];
        };
        const stGroup* Find(int64_t node, int64_t slot) const
        {
            const uint32_t k = m_index.get()[slot];
            if (k >= m_groupCount || m_groups[k].node != node)
                return nullptr;
            return &m_groups[k];
        }
        QN_ROUTER_INLINE stGroup& GroupOf(int64_t node, int64_t slot)
        {
            uint32_t& k = m_index.get()[slot];
            if (k >= m_groupCount || m_groups[k].node != node) {
                // Written in place: a search adds a group for nearly every crossing it meets,
                // and the vector's own append stayed a call.
                if (m_groupCount == m_groups.size()) [[unlikely]]
                    m_groups.resize(std::max<size_t>(64, 2 * m_groups.size()));
                k = static_cast<uint32_t>(m_groupCount++);
                const double none = kUnknown.cost;
                m_groups[k] = {
                    static_cast<int32_t>(node), 0, {none, none, none, none}, {-1, -1, -1, -1}};
            }
            return m_groups[k];
        }
        struct stFree {
            void operator()(uint32_t* p) const { std::free(p); }
        };
        std::unique_ptr<uint32_t, stFree> m_index;
        size_t m_capacity = 0;
        // The slots below this lie on pages written already.
        size_t m_written = 0;
        // The groups in use are the first m_groupCount.
        std::vector<stGroup> m_groups;
        size_t m_groupCount = 0;
        CSparseTable<stState> m_sparse;
    };

    int64_t Id(int64_t i, int64_t j) const { return j * nx + i; }
    // The dense tables hold the crossings in tiles, so that a step up or down stays near in
    // memory as one to the side does; the ends' tips and the goal follow the tiles.
    CGridTiles tiles;
    int64_t slots = 0;
    int64_t Slot(int64_t i, int64_t j) const { return tiles.Slot(i, j); }
    // The slot of a crossing, tip or goal by its number.
    int64_t SlotOf(int64_t node) const
    {
        return node < nx * ny ? Slot(node % nx, node / nx) : slots + (node - nx * ny);
    }
    // Where a crossing or a tip lies, by its number.
    CPosition Position(int64_t node, const std::vector<stTip>& tips) const
    {
        if (node < nx * ny)
            return CPosition(xs[static_cast<size_t>(node % nx)], ys[static_cast<size_t>(node / nx)]);
        return tips[static_cast<size_t>(node - nx * ny)].tip;
    }
};

// What one search keeps for itself.
class COrthogonalRouter::CWorkspace
{
public:
    stGrid::CStates states;
    CSearchQueue queue;
    uint32_t lastSteps = 0;
    // Whether a stretch is open, where the grid holds its stretches sparse.
    CSparseTable<uint8_t> openRight, openDown;
};

// The frames' edges sorted by where they lie across their direction, so that a segment meets
// only the edges it could run along.
struct COrthogonalRouter::stFrameEdges {
    struct stEdge {
        double c, lo, hi;
        bool operator<(const stEdge& o) const
        {
            return c != o.c ? c < o.c : lo != o.lo ? lo < o.lo : hi < o.hi;
        }
    };
    std::vector<stEdge> vertical, horizontal;

    explicit stFrameEdges(const std::vector<CRectangle>& frames)
    {
        for (const CRectangle& frame : frames) {
            const stBox f = BoxOf(frame, 0.0);
            vertical.push_back({f.l, f.t, f.b});
            vertical.push_back({f.r, f.t, f.b});
            horizontal.push_back({f.t, f.l, f.r});
            horizontal.push_back({f.b, f.l, f.r});
        }
        std::sort(vertical.begin(), vertical.end());
        std::sort(horizontal.begin(), horizontal.end());
    }
};

} // namespace Diagram
