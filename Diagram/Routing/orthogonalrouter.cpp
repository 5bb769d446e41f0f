#include <Diagram/Routing/orthogonalrouter.h>

#include <Diagram/Routing/gridtiles.h>
#include <Diagram/Routing/searchqueue.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Diagram {

namespace {

// The search's steps, written as lambdas for their captures, are inlined into its loop: called,
// they spill the loop's state at every relaxed neighbour.
#define QN_ROUTER_INLINE __attribute__((always_inline))
// Beyond this many routes a channel holds no more tracks a track gap apart: each further one
// costs as much as a detour twice its length, so that the search takes another gap.
constexpr int kChannelTracks = kRoutingRules.ChannelTracks();


// A first search only leans away from crowded channels; one that routes a line again off a
// shared track also pays for a channel past its tracks.
double CrowdingFactor(int used, bool again)
{
    const double factor = 1.0 + kRoutingRules.crowding * std::min(used, kRoutingRules.mostCrowded);
    if (!again)
        return factor;
    return std::min(factor + kRoutingRules.overcrowding * std::max(used - kChannelTracks, 0),
                    kRoutingRules.mostCrowdingFactor);
}

struct stBox {
    double l, t, r, b;
};

stBox Grown(const stBox& b, double grow)
{
    return {b.l - grow, b.t - grow, b.r + grow, b.b + grow};
}

stBox BoxOf(const CRectangle& r, double grow)
{
    return Grown({std::min(r.GetLeft(), r.GetRight()), std::min(r.GetTop(), r.GetBottom()),
                  std::max(r.GetLeft(), r.GetRight()), std::max(r.GetTop(), r.GetBottom())},
                 grow);
}

// Whether the orthogonal (or degenerate) segment enters the box's interior.
bool SegmentEnters(double x1, double y1, double x2, double y2, const stBox& b)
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

std::vector<double> MergedLines(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    std::vector<double> lines;
    for (double v : values) {
        if (lines.empty() || v - lines.back() >= kRoutingRules.merge)
            lines.push_back(v);
    }
    return lines;
}

} // namespace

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

COrthogonalRouter::COrthogonalRouter(std::vector<CRectangle> blocking,
                                     const std::vector<CRectangle>& frames,
                                     const CRectangle& bounds)
    : m_blocking(std::move(blocking)), m_frames(frames), m_bounds(bounds),
      m_index(std::make_unique<stIndex>()), m_frameEdges(std::make_unique<stFrameEdges>(frames))
{
    m_index->Build(m_blocking);
}

COrthogonalRouter::~COrthogonalRouter() = default;

CPosition COrthogonalRouter::Direction(int32_t side)
{
    switch (side) {
    case 0:
        return CPosition(1, 0);
    case 90:
        return CPosition(0, -1);
    case 180:
        return CPosition(-1, 0);
    case 270:
        return CPosition(0, 1);
    default:
        return CPosition(0, 0);
    }
}

bool COrthogonalRouter::IsSegmentClean(const CPosition& a, const CPosition& b,
                                       double clearance) const
{
    const double x1 = a.GetX(), y1 = a.GetY(), x2 = b.GetX(), y2 = b.GetY();
    const stBox query{std::min(x1, x2) - clearance - 1, std::min(y1, y2) - clearance - 1,
                      std::max(x1, x2) + clearance + 1, std::max(y1, y2) + clearance + 1};
    return !m_index->Any(
        query, [&](const stBox& b) { return SegmentEnters(x1, y1, x2, y2, Grown(b, clearance)); });
}

bool COrthogonalRouter::IsPathClean(const std::vector<CPosition>& path, double clearance) const
{
    for (size_t i = 1; i < path.size(); ++i) {
        const bool end = i == 1 || i + 1 == path.size();
        if (!IsSegmentClean(path[i - 1], path[i], end ? 0.0 : clearance))
            return false;
    }
    return true;
}

bool COrthogonalRouter::RunsAlongFrame(const CPosition& a, const CPosition& b,
                                       double tolerance) const
{
    const bool vertical = a.GetX() == b.GetX();
    const bool horizontal = a.GetY() == b.GetY();
    if (vertical == horizontal)
        return false;
    const std::vector<stFrameEdges::stEdge>& edges =
        vertical ? m_frameEdges->vertical : m_frameEdges->horizontal;
    const double c = vertical ? a.GetX() : a.GetY();
    const double lo = vertical ? std::min(a.GetY(), b.GetY()) : std::min(a.GetX(), b.GetX());
    const double hi = vertical ? std::max(a.GetY(), b.GetY()) : std::max(a.GetX(), b.GetX());
    auto it = std::lower_bound(edges.begin(), edges.end(), c - tolerance - 1,
                               [](const stFrameEdges::stEdge& e, double v) { return e.c < v; });
    for (; it != edges.end() && it->c <= c + tolerance + 1; ++it) {
        if (std::abs(c - it->c) < tolerance && hi > it->lo && lo < it->hi)
            return true;
    }
    return false;
}

void COrthogonalRouter::BuildGrid(stGrid* recycled, const TRunParts& run)
{
    m_grid = std::make_unique<stGrid>();
    stGrid& g = *m_grid;
    std::vector<double> xs, ys, frameXs, frameYs;
    for (const CRectangle& r : m_blocking) {
        const stBox b = BoxOf(r, 0.0);
        xs.push_back(b.l - kChannel);
        xs.push_back(b.r + kChannel);
        ys.push_back(b.t - kChannel);
        ys.push_back(b.b + kChannel);
    }
    for (const CRectangle& r : m_frames) {
        const stBox b = BoxOf(r, 0.0);
        xs.push_back(b.l - kRoutingRules.frameChannel);
        xs.push_back(b.r + kRoutingRules.frameChannel);
        ys.push_back(b.t - kRoutingRules.frameChannel);
        ys.push_back(b.b + kRoutingRules.frameChannel);
        frameXs.push_back(b.l);
        frameXs.push_back(b.r);
        frameYs.push_back(b.t);
        frameYs.push_back(b.b);
    }
    // A channel on a frame's edge would read as part of the frame: it moves to both sides.
    auto offFrames = [](std::vector<double>& values, const std::vector<double>& edges) {
        std::vector<double> edgesSorted = MergedLines(edges);
        std::vector<double> kept;
        for (double v : values) {
            auto it = std::lower_bound(edgesSorted.begin(), edgesSorted.end(), v - kRoutingRules.frameOffset + 0.5);
            if (it != edgesSorted.end() && std::abs(*it - v) < kRoutingRules.frameOffset - 0.5) {
                kept.push_back(*it - kRoutingRules.frameOffset);
                kept.push_back(*it + kRoutingRules.frameOffset);
            } else {
                kept.push_back(v);
            }
        }
        values.swap(kept);
    };
    offFrames(xs, frameXs);
    offFrames(ys, frameYs);
    const stBox bounds = BoxOf(m_bounds, -5.0);
    auto inside = [](std::vector<double>& values, double lo, double hi) {
        values.erase(std::remove_if(values.begin(), values.end(),
                                    [&](double v) { return v < lo || v > hi; }),
                     values.end());
    };
    if (!m_bounds.IsUndefined()) {
        inside(xs, bounds.l, bounds.r);
        inside(ys, bounds.t, bounds.b);
    }
    g.xs = MergedLines(xs);
    g.ys = MergedLines(ys);
    g.nx = static_cast<int64_t>(g.xs.size());
    g.ny = static_cast<int64_t>(g.ys.size());
    g.tiles = CGridTiles(g.nx, g.ny);
    g.slots = g.tiles.Slots();
    g.right.Reset(g.nx * g.ny, g.slots, recycled ? &recycled->right : nullptr, run);
    g.down.Reset(g.nx * g.ny, g.slots, recycled ? &recycled->down : nullptr, run);
}

void COrthogonalRouter::Prepare(COrthogonalRouter* previous, const TRunParts& run)
{
    if (!previous || previous == this) {
        Grid();
        return;
    }
    // Its own workspace goes first: the grid is made while the memory is handed back.
    previous->m_workspace.reset();
    if (!m_grid)
        BuildGrid(previous->m_grid.get(), run);
    // What is left of its grid is of no use to it: built anew should it search again.
    previous->m_grid.reset();
}

void COrthogonalRouter::stWorkspaceEnd::operator()(CWorkspace* workspace) const
{
    delete workspace;
}

COrthogonalRouter::TWorkspace COrthogonalRouter::NewWorkspace(TWorkspace recycled)
{
    const stGrid& g = Grid();
    TWorkspace workspace = recycled ? std::move(recycled) : TWorkspace(new CWorkspace);
    workspace->states.Reset(g.nx * g.ny + static_cast<int64_t>(kMostTips) + 1,
                            g.slots + static_cast<int64_t>(kMostTips) + 1);
    workspace->queue.Clear();
    workspace->lastSteps = 0;
    // Another grid's stretches were open or not.
    workspace->openRight.Clear();
    workspace->openDown.Clear();
    return workspace;
}

COrthogonalRouter::CWorkspace& COrthogonalRouter::WorkspaceOf(CWorkspace* workspace)
{
    if (workspace)
        return *workspace;
    if (!m_workspace)
        m_workspace = NewWorkspace();
    return *m_workspace;
}

uint32_t COrthogonalRouter::LastSteps(const CWorkspace* workspace) const
{
    if (!workspace)
        workspace = m_workspace.get();
    return workspace ? workspace->lastSteps : 0;
}

namespace
{

// Calls visit with the taken count of each stretch of the segment between the grid's
// crossings, on the channel line the segment runs on (with nearest, the one nearest to it);
// nothing for a segment off the channel lines or neither across nor down, nor for one whose
// channel line owns(vertical, number of the line) turns down.
template <class TGrid, class TVisit, class TOwns>
void ForEachStretch(TGrid& g, const CPosition& a, const CPosition& b, bool nearest, TVisit visit,
                    TOwns owns)
{
    auto index = [nearest](const std::vector<double>& lines, double v) {
        auto it = std::lower_bound(lines.begin(), lines.end(), v);
        if (!nearest || lines.empty())
            return it != lines.end() && *it == v ? static_cast<int>(it - lines.begin()) : -1;
        if (it == lines.end() || (it != lines.begin() && v - *(it - 1) <= *it - v))
            --it;
        return static_cast<int>(it - lines.begin());
    };
    // The stretches from the first crossing at or past lo to the last one at or before hi.
    auto stretches = [](const std::vector<double>& lines, double lo, double hi) {
        const int64_t first = std::lower_bound(lines.begin(), lines.end(), lo) - lines.begin();
        const int64_t last = std::upper_bound(lines.begin(), lines.end(), hi) - lines.begin() - 1;
        return std::make_pair(first, last);
    };
    if (a.GetX() == b.GetX() && a.GetY() != b.GetY()) {
        const int i = index(g.xs, a.GetX());
        if (i < 0 || !owns(true, i))
            return;
        const auto [first, last] =
            stretches(g.ys, std::min(a.GetY(), b.GetY()), std::max(a.GetY(), b.GetY()));
        for (int64_t j = first; j < last; ++j)
            visit(g.down.Get(g.Id(i, j), g.Slot(i, j)).used);
    } else if (a.GetY() == b.GetY() && a.GetX() != b.GetX()) {
        const int j = index(g.ys, a.GetY());
        if (j < 0 || !owns(false, j))
            return;
        const auto [first, last] =
            stretches(g.xs, std::min(a.GetX(), b.GetX()), std::max(a.GetX(), b.GetX()));
        for (int64_t i = first; i < last; ++i)
            visit(g.right.Get(g.Id(i, j), g.Slot(i, j)).used);
    }
}

template <class TGrid, class TVisit>
void ForEachStretch(TGrid& g, const CPosition& a, const CPosition& b, bool nearest, TVisit visit)
{
    ForEachStretch(g, a, b, nearest, visit, [](bool, int) { return true; });
}

// Counts the route's stretches on the channel lines that owns keeps as taken the times given,
// each count staying from none to the most it holds. A segment whose channel coordinate lies
// outside the bounds near gives for its axis (near[1] for vertical segments) is passed over
// before its channel line is looked up.
template <class TGrid, class TOwns>
void CountTaken(TGrid& g, const std::vector<CPosition>& route, int times, bool nearest, TOwns owns,
                const double (&near)[2][2])
{
    for (size_t k = 1; k < route.size(); ++k) {
        const CPosition &a = route[k - 1], &b = route[k];
        const bool vertical = a.GetX() == b.GetX();
        const double at = vertical ? a.GetX() : a.GetY();
        if (at < near[vertical][0] || at > near[vertical][1])
            continue;
        ForEachStretch(
            g, a, b, nearest,
            [times](uint8_t& count) {
                count = static_cast<uint8_t>(std::clamp(count + times, 0, 255));
            },
            owns);
    }
}

constexpr double kAnywhere[2][2] = {
    {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
    {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()}};

} // namespace

void COrthogonalRouter::Occupy(const std::vector<CPosition>& route, int times, bool nearest)
{
    CountTaken(
        Grid(), route, times, nearest, [](bool, int) { return true; }, kAnywhere);
}

bool COrthogonalRouter::OccupiesApart()
{
    return Grid().right.Dense() && Grid().down.Dense();
}

void COrthogonalRouter::OccupyPart(const std::vector<const std::vector<CPosition>*>& routes,
                                   bool nearest, size_t part, size_t parts,
                                   const std::vector<int>* times)
{
    stGrid& g = Grid();
    // The vertical channel lines in bands of columns, the horizontal ones in bands of rows.
    auto owns = [&](bool vertical, int at) {
        const int64_t lines = vertical ? g.nx : g.ny;
        return static_cast<size_t>(static_cast<int64_t>(at) * static_cast<int64_t>(parts) /
                                   std::max<int64_t>(lines, 1)) == part;
    };
    // Every part reads every route: a segment whose channel lies beyond the lines next to the
    // part's band is passed over before its line is looked up, which all parts but one would do
    // for nothing.
    double band[2][2];
    for (int vertical = 0; vertical < 2; ++vertical) {
        const std::vector<double>& lines = vertical ? g.xs : g.ys;
        const int64_t n = static_cast<int64_t>(lines.size());
        const int64_t p = static_cast<int64_t>(part), ps = static_cast<int64_t>(parts);
        // The first line of the band and the first past it, as owns counts them.
        const int64_t lo = (p * n + ps - 1) / ps, hi = ((p + 1) * n + ps - 1) / ps;
        band[vertical][0] =
            lo > 0 ? lines[static_cast<size_t>(lo - 1)] : -std::numeric_limits<double>::infinity();
        band[vertical][1] =
            hi < n ? lines[static_cast<size_t>(hi)] : std::numeric_limits<double>::infinity();
    }
    for (size_t r = 0; r < routes.size(); ++r)
        CountTaken(g, *routes[r], times ? (*times)[r] : 1, nearest, owns, band);
}

int COrthogonalRouter::Taken(const CPosition& a, const CPosition& b)
{
    int most = 0;
    ForEachStretch(Grid(), a, b, false,
                   [&most](const uint8_t& count) { most = std::max<int>(most, count); });
    return most;
}

void COrthogonalRouter::ClearOccupancy()
{
    if (m_grid) {
        m_grid->right.ClearUsed();
        m_grid->down.ClearUsed();
    }
}

bool COrthogonalRouter::RouteUncrowded(const std::vector<stEnd>& sources,
                                       const std::vector<stEnd>& targets, stRoute& route,
                                       CWorkspace* workspace, double elbow)
{
    return RouteIn(WorkspaceOf(workspace), sources, targets, route, 0, 0, {true, 0.0, elbow});
}

bool COrthogonalRouter::Route(const std::vector<stEnd>& sources, const std::vector<stEnd>& targets,
                              stRoute& route, double reach, uint32_t steps, CWorkspace* workspace,
                              double elbow)
{
    return RouteIn(WorkspaceOf(workspace), sources, targets, route, reach, steps,
                   {false, 0.0, elbow});
}

bool COrthogonalRouter::RouteAcross(const std::vector<stEnd>& sources,
                                    const std::vector<stEnd>& targets, stRoute& route,
                                    double reach, uint32_t steps, double crossing,
                                    CWorkspace* workspace)
{
    return RouteIn(WorkspaceOf(workspace), sources, targets, route, reach, steps,
                   {false, crossing, kElbow});
}

COrthogonalRouter::EOutcome COrthogonalRouter::RouteTry(ETry which,
                                                        const std::vector<stEnd>& sources,
                                                        const std::vector<stEnd>& targets,
                                                        stRoute& route, CWorkspace* workspace,
                                                        const std::atomic<bool>* stop)
{
    stTries tries;
    tries.tries = which == ETry::Patient ? ETries::Patient : ETries::Sharp;
    tries.stop = stop;
    if (RouteIn(WorkspaceOf(workspace), sources, targets, route, 0, 0, stCosts{}, &tries))
        return EOutcome::Found;
    return tries.gaveUp ? EOutcome::GaveUp : EOutcome::None;
}

bool COrthogonalRouter::RouteIn(CWorkspace& workspace, const std::vector<stEnd>& sources,
                                const std::vector<stEnd>& targets, stRoute& route, double reach,
                                uint32_t steps, const stCosts& costs, stTries* tries)
{
    workspace.lastSteps = 0;
    size_t firstTarget = 0;
    std::vector<stTip> tips = EndsOntoGrid(sources, targets, firstTarget);
    if (firstTarget == 0 || firstTarget == tips.size())
        return false;
    // The window holds every end offered, also those past the ones searched from.
    const stWindow window = SearchWindow(tips, reach);
    if (tips.size() > kMostTips)
        tips.resize(kMostTips);
    if (!SearchIn(workspace, tips, firstTarget, window, reach, steps, costs, tries) ||
        !WalkBack(tips, route, &workspace))
        return false;
    // The walk back lists every crossing passed, thousands across a large diagram; the planner
    // keeps the route, so it holds the elbows only.
    KeepElbowsIn(route.points);
    route.points.shrink_to_fit();
    return true;
}

COrthogonalRouter::stGrid& COrthogonalRouter::Grid()
{
    if (!m_grid)
        BuildGrid();
    return *m_grid;
}

const std::vector<double>& COrthogonalRouter::ChannelXs()
{
    return Grid().xs;
}

const std::vector<double>& COrthogonalRouter::ChannelYs()
{
    return Grid().ys;
}

bool COrthogonalRouter::EndOntoGrid(const stEnd& end, bool source, stTip& tip)
{
    const stGrid& g = Grid();
    const CPosition d = Direction(end.side);
    if (d.GetX() == 0 && d.GetY() == 0)
        return false;
    const bool horizontal = d.GetX() != 0;
    const std::vector<double>& across = horizontal ? g.xs : g.ys;
    const std::vector<double>& along = horizontal ? g.ys : g.xs;
    const double start = horizontal ? end.point.GetX() : end.point.GetY();
    const double sign = horizontal ? d.GetX() : d.GetY();
    // The channel nearest to the ideal stub length in front of the side: the stub's error
    // falls and rises along the sorted lines, so only the lines around the ideal one count.
    const int64_t ideal =
        std::lower_bound(across.begin(), across.end(), start + sign * kChannel) - across.begin();
    int64_t best = -1;
    double bestError = 0;
    for (int64_t k = std::max<int64_t>(ideal - 2, 0);
         k <= std::min<int64_t>(ideal + 1, static_cast<int64_t>(across.size()) - 1); ++k) {
        const double stub = (across[static_cast<size_t>(k)] - start) * sign;
        if (stub < kMinimumStub)
            continue;
        const double error = std::abs(stub - kChannel);
        if (best < 0 || error < bestError) {
            best = k;
            bestError = error;
        }
    }
    if (best < 0 || bestError > 60.0)
        return false;
    tip = stTip();
    tip.point = end.point;
    tip.side = end.side;
    tip.source = source;
    const double c = across[static_cast<size_t>(best)];
    tip.tip = horizontal ? CPosition(c, end.point.GetY()) : CPosition(end.point.GetX(), c);
    if (!IsSegmentClean(tip.point, tip.tip, 0.0))
        return false;
    const double pos = horizontal ? end.point.GetY() : end.point.GetX();
    auto hi = std::lower_bound(along.begin(), along.end(), pos);
    const int64_t upper = hi - along.begin();
    int64_t candidates[2] = {upper - 1, upper};
    // A tip on a crossing is that crossing, entered straight along the stub.
    const bool onCrossing =
        upper < static_cast<int64_t>(along.size()) && along[static_cast<size_t>(upper)] == pos;
    if (onCrossing)
        candidates[0] = -1;
    for (int s = 0; s < 2; ++s) {
        const int64_t k = candidates[s];
        if (k < 0 || k >= static_cast<int64_t>(along.size()))
            continue;
        const int64_t id = horizontal ? g.Id(best, k) : g.Id(k, best);
        const double other = along[static_cast<size_t>(k)];
        const CPosition crossing = horizontal ? CPosition(c, other) : CPosition(other, c);
        if (!IsSegmentClean(crossing, crossing, kClearance) ||
            !IsSegmentClean(tip.tip, crossing, kClearance))
            continue;
        tip.neighbour[s] = id;
        tip.distance[s] = std::abs(other - pos);
        tip.dir[s] = onCrossing ? (horizontal ? (sign > 0 ? 0 : 1) : (sign > 0 ? 2 : 3))
                                : horizontal ? (other >= pos ? 2 : 3) : (other >= pos ? 0 : 1);
    }
    return tip.neighbour[0] >= 0 || tip.neighbour[1] >= 0;
}

std::vector<COrthogonalRouter::stTip>
COrthogonalRouter::EndsOntoGrid(const std::vector<stEnd>& sources,
                                const std::vector<stEnd>& targets, size_t& firstTarget)
{
    std::vector<stTip> tips;
    stTip tip;
    for (const stEnd& e : sources)
        if (EndOntoGrid(e, true, tip))
            tips.push_back(tip);
    firstTarget = tips.size();
    for (const stEnd& e : targets)
        if (EndOntoGrid(e, false, tip))
            tips.push_back(tip);
    return tips;
}

COrthogonalRouter::stWindow COrthogonalRouter::SearchWindow(const std::vector<stTip>& tips,
                                                            double reach)
{
    const stGrid& g = Grid();
    stWindow window{0, g.nx - 1, 0, g.ny - 1};
    if (reach <= 0 || tips.empty())
        return window;
    double l = std::numeric_limits<double>::max(), t = l;
    double r = std::numeric_limits<double>::lowest(), b = r;
    for (const stTip& tip : tips) {
        l = std::min(l, tip.tip.GetX());
        r = std::max(r, tip.tip.GetX());
        t = std::min(t, tip.tip.GetY());
        b = std::max(b, tip.tip.GetY());
    }
    auto first = [](const std::vector<double>& lines, double v) {
        return static_cast<int64_t>(std::lower_bound(lines.begin(), lines.end(), v) - lines.begin());
    };
    window.iLo = first(g.xs, l - reach);
    window.iHi = first(g.xs, r + reach + 1) - 1;
    window.jLo = first(g.ys, t - reach);
    window.jHi = first(g.ys, b + reach + 1) - 1;
    return window;
}

bool COrthogonalRouter::Search(const std::vector<stTip>& tips, size_t firstTarget,
                               const stWindow& window, double reach, uint32_t steps,
                               CWorkspace* workspace)
{
    return SearchIn(WorkspaceOf(workspace), tips, firstTarget, window, reach, steps, stCosts{});
}

namespace {

using TTips = std::vector<COrthogonalRouter::stTip>;

// Into the box is the reverse of the side's direction.
int DirOf(const CPosition& d) { return d.GetX() > 0 ? 0 : d.GetX() < 0 ? 1 : d.GetY() > 0 ? 2 : 3; }

// The targets' tips as plain numbers: the estimate is taken at every relaxed state.
// The estimate is the distance across and down and, where elbows cost more than usual,
// the elbows the way there takes at least, heading as the state does: none to a target
// straight ahead, one to a target ahead or level to a side, two to one behind. Without
// them, a search for a route of few elbows floods every state nearer than an elbow's cost
// (4.5 million states, 16 s, for one line at 3,000 entities). The usual searches keep the
// distance alone: their routes cross fewer lines so.
struct stEstimate {
    double targetXs[COrthogonalRouter::kMostTips], targetYs[COrthogonalRouter::kMostTips];
    size_t targetCount = 0;
    double elbowEstimate;

    stEstimate(const TTips& tips, size_t firstTarget, double elbowEstimate)
        : elbowEstimate(elbowEstimate)
    {
        for (size_t t = firstTarget; t < tips.size(); ++t, ++targetCount) {
            targetXs[targetCount] = tips[t].tip.GetX();
            targetYs[targetCount] = tips[t].tip.GetY();
        }
    }

    QN_ROUTER_INLINE double operator()(double x, double y, int dir) const
    {
        auto estimate = [&](size_t t) QN_ROUTER_INLINE {
            const double dx = targetXs[t] - x, dy = targetYs[t] - y;
            const double ahead = dir == 0 ? dx : dir == 1 ? -dx : dir == 2 ? dy : -dy;
            const double aside = dir < 2 ? dy : dx;
            const int elbows = ahead < 0 ? 2 : aside != 0 ? 1 : 0;
            return std::abs(dx) + std::abs(dy) + elbows * elbowEstimate;
        };
        // A search that routes a line again has one target: no loop.
        if (targetCount == 1)
            return estimate(0);
        double best = std::numeric_limits<double>::infinity();
        for (size_t t = 0; t < targetCount; ++t)
            best = std::min(best, estimate(t));
        return best;
    }
};

// Target tips reachable from a crossing: (crossing, tip, slot). Answers the crossings' numbers
// modulo 64 as bits: most steps leave no such crossing and skip the list.
uint64_t Arrivals(const TTips& tips, size_t firstTarget,
                  std::vector<std::pair<int64_t, int>>& arrivals)
{
    uint64_t arrivalBits = 0;
    for (size_t t = firstTarget; t < tips.size(); ++t)
        for (int s = 0; s < 2; ++s)
            if (tips[t].neighbour[s] >= 0) {
                arrivals.emplace_back(tips[t].neighbour[s], static_cast<int>(t) * 2 + s);
                arrivalBits |= uint64_t(1) << (tips[t].neighbour[s] & 63);
            }
    return arrivalBits;
}

// A stretch between two neighbouring crossings is open when it keeps the clearance from
// every box (the crossing it leads to then does too); the routes along an open one, or -1.
// The stretch is that of the lower of the two, whose slot is given, in the table of its
// direction.
// Searches side by side may decide one stretch at once, alike: the mark is written and read
// whole. A sparse grid's marks are the workspace's own, so that no search adds to the
// shared table.
template <class TGrid, class TStretches, class TMarks>
QN_ROUTER_INLINE inline int OpenStretch(const COrthogonalRouter& router, TGrid& g,
                                        const TTips& tips, TStretches& stretches, TMarks& marks,
                                        int64_t from, int64_t to, int64_t slot)
{
    auto openOf = [&](int64_t from, int64_t to) {
        return router.IsSegmentClean(g.Position(from, tips), g.Position(to, tips),
                                     COrthogonalRouter::kClearance)
                   ? 1
                   : 2;
    };
    if (stretches.Dense()) [[likely]] {
        auto& stretch = stretches.DenseAt(slot);
        uint8_t mark = __atomic_load_n(&stretch.open, __ATOMIC_RELAXED);
        if (mark == 0) [[unlikely]] {
            mark = static_cast<uint8_t>(openOf(from, to));
            __atomic_store_n(&stretch.open, mark, __ATOMIC_RELAXED);
        }
        return mark == 1 ? static_cast<int>(stretch.used) : -1;
    }
    const int64_t key = std::min(from, to);
    uint8_t& mark = marks.Get(key, 0);
    if (mark == 0)
        mark = static_cast<uint8_t>(openOf(from, to));
    if (mark != 1)
        return -1;
    const auto* stretch = stretches.Find(key);
    return stretch ? static_cast<int>(stretch->used) : 0;
}

// The steps a search may take at most before it gives up or leans harder towards the targets.
uint32_t MostExpanded(bool uncrowded, double reach, uint32_t steps)
{
    return uncrowded ? std::numeric_limits<uint32_t>::max()
           : reach > 0 ? (steps > 0 ? std::min(steps, kRoutingRules.mostExpanded) : kRoutingRules.mostExpanded)
                       : kRoutingRules.patience;
}

// Going on straight crosses the routes through this crossing along the other axis: as many as
// run along both stretches beside it.
template <class TGrid>
QN_ROUTER_INLINE inline void Across(TGrid& g, int64_t node, int64_t slot, int64_t i, int64_t j,
                                    double crossing, double across[4])
{
    auto usedOf = [&](auto& stretches, int64_t key, int64_t at) -> int {
        if (stretches.Dense())
            return stretches.DenseAt(at).used;
        const auto* stretch = stretches.Find(key);
        return stretch ? stretch->used : 0;
    };
    if (j > 0 && j + 1 < g.ny)
        across[0] = across[1] =
            crossing * std::min(usedOf(g.down, node, slot),
                                usedOf(g.down, node - g.nx, g.tiles.SlotAbove(slot, j)));
    if (i > 0 && i + 1 < g.nx)
        across[2] = across[3] =
            crossing * std::min(usedOf(g.right, node, slot),
                                usedOf(g.right, node - 1, g.tiles.SlotLeft(slot, i)));
}

// The steps from a tip: a source's to its neighbouring crossings, a target's to the goal.
template <class TGrid, class TStep>
QN_ROUTER_INLINE inline void StepsFromTip(const COrthogonalRouter::stTip& tip, TGrid& g,
                                          int64_t goal, const int reverse[4], TStep& step)
{
    if (tip.source) {
        for (int k = 0; k < 2; ++k)
            if (tip.neighbour[k] >= 0) {
                const int64_t n = tip.neighbour[k];
                step(n, g.SlotOf(n), tip.dir[k], tip.distance[k], 0,
                     g.xs[static_cast<size_t>(n % g.nx)], g.ys[static_cast<size_t>(n / g.nx)]);
            }
    } else {
        const CPosition d = COrthogonalRouter::Direction(tip.side);
        const double stub = std::abs(tip.tip.GetX() - tip.point.GetX()) +
                            std::abs(tip.tip.GetY() - tip.point.GetY());
        step(goal, g.SlotOf(goal), reverse[DirOf(d)], stub, 0, 0.0, 0.0);
    }
}

// The steps from crossing (i, j) to its neighbours within the window's columns iLo to iHi and
// rows jLo to jHi, along the open stretches, never back the way the state came.
template <class TGrid, class TWorkspace, class TOpen, class TStep>
QN_ROUTER_INLINE inline void StepsAlongGrid(TGrid& g, TWorkspace& workspace, int64_t node,
                                            int64_t slot, int64_t i, int64_t j, int dir,
                                            int64_t iLo, int64_t iHi, int64_t jLo, int64_t jHi,
                                            TOpen& open, TStep& step)
{
    const double x = g.xs[static_cast<size_t>(i)], y = g.ys[static_cast<size_t>(j)];
    int used = -1;
    if (i + 1 <= iHi && dir != 1 && (used = open(g.right, workspace.openRight, node, node + 1, slot)) >= 0) {
        const double x2 = g.xs[static_cast<size_t>(i + 1)];
        step(node + 1, g.tiles.SlotRight(slot, i), 0, x2 - x, used, x2, y);
    }
    if (i > iLo && dir != 0) {
        const int64_t left = g.tiles.SlotLeft(slot, i);
        if ((used = open(g.right, workspace.openRight, node, node - 1, left)) >= 0) {
            const double x2 = g.xs[static_cast<size_t>(i - 1)];
            step(node - 1, left, 1, x - x2, used, x2, y);
        }
    }
    if (j + 1 <= jHi && dir != 3 && (used = open(g.down, workspace.openDown, node, node + g.nx, slot)) >= 0) {
        const double y2 = g.ys[static_cast<size_t>(j + 1)];
        step(node + g.nx, g.tiles.SlotBelow(slot, j), 2, y2 - y, used, x, y2);
    }
    if (j > jLo && dir != 2) {
        const int64_t above = g.tiles.SlotAbove(slot, j);
        if ((used = open(g.down, workspace.openDown, node, node - g.nx, above)) >= 0) {
            const double y2 = g.ys[static_cast<size_t>(j - 1)];
            step(node - g.nx, above, 3, y - y2, used, x, y2);
        }
    }
}

// The steps from a crossing onto the target tips reachable from it.
template <class TStepToTip>
QN_ROUTER_INLINE inline void StepsToTargets(const std::vector<std::pair<int64_t, int>>& arrivals,
                                            const TTips& tips, int64_t node, int dir,
                                            int64_t gridNodes, const int reverse[4],
                                            TStepToTip& stepToTip)
{
    for (const auto& [crossing, slot] : arrivals) {
        if (crossing != node)
            continue;
        const COrthogonalRouter::stTip& tip = tips[static_cast<size_t>(slot / 2)];
        // Arriving runs opposite to the tip's own way out to that crossing; a route that
        // came along the stub's line from the box's side would turn back on itself.
        const int arriving = reverse[tip.dir[slot % 2]];
        if (dir == reverse[arriving])
            continue;
        stepToTip(gridNodes + slot / 2, arriving, tip.distance[slot % 2]);
    }
}

} // namespace

bool COrthogonalRouter::SearchIn(CWorkspace& workspace, const std::vector<stTip>& tips,
                                 size_t firstTarget, const stWindow& window, double reach,
                                 uint32_t steps, const stCosts& costs, stTries* tries)
{
    // Copied: the loop reads them at every step.
    const bool uncrowded = costs.uncrowded;
    const double crossing = costs.crossing;
    const double elbow = costs.elbow;
    uint32_t& lastSteps = workspace.lastSteps;
    lastSteps = 0;
    stGrid& g = Grid();
    stGrid::CStates& states = workspace.states;
    if (g.nx == 0 || g.ny == 0 || tips.size() > kMostTips || firstTarget > tips.size())
        return false;
    // Copied: the loop's pushes would make the compiler read them again through the reference.
    const int64_t iLo = window.iLo, iHi = window.iHi, jLo = window.jLo, jHi = window.jHi;
    const int64_t gridNodes = g.nx * g.ny;
    const int64_t nodes = gridNodes + static_cast<int64_t>(tips.size()) + 1;
    const int64_t goal = nodes - 1;
    states.Clear();

    const stEstimate heuristic(tips, firstTarget, elbow > kElbow ? elbow : 0.0);

    CSearchQueue& queue = workspace.queue;
    double focus = kRoutingRules.focus;
    // The crossing or tip's place gives the estimate; the goal has none.
    auto relax = [&](int64_t node, int64_t slot, int dir, double c, int64_t from, double x,
                     double y) QN_ROUTER_INLINE {
        const int64_t k = node * 4 + dir;
        if (!states.Lower(k, slot, c, from))
            return;
        queue.Push(c + (node == goal ? 0.0 : focus * heuristic(x, y, dir)), c, k);
    };
    auto start = [&] {
        states.Clear();
        queue.Clear();
        for (size_t t = 0; t < firstTarget; ++t) {
            const CPosition d = Direction(tips[t].side);
            const double stub = std::abs(tips[t].tip.GetX() - tips[t].point.GetX()) +
                                std::abs(tips[t].tip.GetY() - tips[t].point.GetY());
            const int64_t tip = gridNodes + static_cast<int64_t>(t);
            relax(tip, g.SlotOf(tip), DirOf(d), stub, -1, tips[t].tip.GetX(), tips[t].tip.GetY());
        }
    };
    std::vector<std::pair<int64_t, int>> arrivals;
    const uint64_t arrivalBits = Arrivals(tips, firstTarget, arrivals);
    auto open = [&](stGrid::CStretches& stretches, CSparseTable<uint8_t>& marks, int64_t from,
                    int64_t to, int64_t slot) QN_ROUTER_INLINE {
        return OpenStretch(*this, g, tips, stretches, marks, from, to, slot);
    };

    const int reverse[4] = {1, 0, 3, 2};
    // The factor for each count a stretch can hold, looked up at every step.
    double crowding[256];
    for (int used = 0; used < 256; ++used)
        crowding[used] = uncrowded ? 1.0 : CrowdingFactor(used, reach > 0);
    // A first search that has not arrived after its patience runs in crowded channels where the
    // focus no longer outweighs the crowding and would flood them: it starts again leaning
    // harder towards the targets. A search that routes a line again keeps its focus, which
    // finds the free tracks a sharper one passes by.
    bool found = false;
    uint32_t expanded = 0;
    uint32_t mostExpanded = MostExpanded(uncrowded, reach, steps);
    const ETries only = tries && !uncrowded && reach <= 0 ? tries->tries : ETries::Both;
    const std::atomic<bool>* stop = tries ? tries->stop : nullptr;
    if (only == ETries::Sharp) {
        focus = kRoutingRules.sharpFocus;
        mostExpanded = kRoutingRules.mostExpandedFirst;
    }
    // Crossings numbered below 2^32 divide faster.
    const bool narrow = gridNodes < (int64_t(1) << 32);
    start();
    while (true) {
        if (queue.Empty())
            break;
        if (stop && stop->load(std::memory_order_relaxed)) [[unlikely]]
            break;
        ++lastSteps;
        if (++expanded > mostExpanded) {
            if (focus != kRoutingRules.focus || reach > 0)
                break;
            if (only == ETries::Patient) {
                tries->gaveUp = true;
                break;
            }
            focus = kRoutingRules.sharpFocus;
            expanded = 0;
            mostExpanded = kRoutingRules.mostExpandedFirst;
            start();
            continue;
        }
        const CSearchQueue::stItem item = queue.Pop();
        const int64_t node = item.state >> 2;
        int64_t i = 0, j = 0;
        if (node < gridNodes && narrow) {
            i = static_cast<uint32_t>(node) % static_cast<uint32_t>(g.nx);
            j = static_cast<uint32_t>(node) / static_cast<uint32_t>(g.nx);
        } else if (node < gridNodes) {
            i = node % g.nx;
            j = node / g.nx;
        }
        const int64_t slot = node < gridNodes ? g.Slot(i, j) : g.slots + (node - gridNodes);
        if (!states.Close(item.state, slot, item.g))
            continue;
        const double here = item.g;
        const int dir = static_cast<int>(item.state & 3);
        if (node == goal) {
            found = true;
            break;
        }
        double across[4] = {0, 0, 0, 0};
        if (crossing > 0 && node < gridNodes)
            Across(g, node, slot, i, j, crossing, across);
        auto step = [&](int64_t next, int64_t nextSlot, int ndir, double length, int used, double x,
                        double y) QN_ROUTER_INLINE {
            relax(next, nextSlot, ndir,
                  here + length * crowding[used] + (ndir == dir ? across[dir] : elbow), item.state,
                  x, y);
        };
        auto stepToTip = [&](int64_t next, int ndir, double length) {
            const CPosition& p = tips[static_cast<size_t>(next - gridNodes)].tip;
            step(next, g.SlotOf(next), ndir, length, 0, p.GetX(), p.GetY());
        };
        if (node >= gridNodes) {
            StepsFromTip(tips[static_cast<size_t>(node - gridNodes)], g, goal, reverse, step);
            continue;
        }
        StepsAlongGrid(g, workspace, node, slot, i, j, dir, iLo, iHi, jLo, jHi, open, step);
        if ((arrivalBits >> (node & 63) & 1) == 0)
            continue;
        StepsToTargets(arrivals, tips, node, dir, gridNodes, reverse, stepToTip);
    }
    return found;
}

bool COrthogonalRouter::WalkBack(const std::vector<stTip>& tips, stRoute& route,
                                 const CWorkspace* workspace) const
{
    if (!workspace)
        workspace = m_workspace.get();
    if (!m_grid || !workspace)
        return false;
    const stGrid& g = *m_grid;
    const stGrid::CStates& states = workspace->states;
    const int64_t gridNodes = g.nx * g.ny;
    const int64_t goal = gridNodes + static_cast<int64_t>(tips.size());
    auto costOf = [&](int64_t k) { return states.Cost(k, g.SlotOf(k / 4)); };
    int64_t s = -1;
    for (int d = 0; d < 4; ++d) {
        const int64_t k = goal * 4 + d;
        if (costOf(k) < std::numeric_limits<double>::infinity() && (s < 0 || costOf(k) < costOf(s)))
            s = k;
    }
    if (s < 0)
        return false;
    // The crossings passed, then the box points at both ends.
    std::vector<int64_t> chain;
    for (int64_t k = states.Parent(s, g.SlotOf(goal)); k >= 0;
         k = states.Parent(k, g.SlotOf(k / 4)))
        chain.push_back(k / 4);
    std::reverse(chain.begin(), chain.end());
    if (chain.size() < 2)
        return false;
    const stTip& first = tips[static_cast<size_t>(chain.front() - gridNodes)];
    const stTip& last = tips[static_cast<size_t>(chain.back() - gridNodes)];
    std::vector<CPosition> points{first.point};
    for (int64_t node : chain)
        points.push_back(g.Position(node, tips));
    points.push_back(last.point);
    route.points = std::move(points);
    route.sourceSide = first.side;
    route.targetSide = last.side;
    return true;
}

std::vector<CPosition> COrthogonalRouter::KeepElbows(const std::vector<CPosition>& points)
{
    std::vector<CPosition> kept = points;
    KeepElbowsIn(kept);
    // Callers keep the path: no room for the points left out.
    kept.shrink_to_fit();
    return kept;
}

void COrthogonalRouter::KeepElbowsIn(std::vector<CPosition>& points)
{
    // The points kept so far are the first `kept`; each is read before its place is written.
    size_t kept = 0;
    for (size_t r = 0; r < points.size(); ++r) {
        const CPosition p = points[r];
        if (kept > 0 && points[kept - 1] == p)
            continue;
        if (kept >= 2) {
            const CPosition& a = points[kept - 2];
            const CPosition& b = points[kept - 1];
            if ((a.GetX() == b.GetX() && b.GetX() == p.GetX()) ||
                (a.GetY() == b.GetY() && b.GetY() == p.GetY())) {
                points[kept - 1] = p;
                continue;
            }
        }
        points[kept++] = p;
    }
    points.resize(kept);
}

} // namespace Diagram
