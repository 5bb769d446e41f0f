#include <Diagram/Relation/routeplanner.h>

#include <Diagram/AreaArranger/gapwidener.h>
#include <Diagram/Base/diagram.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelationcenter.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Relation/objectrelationsingle.h>
#include <Diagram/Relation/crossingcells.h>
#include <Diagram/Relation/failedmoves.h>
#include <Diagram/Relation/routesearchers.h>
#include <Diagram/Relation/routeplannerstages.h>
#include <Diagram/Relation/routephaseobserver.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/routeobstacle.h>
#include <Diagram/Routing/trackindex.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// Fewer lines than this are asked about on the plan's thread: handing them out costs more.
constexpr size_t kLeastSideBySide = 64;

bool IsHorizontalSide(int32_t side) { return side == 0 || side == 180; }
bool IsVerticalSide(int32_t side) { return side == 90 || side == 270; }

void CollectObstacles(CObject* object, std::vector<stRouteObstacle>& obstacles)
{
    auto* children = Quenta::CachedCast<IObjectChildren<CObjectArea>>(object);
    if (!children)
        return;
    for (CObjectArea* area : children->GetChildren()) {
        area->CollectRouteObstacles(obstacles);
        CollectObstacles(area, obstacles);
    }
}

uint64_t Mix(uint64_t h, double v)
{
    uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof(bits));
    h ^= bits + 0x9e3779b97f4a7c15ULL + (h << 6) + (h >> 2);
    return h;
}

uint64_t Mix(uint64_t h, const CPosition& p) { return Mix(Mix(h, p.GetX()), p.GetY()); }

uint64_t Mix(uint64_t h, const CRectangle& r)
{
    return Mix(Mix(Mix(Mix(h, r.GetLeft()), r.GetTop()), r.GetRight()), r.GetBottom());
}

CRectangle Normalised(const CRectangle& r)
{
    return CRectangle(std::min(r.GetLeft(), r.GetRight()), std::min(r.GetTop(), r.GetBottom()),
                      std::max(r.GetLeft(), r.GetRight()), std::max(r.GetTop(), r.GetBottom()));
}

// The stretch of a side along which connection points lie, and the point at a coordinate.
std::pair<double, double> SideSpan(const CRectangle& box, int32_t side)
{
    if (IsHorizontalSide(side))
        return {box.GetTop(), box.GetBottom()};
    return {box.GetLeft(), box.GetRight()};
}

CPosition PointOnSide(const CRectangle& box, int32_t side, double along)
{
    switch (side) {
    case 0:
        return CPosition(box.GetRight(), along);
    case 180:
        return CPosition(box.GetLeft(), along);
    case 90:
        return CPosition(along, box.GetTop());
    default:
        return CPosition(along, box.GetBottom());
    }
}

double Along(const CPosition& p, int32_t side)
{
    return IsHorizontalSide(side) ? p.GetY() : p.GetX();
}

double Length(const CPosition& a, const CPosition& b)
{
    return std::abs(b.GetX() - a.GetX()) + std::abs(b.GetY() - a.GetY());
}

double Length(const TPoints& points)
{
    double length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Length(points[i - 1], points[i]);
    return length;
}

// The box round the points from first to last.
CRectangle Bounds(const TPoints& points, size_t first, size_t last)
{
    double l = points[first].GetX(), r = l, t = points[first].GetY(), b = t;
    for (size_t i = first + 1; i <= last; ++i) {
        l = std::min(l, points[i].GetX());
        r = std::max(r, points[i].GetX());
        t = std::min(t, points[i].GetY());
        b = std::max(b, points[i].GetY());
    }
    return CRectangle(l, t, r, b);
}

int Elbows(const TPoints& points)
{
    int elbows = 0;
    int last = -1;
    for (size_t i = 1; i < points.size(); ++i) {
        const double dx = points[i].GetX() - points[i - 1].GetX();
        const double dy = points[i].GetY() - points[i - 1].GetY();
        if (dx == 0 && dy == 0)
            continue;
        const int dir = dx != 0 ? 0 : 1;
        if (last >= 0 && dir != last)
            ++elbows;
        last = dir;
    }
    return elbows;
}

// Which ends of the route leave their box straight through the side, with a stub long enough to
// show the end mark: 1 the first, 2 the last.
uint32_t EndStubs(const TPoints& points, int32_t sourceSide, int32_t targetSide,
                  double shortest = COrthogonalRouter::kMinimumStub)
{
    if (points.size() < 2)
        return 0;
    // The side's outward direction as plain numbers: this runs for each place a move tries.
    auto stub = [](const CPosition& from, const CPosition& to, int32_t side) {
        double x = 0, y = 0;
        switch (side) {
        case 0:
            x = 1;
            break;
        case 90:
            y = -1;
            break;
        case 180:
            x = -1;
            break;
        case 270:
            y = 1;
            break;
        default:
            break;
        }
        const double dx = to.GetX() - from.GetX(), dy = to.GetY() - from.GetY();
        // Straight out: no part across the side's direction.
        if (x != 0 && dy != 0)
            return -1.0;
        if (y != 0 && dx != 0)
            return -1.0;
        return dx * x + dy * y;
    };
    return (stub(points[0], points[1], sourceSide) >= shortest ? 1u : 0u) |
           (stub(points.back(), points[points.size() - 2], targetSide) >= shortest
                ? 2u
                : 0u);
}

// Whether the route leaves its first box and enters its last one so.
bool HasStubs(const TPoints& points, int32_t sourceSide, int32_t targetSide)
{
    return EndStubs(points, sourceSide, targetSide) == 3;
}

// The route the two-elbow rule gives for the sides and points (what the relation draws for its
// own sides), or an empty one where the shape cannot leave both sides straight.
TPoints PlainShape(const CPosition& pa, int32_t sa, const CPosition& pb, int32_t sb,
                   const CPosition& centreOffset, double margin)
{
    CPosition m((pa.GetX() + pb.GetX()) / 2 + centreOffset.GetX(),
                (pa.GetY() + pb.GetY()) / 2 + centreOffset.GetY());
    double l = std::min(pa.GetX(), pb.GetX()) + margin, r = std::max(pa.GetX(), pb.GetX()) - margin;
    double t = std::min(pa.GetY(), pb.GetY()) + margin, b = std::max(pa.GetY(), pb.GetY()) - margin;
    if (l > r)
        l = r = (l + r) / 2;
    if (t > b)
        t = b = (t + b) / 2;
    m = CPosition(std::clamp(m.GetX(), l, r), std::clamp(m.GetY(), t, b));
    TPoints points;
    if (IsHorizontalSide(sa) && IsHorizontalSide(sb)) {
        double x = m.GetX();
        if (sa == sb)
            x = sa == 0 ? std::max(pa.GetX(), pb.GetX()) + margin
                        : std::min(pa.GetX(), pb.GetX()) - margin;
        points = {pa, CPosition(x, pa.GetY()), CPosition(x, pb.GetY()), pb};
    } else if (IsHorizontalSide(sa) && IsVerticalSide(sb)) {
        points = {pa, CPosition(pb.GetX(), pa.GetY()), pb};
    } else if (IsVerticalSide(sa) && IsHorizontalSide(sb)) {
        points = {pa, CPosition(pa.GetX(), pb.GetY()), pb};
    } else if (IsVerticalSide(sa) && IsVerticalSide(sb)) {
        double y = m.GetY();
        if (sa == sb)
            y = sa == 270 ? std::max(pa.GetY(), pb.GetY()) + margin
                          : std::min(pa.GetY(), pb.GetY()) - margin;
        points = {pa, CPosition(pa.GetX(), y), CPosition(pb.GetX(), y), pb};
    }
    if (!HasStubs(points, sa, sb))
        points.clear();
    return points;
}

// Taken connection points per box side.
class COccupancy
{
public:
    void Take(const CObject* box, int32_t side, double along) { m_taken[{box, side}].push_back(along); }
    // Frees one point taken at along on the side.
    void Release(const CObject* box, int32_t side, double along)
    {
        auto it = m_taken.find({box, side});
        if (it == m_taken.end())
            return;
        auto at = std::find(it->second.begin(), it->second.end(), along);
        if (at != it->second.end())
            it->second.erase(at);
    }

    // A free point on the side, as near to the wanted coordinate as keeps the spacing from the
    // points already taken; false when the side is full.
    bool Choose(const CObject* box, const CRectangle& rect, int32_t side, double wanted,
                double spacing, double& along) const
    {
        auto [lo, hi] = SideSpan(rect, side);
        if (hi - lo > 2 * kRoutingRules.corner) {
            lo += kRoutingRules.corner;
            hi -= kRoutingRules.corner;
        } else {
            lo = hi = (lo + hi) / 2;
        }
        std::vector<double> taken;
        if (auto it = m_taken.find({box, side}); it != m_taken.end())
            taken = it->second;
        std::sort(taken.begin(), taken.end());
        std::vector<double> candidates{std::clamp(wanted, lo, hi), lo, hi};
        std::vector<double> edges{lo};
        edges.insert(edges.end(), taken.begin(), taken.end());
        edges.push_back(hi);
        for (size_t i = 1; i < edges.size(); ++i)
            candidates.push_back((edges[i - 1] + edges[i]) / 2);
        for (double t : taken) {
            candidates.push_back(t - spacing);
            candidates.push_back(t + spacing);
        }
        bool found = false;
        double bestDistance = 0;
        for (double c : candidates) {
            if (c < lo || c > hi)
                continue;
            double clearance = std::numeric_limits<double>::infinity();
            for (double t : taken)
                clearance = std::min(clearance, std::abs(c - t));
            if (clearance < spacing)
                continue;
            const double distance = std::abs(c - wanted);
            if (!found || distance < bestDistance) {
                found = true;
                bestDistance = distance;
                along = c;
            }
        }
        return found;
    }

    // The points taken on the sides of the two boxes alone.
    COccupancy Of(const CObject* a, const CObject* b) const
    {
        COccupancy part;
        for (const CObject* box : {a, b})
            for (auto it = m_taken.lower_bound({box, std::numeric_limits<int32_t>::min()});
                 it != m_taken.end() && it->first.first == box; ++it)
                part.m_taken.insert(*it);
        return part;
    }

private:
    std::map<std::pair<const CObject*, int32_t>, std::vector<double>> m_taken;
};

// The route with segment k moved across its direction by delta, keeping the stubs straight and
// the end points on their sides; false where that is not possible. Out holds the line's points
// but for the two ends of segment k, which are written anew. Stubs tells whether the line's
// route has its stubs, which a move that keeps both of them as they are does not change.
// Where the move fails, next tells from which delta on a larger move may succeed: every move up
// to it fails alike (a neighbour not yet long enough); infinity where every larger one fails (a
// neighbour that a larger move turns back further), delta itself where that is not known.
bool Shifted(const stLine& line, size_t k, double delta, bool stubs, TPoints& out,
             double* next = nullptr)
{
    if (next)
        *next = delta;
    out[k] = line.points[k];
    out[k + 1] = line.points[k + 1];
    const size_t n = out.size();
    const bool vertical = out[k].GetX() == out[k + 1].GetX();
    for (size_t i : {k, k + 1}) {
        if (vertical)
            out[i].OffsetX(delta);
        else
            out[i].OffsetY(delta);
    }
    // An end that moves slides along its side.
    for (int e = 0; e < 2; ++e) {
        const size_t i = e == 0 ? 0 : n - 1;
        if (i != k && i != k + 1)
            continue;
        const int32_t side = line.sides[e];
        auto [lo, hi] = SideSpan(line.boxes[e], side);
        const double along = Along(out[i], side);
        if (along < lo + kRoutingRules.corner / 2 || along > hi - kRoutingRules.corner / 2)
            return false;
    }
    // The neighbouring segments keep their direction.
    for (size_t j : {k - 1, k + 1}) {
        if (j + 1 >= n || (k == 0 && j == k - 1))
            continue;
        const double before = line.points[j + 1].GetX() - line.points[j].GetX() +
                              line.points[j + 1].GetY() - line.points[j].GetY();
        const double after = out[j + 1].GetX() - out[j].GetX() + out[j + 1].GetY() - out[j].GetY();
        if (before != 0 && (after == 0 || (after > 0) != (before > 0))) {
            if (next) {
                // The neighbour before the segment grows by delta, the one after it shrinks.
                const bool grows = j + 1 == k;
                *next = grows == (before > 0) ? (grows ? -before : before)
                                              : std::numeric_limits<double>::infinity();
            }
            return false;
        }
    }
    if (k >= 2 && k + 4 <= n)
        return stubs;
    return HasStubs(out, line.sides[0], line.sides[1]);
}

uint64_t HashOf(const TPoints& points)
{
    uint64_t h = 1469598103934665603ULL;
    for (const CPosition& p : points)
        h = Mix(h, p);
    return h;
}

void SortUnique(std::vector<size_t>& lines)
{
    // A set of thousands of lines, many of them named several times over, is gathered by a
    // flag a line faster than it is sorted.
    if (lines.size() >= 1024) {
        const size_t most = *std::max_element(lines.begin(), lines.end());
        if (most < 4 * lines.size()) {
            std::vector<char> named(most + 1, 0);
            for (size_t l : lines)
                named[l] = 1;
            lines.clear();
            for (size_t l = 0; l <= most; ++l)
                if (named[l])
                    lines.push_back(l);
            return;
        }
    }
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
}

// The items 0 .. count - 1 of a batch, those with the longest routes first (in their own order
// where as long): handed out so, the items that cost the most start first, and the batch ends on
// every worker with short ones instead of on one worker with a long one. Only where the items
// do not read what the others find.
template <class TLength> void LongestFirst(size_t count, TLength length, std::vector<size_t>& order)
{
    order.resize(count);
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t x, size_t y) { return length(x) > length(y); });
}

// How far apart the route's ends lie, across and down: a search between ends far apart
// usually expands more states, so a batch of searches hands those out first.
double Reach(const TPoints& points)
{
    return points.empty() ? 0 : Length(points.front(), points.back());
}

bool MeetingPoint(const TPoints& points, size_t i, size_t j, CPosition& at);

// Whether a segment from first to last of the route meets one of its others that is not its
// neighbour: a move that lengthens a stub may take it across a later stretch of its own line.
bool MeetsItselfAround(const TPoints& points, size_t first, size_t last)
{
    CPosition at;
    for (size_t k = first; k < last && k + 1 < points.size(); ++k)
        for (size_t j = 0; j + 1 < points.size(); ++j)
            if ((j + 2 <= k && MeetingPoint(points, j, k, at)) ||
                (k + 2 <= j && MeetingPoint(points, k, j, at)))
                return true;
    return false;
}

// Whether questions about so many items are asked on the workers.
bool AsksSideBySide(const CPlanWorkers* workers, size_t count)
{
    return workers && workers->Count() > 1 && count >= kLeastSideBySide;
}

// Runs work(first, end), questions to the index about the items 0 .. count - 1, in parts side by
// side with the index shared meanwhile, where there are enough items; else on this thread.
void AskSideBySide(CTrackIndex& index, CPlanWorkers* workers, size_t count,
                   const std::function<void(size_t, size_t)>& work)
{
    if (!AsksSideBySide(workers, count)) {
        work(0, count);
        return;
    }
    index.Shared();
    RunInParts(workers, count, work, kLeastSideBySide);
    index.Exclusive();
}

// AskSideBySide with work(first, end, out) adding to each part's own list: the lists joined in
// the items' order, as one part gives them.
template <class T, class TWork>
std::vector<T> GatheredSideBySide(CTrackIndex& index, CPlanWorkers* workers, size_t count,
                                  TWork work)
{
    std::vector<std::vector<T>> parts(count + 1);
    AskSideBySide(index, workers, count,
                  [&](size_t first, size_t end) { work(first, end, parts[first]); });
    std::vector<T> joined;
    for (const std::vector<T>& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// The segments moved since the tracks were last asked about side by side. A move is taken only
// where its segments are clear of the other lines' tracks, but a neighbour that shared a track
// may go on doing so, and a track is asked about across a gap that rounds alike only most of
// the time: an answer asked before stands only for a segment no moved one came near.
class CMovedSegments
{
public:
    void Clear()
    {
        for (auto& axis : m_axes)
            axis.clear();
    }
    void Add(const TPoints& points, size_t first, size_t last)
    {
        for (size_t k = first; k < last; ++k) {
            const CPosition &a = points[k], &b = points[k + 1];
            const bool vertical = a.GetX() == b.GetX();
            if (vertical == (a.GetY() == b.GetY()))
                continue;
            const stSegment segment = Of(a, b, vertical);
            m_axes[vertical][Bucket(segment.c)].push_back(segment);
        }
    }
    // Whether a segment moved since lies within the gap, and a unit more, beside the segment.
    bool Near(const CPosition& a, const CPosition& b, double gap) const
    {
        const bool vertical = a.GetX() == b.GetX();
        if (vertical == (a.GetY() == b.GetY()))
            return false;
        const stSegment s = Of(a, b, vertical);
        const double reach = gap + 1.0;
        const auto& axis = m_axes[vertical];
        for (int64_t at = Bucket(s.c - reach); at <= Bucket(s.c + reach); ++at) {
            const auto it = axis.find(at);
            if (it == axis.end())
                continue;
            for (const stSegment& m : it->second)
                if (std::abs(m.c - s.c) < reach &&
                    std::min(m.hi, s.hi) - std::max(m.lo, s.lo) > -1.0)
                    return true;
        }
        return false;
    }

private:
    struct stSegment {
        double c, lo, hi;
    };
    static stSegment Of(const CPosition& a, const CPosition& b, bool vertical)
    {
        const double from = vertical ? a.GetY() : a.GetX(), to = vertical ? b.GetY() : b.GetX();
        return {vertical ? a.GetX() : a.GetY(), std::min(from, to), std::max(from, to)};
    }
    static int64_t Bucket(double c) { return static_cast<int64_t>(std::floor(c / kBucket)); }
    static constexpr double kBucket = 8.0;
    std::unordered_map<int64_t, std::vector<stSegment>> m_axes[2];
};

// A write to the memo of failed moves that a line's turn taken beside others' keeps until the
// turn is taken. Blocked: the blocker's line, its segment (a) and that segment's version as the
// turn saw it (b); Failed: the segment (a), its ends (b) and shared; Moved: the stretch from a
// to before b.
struct stMemoWrite {
    enum EKind : uint8_t { Try, Blocked, Failed, Moved };
    EKind kind;
    bool shared[3];
    int line;
    uint32_t a, b;
};

// What a line's turn in a pass of the separation found, taken beside the other turns of its
// batch on the routes as they lay when the batch began.
struct stTurn {
    // A segment ran on another line's track or along a frame.
    bool met = false;
    // The route after the moves, and the stretches of segments each move changed.
    TPoints points;
    std::vector<std::pair<size_t, size_t>> moves;
    // For each segment of the route, whether it ran on another line's track as the batch
    // began; asked only for the segments that moved.
    std::vector<char> conflicted;
    std::vector<stMemoWrite> memo;
};

// Whether segment j of two routes of as many points differs.
bool SegmentMoved(const TPoints& before, const TPoints& after, size_t j)
{
    return before[j] != after[j] || before[j + 1] != after[j + 1];
}

// The lines of a pass that looks at at least kLeastSideBySide are taken in batches of this many,
// whatever the number of workers, so that the routes are the same too.
constexpr size_t kSeparationBatch = 64;

// Moves apart the segments that run on another line's track, a track gap apart, of the lines
// given (in their order); the others have none. The index holds the lines' routes and follows
// the moves. Answers the lines that moved.
std::vector<size_t> SeparateTracks(std::vector<stLine>& lines, const COrthogonalRouter& router,
                                   CTrackIndex& index, std::vector<size_t> which,
                                   CCrossingCells* cells, CCrossingCellsCache* cache,
                                   CPlanWorkers* workers)
{
    std::vector<size_t> movedLines;
    CFailedMoves failed(lines.size());
    // Made when a move first has two sides to choose from: most calls move few lines or none.
    std::optional<CCrossingCells> own;
    auto crossingCells = [&]() -> CCrossingCells& {
        if (!cells)
            cells = cache ? &cache->For(lines) : &own.emplace(lines);
        return *cells;
    };
    std::vector<size_t> askedFirst;
    std::vector<int8_t> asked;
    CMovedSegments movedSince;
    const double gap = kRoutingRules.trackGap;
    // A move may leave a neighbouring segment on a shared track that it was on already; that
    // one moves on its own turn, so the passes go on while they move something. After the
    // first pass only the lines that met another are looked at again: a conflict that a move
    // makes involves the moved line, which is among them.
    for (int pass = 0; pass < kRoutingRules.trackPasses && !which.empty(); ++pass) {
        bool movedAny = false;
        std::vector<size_t> again;
        // Where a pass looks at many lines, which of their segments share a track is asked
        // side by side first; the pass asks again about those that did and those a move came
        // near since.
        const bool askedEarly = AsksSideBySide(workers, which.size());
        if (askedEarly) {
            askedFirst.assign(which.size() + 1, 0);
            for (size_t w = 0; w < which.size(); ++w)
                askedFirst[w + 1] =
                    askedFirst[w] + std::max<size_t>(lines[which[w]].points.size(), 1) - 1;
            asked.assign(askedFirst.back(), 1);
            AskSideBySide(index, workers, which.size(), [&](size_t first, size_t end) {
                for (size_t w = first; w < end; ++w) {
                    const TPoints& points = lines[which[w]].points;
                    for (size_t k = 0; k + 1 < points.size(); ++k)
                        asked[askedFirst[w] + k] = index.Conflicts(static_cast<int>(which[w]),
                                                                   points[k], points[k + 1], gap);
                }
            });
            movedSince.Clear();
        }
        // Segments first to before last of line l's route moved: the index and what the pass
        // knows follow.
        auto indexMove = [&](size_t l, size_t first, size_t last) {
            index.Update(static_cast<int>(l), lines[l].points, first, last);
            if (askedEarly)
                movedSince.Add(lines[l].points, first, last);
            if (movedLines.empty() || movedLines.back() != l)
                movedLines.push_back(l);
            movedAny = true;
        };
        // The turn of line which[w]: moved in place, the index, the cells and the memo
        // following each move, where turn is null; else on a copy of its route, the others as
        // they are, with what changed kept in the turn.
        auto takeTurn = [&](size_t w, stTurn* turn) {
            const size_t l = which[w];
            // A line that found no way apart keeps that answer until it is routed anew.
            if (!lines[l].movable || lines[l].stuck == HashOf(lines[l].points))
                return;
            std::optional<stLine> copy;
            if (turn)
                copy.emplace(lines[l]);
            stLine& line = turn ? *copy : lines[l];
            const int id = static_cast<int>(l);
            // Moves are tried on a copy of the route made once a line.
            bool copied = false;
            TPoints moved;
            // The segments this turn moved: the memo has not seen those moves yet.
            std::vector<char> ownMoves;
            auto memo = [&](stMemoWrite::EKind kind, int by, uint32_t a, uint32_t b,
                            const bool* shared) {
                stMemoWrite write{kind, {false, false, false}, by, a, b};
                if (shared)
                    std::copy(shared, shared + 3, write.shared);
                turn->memo.push_back(write);
            };
            // The blockers the turn noted since its last try: one that stops several moves is
            // written once, as the memo keeps each blocker once.
            std::vector<std::pair<int, uint32_t>> noted;
            auto blocked = [&](const CTrackIndex::stSegmentOf& by) {
                if (!turn) {
                    failed.Blocked(by.line, by.segment);
                    return;
                }
                const std::pair<int, uint32_t> key{by.line, by.segment};
                if (std::find(noted.begin(), noted.end(), key) != noted.end())
                    return;
                noted.push_back(key);
                memo(stMemoWrite::Blocked, by.line, by.segment,
                     failed.Version(static_cast<size_t>(by.line), by.segment), nullptr);
            };
            // Whether each segment shares a track, asked once while it stays where it is: a
            // segment is asked about as itself and as both its neighbours' neighbour, and only
            // this line moves while it is looked at.
            std::vector<int8_t> conflicts(line.points.size() - 1, -1);
            if (askedEarly) {
                for (size_t k = 0; k + 1 < line.points.size(); ++k)
                    if (asked[askedFirst[w] + k] == 0 &&
                        !movedSince.Near(line.points[k], line.points[k + 1], gap))
                        conflicts[k] = 0;
            }
            auto conflicting = [&](size_t j) {
                if (conflicts[j] < 0)
                    conflicts[j] = index.Conflicts(id, line.points[j], line.points[j + 1], gap);
                return conflicts[j] == 1;
            };
            for (size_t k = 0; k + 1 < line.points.size(); ++k) {
                const CPosition a = line.points[k], b = line.points[k + 1];
                if (!conflicting(k) && !router.RunsAlongFrame(a, b, gap))
                    continue;
                if (turn)
                    turn->met = true;
                else if (again.empty() || again.back() != l)
                    again.push_back(l);
                if (!copied) {
                    moved = line.points;
                    copied = true;
                }
                bool done = false;
                const size_t first = k == 0 ? 0 : k - 1;
                const size_t last = std::min(k + 2, line.points.size() - 1);
                // A neighbour that already shared a track may go on doing so.
                bool shared[3] = {false, false, false};
                for (size_t j = first; j < last; ++j)
                    shared[j + 1 - k] = j != k && conflicting(j);
                // Its moves failed before, and nothing that stopped them has moved since.
                const uint32_t ends = EndStubs(line.points, line.sides[0], line.sides[1]);
                bool ownMoved = false;
                for (size_t j = first; j < last && j < ownMoves.size(); ++j)
                    ownMoved = ownMoved || ownMoves[j];
                if (!ownMoved && failed.Fail(l, k, ends, shared))
                    continue;
                if (!turn) {
                    failed.Try();
                } else {
                    memo(stMemoWrite::Try, 0, 0, 0, nullptr);
                    noted.clear();
                }
                const bool stubs = ends == 3;
                // Whether the move by delta is clean, into moved; a blocker is noted only while
                // no move at that distance was found.
                auto tryMove = [&](double delta, bool note) {
                    if (!Shifted(line, k, delta, stubs, moved))
                        return false;
                    const auto by = index.BlockingSegment(id, moved[k], moved[k + 1], gap);
                    if (by.line >= 0) {
                        if (note)
                            blocked(by);
                        return false;
                    }
                    bool clean = true;
                    for (size_t j = first; j < last && clean; ++j) {
                        const bool end = j == 0 || j + 2 == moved.size();
                        clean = router.IsSegmentClean(moved[j], moved[j + 1],
                                                      end ? 0.0 : kRoutingRules.passClearance);
                        if (clean && j != k && !shared[j + 1 - k]) {
                            const auto by = index.BlockingSegment(id, moved[j], moved[j + 1], gap);
                            if (by.line >= 0) {
                                if (note)
                                    blocked(by);
                                clean = false;
                            }
                        }
                        clean = clean && !router.RunsAlongFrame(moved[j], moved[j + 1], gap);
                    }
                    return clean && !MeetsItselfAround(moved, first, last);
                };
                for (int m = 1; m <= kRoutingRules.trackTries && !done; ++m) {
                    for (double delta : {gap * m, -gap * m}) {
                        if (!tryMove(delta, true))
                            continue;
                        // Where the other side is as clean, the line moves to the side where it
                        // crosses fewer lines.
                        if (delta > 0) {
                            const TPoints up = moved;
                            if (tryMove(-delta, false)) {
                                const CCrossingCells& c = crossingCells();
                                if (c.Crossings(id, moved, line.points) >=
                                    c.Crossings(id, up, line.points))
                                    moved = up;
                            } else {
                                moved = up;
                            }
                        }
                        line.points = moved;
                        std::fill(conflicts.begin() + static_cast<ptrdiff_t>(first),
                                  conflicts.begin() + static_cast<ptrdiff_t>(last), -1);
                        if (turn) {
                            turn->moves.emplace_back(first, last);
                            memo(stMemoWrite::Moved, 0, static_cast<uint32_t>(first),
                                 static_cast<uint32_t>(last), nullptr);
                            ownMoves.resize(line.points.size() - 1, 0);
                            std::fill(ownMoves.begin() + static_cast<ptrdiff_t>(first),
                                      ownMoves.begin() + static_cast<ptrdiff_t>(last), 1);
                        } else {
                            if (cells)
                                cells->Replace(id, line.points);
                            indexMove(l, first, last);
                            failed.Moved(l, first, last);
                        }
                        done = true;
                        break;
                    }
                }
                if (!done) {
                    moved[k] = line.points[k];
                    moved[k + 1] = line.points[k + 1];
                    if (!turn)
                        failed.Failed(l, k, ends, shared);
                    else
                        memo(stMemoWrite::Failed, 0, static_cast<uint32_t>(k), ends, shared);
                }
            }
            if (!turn || turn->moves.empty())
                return;
            // Which moved segments ran on another's track as the batch began: a segment that
            // shared one may go on doing so, as its neighbour's move let it.
            const TPoints& before = lines[l].points;
            turn->conflicted.assign(line.points.size() - 1, 0);
            for (size_t j = 0; j + 1 < line.points.size(); ++j)
                if (SegmentMoved(before, line.points, j))
                    turn->conflicted[j] =
                        index.Conflicts(id, line.points[j], line.points[j + 1], gap);
            turn->points = std::move(line.points);
        };
        // Takes the turn found beside the others where its moved segments are still clear of
        // the others' tracks as the turns before it left them; else the line takes its turn
        // again now.
        std::vector<CFailedMoves::stSeen> blockers;
        auto takeFound = [&](size_t w, stTurn& turn) {
            const size_t l = which[w];
            const int id = static_cast<int>(l);
            const TPoints& points = turn.points;
            if (!turn.moves.empty()) {
                const TPoints& before = lines[l].points;
                for (size_t j = 0; j + 1 < points.size(); ++j) {
                    if (SegmentMoved(before, points, j) && !turn.conflicted[j] &&
                        index.Conflicts(id, points[j], points[j + 1], gap)) {
                        takeTurn(w, nullptr);
                        return;
                    }
                }
            }
            if (turn.met && (again.empty() || again.back() != l))
                again.push_back(l);
            // A failure stands only while its blockers are where the turn saw them.
            blockers.clear();
            for (const stMemoWrite& write : turn.memo) {
                switch (write.kind) {
                case stMemoWrite::Try:
                    blockers.clear();
                    break;
                case stMemoWrite::Blocked:
                    blockers.push_back({write.line, write.a, write.b});
                    break;
                case stMemoWrite::Moved:
                    failed.Moved(l, write.a, write.b);
                    break;
                case stMemoWrite::Failed: {
                    bool stands = true;
                    for (const CFailedMoves::stSeen& by : blockers)
                        stands = stands && failed.Stands(by);
                    if (stands)
                        failed.FailedBy(l, write.a, write.b, write.shared, blockers);
                    break;
                }
                }
            }
            if (turn.moves.empty())
                return;
            lines[l].points = std::move(turn.points);
            if (cells)
                cells->Replace(id, lines[l].points);
            for (const auto& [first, last] : turn.moves)
                indexMove(l, first, last);
        };
        if (which.size() < kLeastSideBySide) {
            for (size_t w = 0; w < which.size(); ++w)
                takeTurn(w, nullptr);
        } else {
            // The cells that choose a move's side are read side by side: made first.
            crossingCells();
            std::vector<stTurn> turns(kSeparationBatch);
            // A batch takes every so many lines: the lines of one bundle, which come one after
            // the other, would find the same free tracks beside each other, and all but the
            // first would take their turns again.
            const size_t batches = (which.size() + kSeparationBatch - 1) / kSeparationBatch;
            std::vector<size_t> members, order;
            for (size_t batch = 0; batch < batches; ++batch) {
                members.clear();
                for (size_t w = batch; w < which.size(); w += batches)
                    members.push_back(w);
                for (size_t b = 0; b < members.size(); ++b)
                    turns[b] = stTurn();
                auto find = [&](size_t b) { takeTurn(members[b], &turns[b]); };
                failed.BeginBatch();
                if (workers && workers->Count() > 1) {
                    index.Shared();
                    LongestFirst(
                        members.size(),
                        [&](size_t b) { return lines[which[members[b]]].points.size(); }, order);
                    workers->Run(members.size(), [&](size_t i, unsigned) { find(order[i]); });
                    index.Exclusive();
                } else {
                    for (size_t b = 0; b < members.size(); ++b)
                        find(b);
                }
                for (size_t b = 0; b < members.size(); ++b)
                    takeFound(members[b], turns[b]);
            }
            // The next pass takes the lines in their order.
            SortUnique(again);
        }
        which = std::move(again);
        if (!movedAny)
            break;
    }
    for (size_t l : which)
        lines[l].stuck = HashOf(lines[l].points);
    SortUnique(movedLines);
    return movedLines;
}

// Of the lines given, those with a segment on another line's track or along a frame: the ones
// the separation looks at. The others stay so while no route near them changes.
// With workers, the lines are asked about side by side.
std::vector<size_t> Crowded(const std::vector<stLine>& lines, const std::vector<size_t>& candidates,
                            const COrthogonalRouter& router, CTrackIndex& index,
                            CPlanWorkers* workers = nullptr)
{
    std::vector<char> crowdedAt(candidates.size(), 0);
    auto ask = [&](size_t first, size_t end) {
        for (size_t c = first; c < end; ++c) {
            const size_t l = candidates[c];
            const stLine& line = lines[l];
            for (size_t k = 0; line.movable && k + 1 < line.points.size(); ++k) {
                const CPosition &a = line.points[k], &b = line.points[k + 1];
                if (index.Conflicts(static_cast<int>(l), a, b, kRoutingRules.trackGap) ||
                    router.RunsAlongFrame(a, b, kRoutingRules.trackGap)) {
                    crowdedAt[c] = 1;
                    break;
                }
            }
        }
    };
    AskSideBySide(index, workers, candidates.size(), ask);
    std::vector<size_t> crowded;
    for (size_t c = 0; c < candidates.size(); ++c)
        if (crowdedAt[c])
            crowded.push_back(candidates[c]);
    return crowded;
}

// Adds the lines and those their routes come closer than the track gap to: where a route was
// laid anew or moved, the lines it came too close to may have to move.
void WithNeighbours(const std::vector<stLine>& lines, const std::vector<size_t>& changed,
                    CTrackIndex& index, std::vector<size_t>& set, CPlanWorkers* workers = nullptr)
{
    const std::vector<int> others = GatheredSideBySide<int>(
        index, workers, changed.size(), [&](size_t first, size_t end, std::vector<int>& out) {
            for (size_t c = first; c < end; ++c) {
                const size_t l = changed[c];
                const TPoints& points = lines[l].points;
                for (size_t k = 0; k + 1 < points.size(); ++k)
                    index.Blockers(static_cast<int>(l), points[k], points[k + 1],
                                   kRoutingRules.trackGap, out);
            }
        });
    set.insert(set.end(), changed.begin(), changed.end());
    for (int o : others)
        set.push_back(static_cast<size_t>(o));
    SortUnique(set);
}

// Separates the crowded lines' tracks and answers the lines crowded then.
std::vector<size_t> SeparateCrowded(std::vector<stLine>& lines, const COrthogonalRouter& router,
                                    CTrackIndex& index, std::vector<size_t> crowded,
                                    CCrossingCellsCache& cache, CPlanWorkers* workers)
{
    const std::vector<size_t> moved =
        SeparateTracks(lines, router, index, crowded, nullptr, &cache, workers);
    WithNeighbours(lines, moved, index, crowded, workers);
    return Crowded(lines, crowded, router, index, workers);
}

// What the plan depends on: the diagram's bounds, the obstacles, the lines' ends and middles.
uint64_t PlanStamp(CDiagram& diagram, const std::vector<stRouteObstacle>& obstacles,
                   const std::vector<CObjectRelationSingle*>& relations)
{
    uint64_t stamp = 1469598103934665603ULL;
    stamp = Mix(stamp, diagram.GetAbsoluteRectangle());
    for (const stRouteObstacle& o : obstacles)
        stamp = Mix(Mix(stamp, o.rectangle), static_cast<double>(o.kind));
    for (CObjectRelationSingle* r : relations) {
        stamp = Mix(stamp, static_cast<double>(reinterpret_cast<uintptr_t>(r)));
        stamp = Mix(stamp, r->IsSplitted() ? 1.0 : 0.0);
        for (CObjectRelationConnection* c : {r->GetSource(), r->GetTarget()}) {
            if (!c)
                continue;
            stamp = Mix(Mix(stamp, c->GetLocalPosition()), static_cast<double>(c->GetSide()));
        }
        stamp = Mix(stamp, r->GetRouteMiddle());
    }
    return stamp;
}

// Counts the routes as taken once each, or the times given for each, as Occupy does one after
// another: with workers, in bands of channel lines side by side.
void OccupyAll(COrthogonalRouter& router, const std::vector<const TPoints*>& routes, bool nearest,
               CPlanWorkers* workers, const std::vector<int>* times = nullptr)
{
    if (routes.empty())
        return;
    if (!AsksSideBySide(workers, routes.size()) || !router.OccupiesApart()) {
        router.OccupyPart(routes, nearest, 0, 1, times);
        return;
    }
    const size_t parts = workers->Count();
    workers->Run(parts, [&](size_t part, unsigned) {
        router.OccupyPart(routes, nearest, part, parts, times);
    });
}

// Every line with a plain route between two boxes takes part, on that route; a clean one takes
// its channels and connection points at once, the others are listed to be routed anew.
void CollectLines(const std::vector<CObjectRelationSingle*>& relations, COrthogonalRouter& router,
                  COccupancy& occupancy, std::vector<stLine>& lines, std::vector<size_t>& unclean,
                  CPlanWorkers* workers)
{
    // The clean routes are counted as taken once all are collected.
    std::vector<size_t> taken;
    for (CObjectRelationSingle* relation : relations) {
        relation->ClearPlannedRoute();
        CObjectRelationConnection* ends[2] = {relation->GetSource(), relation->GetTarget()};
        if (!ends[0] || !ends[1] || relation->IsSplitted())
            continue;
        stLine line;
        line.relation = relation;
        line.points = relation->GetPlainRoute();
        if (line.points.empty())
            continue;
        bool boxes = true;
        for (int e = 0; e < 2; ++e) {
            CPosition p;
            relation->GetDrawnEnd(ends[e], p, line.sides[e]);
            CObjectRectangle* box = ends[e]->GetTargetRectangle();
            if (!box) {
                boxes = false;
                break;
            }
            line.owners[e] = box;
            line.boxes[e] = Normalised(box->GetAbsoluteRectangle());
        }
        if (!boxes)
            continue;
        // A self relation keeps the route the rule gives it.
        line.movable = !relation->IsSelfRelation();
        const bool clean = !line.movable || (router.IsPathClean(line.points, 0.0) &&
                                             HasStubs(line.points, line.sides[0], line.sides[1]));
        if (clean) {
            taken.push_back(lines.size());
            for (int e = 0; e < 2; ++e)
                occupancy.Take(line.owners[e], line.sides[e],
                               Along(e == 0 ? line.points.front() : line.points.back(), line.sides[e]));
        } else {
            unclean.push_back(lines.size());
        }
        lines.push_back(std::move(line));
    }
    std::vector<const TPoints*> routes;
    for (size_t l : taken)
        routes.push_back(&lines[l].points);
    OccupyAll(router, routes, false, workers);
}

// The ends each side of the line's two boxes offers: the current point on the current side when
// it is free, else the free point nearest to the other box.
void EndOptions(const stLine& line, const COccupancy& occupancy,
                std::vector<COrthogonalRouter::stEnd> options[2])
{
    const int32_t sides[4] = {0, 90, 180, 270};
    for (int e = 0; e < 2; ++e) {
        const CRectangle& box = line.boxes[e];
        const CPosition other = line.boxes[1 - e].GetCenter();
        const CPosition current = e == 0 ? line.points.front() : line.points.back();
        for (double spacing : {kRoutingRules.spacing, kRoutingRules.crowdedSpacing, kRoutingRules.fullSpacing}) {
            for (int32_t side : sides) {
                const double wanted =
                    side == line.sides[e] ? Along(current, side) : Along(other, side);
                double along = 0;
                if (occupancy.Choose(line.owners[e], box, side, wanted, spacing, along))
                    options[e].push_back({PointOnSide(box, side, along), side});
            }
            if (!options[e].empty())
                break;
        }
    }
}

// The shortest clean two-elbow shape between the ends offered, empty where none is clean.
TPoints BestPlainShape(const stLine& line, const std::vector<COrthogonalRouter::stEnd> options[2],
                       const COrthogonalRouter& router, int32_t sides[2])
{
    CObjectRelationSingle* relation = line.relation;
    const CPosition centreOffset =
        relation->GetCenter() ? relation->GetCenter()->GetOffset() : CPosition::Zero;
    TPoints best;
    double bestCost = 0;
    for (const auto& a : options[0]) {
        for (const auto& b : options[1]) {
            TPoints shape = PlainShape(a.point, a.side, b.point, b.side, centreOffset,
                                       relation->GetMargin());
            if (shape.empty() || !router.IsPathClean(shape, kRoutingRules.passClearance))
                continue;
            bool alongFrame = false;
            for (size_t i = 1; i < shape.size() && !alongFrame; ++i)
                alongFrame = router.RunsAlongFrame(shape[i - 1], shape[i], kRoutingRules.trackGap);
            if (alongFrame)
                continue;
            const double cost = Length(shape) + Elbows(shape);
            if (best.empty() || cost < bestCost) {
                best = shape;
                bestCost = cost;
                sides[0] = a.side;
                sides[1] = b.side;
            }
        }
    }
    return best;
}

// A line's new route: the ends it was offered and what it found with them.
struct stNewRoute {
    std::vector<COrthogonalRouter::stEnd> options[2];
    TPoints points;
    int32_t sides[2] = {-1, -1};
};

// The line's route from the ends its boxes offer: a clean two-elbow shape from other connection
// points where there is one, else a search through the channels (with the workspace given, on
// this thread alone); empty points where neither finds one. Sharp makes the search lean hard
// towards the targets from its first step. Reads the occupancy and the router only.
void NewRoute(const stLine& line, const COccupancy& occupancy, CRouteSearchers& searchers,
              COrthogonalRouter::CWorkspace* workspace, bool sharp, stNewRoute& found)
{
    found.options[0].clear();
    found.options[1].clear();
    EndOptions(line, occupancy, found.options);
    found.sides[0] = found.sides[1] = -1;
    found.points = BestPlainShape(line, found.options, searchers.Router(), found.sides);
    if (!found.points.empty())
        return;
    // Where the crowded channels make the search give up, the line still goes round the
    // boxes, on the shortest way.
    COrthogonalRouter::stRoute route;
    if (searchers.FirstRoute(found.options[0], found.options[1], route, workspace, sharp)) {
        found.points = std::move(route.points);
        found.sides[0] = route.sourceSide;
        found.sides[1] = route.targetSide;
    }
}

bool SameEnd(const COrthogonalRouter::stEnd& a, const COrthogonalRouter::stEnd& b)
{
    return a.side == b.side && a.point == b.point;
}

std::vector<std::vector<size_t>> BatchesApart(const std::vector<stLine>& lines,
                                              const std::vector<size_t>& which, size_t size)
{
    std::vector<std::vector<size_t>> batches;
    // The first batch a line that meets the box may go into.
    std::unordered_map<const CObjectRectangle*, size_t> from;
    // For each batch, one at or before the first with room from there on.
    std::vector<size_t> room;
    auto withRoom = [&](size_t b) {
        size_t at = b;
        while (at < batches.size() && batches[at].size() >= size)
            at = room[at];
        // Those passed lead there at once next time.
        while (b < batches.size() && b != at) {
            const size_t next = room[b];
            room[b] = at;
            b = next;
        }
        return at;
    };
    for (size_t l : which) {
        const stLine& line = lines[l];
        size_t first = 0;
        for (const CObjectRectangle* owner : line.owners) {
            if (const auto it = from.find(owner); it != from.end())
                first = std::max(first, it->second);
        }
        const size_t b = withRoom(first);
        while (batches.size() <= b) {
            batches.emplace_back();
            room.push_back(batches.size());
        }
        batches[b].push_back(l);
        for (const CObjectRectangle* owner : line.owners)
            from[owner] = b + 1;
    }
    return batches;
}

// Routes anew each line whose plain route is not clean. The lines of a batch are routed side
// by side from the channels and connection points as the batch found them, then take their
// routes in order. No two lines of a batch meet one box (BatchesApart), so that the points a
// line takes change the ends offered to none of the others. The lines that find no clean route
// at all are left out of the plan.
//
// A diagram of many lines searches its batches leaning hard towards the targets from the start.
// Before any gap is widened its channels are crowded, and half its searches (3,108 of 6,285 at
// 5,000 entities) spent their patience flooding them before they did so anyway; the widened
// gaps part the lines, not the first routes' detours. A line alone in its batch makes both
// tries at once, the sharp one on a worker: the patient one costs no more time there.
void RouteUnclean(std::vector<stLine>& lines, const std::vector<size_t>& unclean,
                  COrthogonalRouter& router, COccupancy& occupancy, std::vector<size_t>& unrouted,
                  CRouteSearchers& searchers)
{
    const bool sharp = lines.size() >= kRoutingRules.manyLines;
    const size_t batch = CRouteSearchers::BatchSize(lines.size());
    std::vector<stNewRoute> found(batch);
    std::vector<size_t> order;
    for (const std::vector<size_t>& lineBatch : BatchesApart(lines, unclean, batch)) {
        const size_t count = lineBatch.size();
        if (count > 1) {
            LongestFirst(
                count, [&](size_t b) { return Reach(lines[lineBatch[b]].points); }, order);
            searchers.Run(count, [&](size_t i, COrthogonalRouter::CWorkspace& workspace) {
                const size_t b = order[i];
                NewRoute(lines[lineBatch[b]], occupancy, searchers, &workspace, sharp, found[b]);
            });
        }
        // The routes taken are counted together once the batch has taken them, in bands side by
        // side: no search reads the counts in between.
        std::vector<const TPoints*> taken;
        for (size_t b = 0; b < count; ++b) {
            const size_t index = lineBatch[b];
            stLine& line = lines[index];
            if (count == 1)
                NewRoute(line, occupancy, searchers, nullptr, false, found[b]);
            TPoints& best = found[b].points;
            if (best.empty()) {
                unrouted.push_back(index);
                continue;
            }
            line.points = std::move(best);
            taken.push_back(&line.points);
            line.sides[0] = found[b].sides[0];
            line.sides[1] = found[b].sides[1];
            occupancy.Take(line.owners[0], line.sides[0], Along(line.points.front(), line.sides[0]));
            occupancy.Take(line.owners[1], line.sides[1], Along(line.points.back(), line.sides[1]));
        }
        OccupyAll(router, taken, false, &searchers.Workers());
    }
}

// Whether a segment of the line runs closer than the track gap beside another line.
bool OnSharedTrack(const stLine& line, int id, const CTrackIndex& index)
{
    for (size_t k = 0; line.movable && k + 1 < line.points.size(); ++k)
        if (index.Conflicts(id, line.points[k], line.points[k + 1], kRoutingRules.trackGap))
            return true;
    return false;
}

// What the search of one line of a batch found.
struct stSearched {
    COrthogonalRouter::stRoute route;
    bool found = false;
    uint32_t steps = 0;
};

// Whether two segments of the route that are not neighbours meet.
bool MeetsItself(const TPoints& points)
{
    if (points.size() < 4)
        return false;
    // Every pair of segments is asked about, for each route a move or a straightening tries:
    // two that meet share a point, which lies in both their boxes, and most pairs' boxes lie
    // apart. The boxes as plain numbers, on the stack for a route of usual length.
    const size_t segments = points.size() - 1;
    struct stBox {
        double left, right, top, bottom;
    };
    constexpr size_t kOnStack = 64;
    stBox onStack[kOnStack];
    std::vector<stBox> onHeap;
    stBox* boxes = onStack;
    if (segments > kOnStack) {
        onHeap.resize(segments);
        boxes = onHeap.data();
    }
    for (size_t k = 0; k < segments; ++k) {
        const CPosition &a = points[k], &b = points[k + 1];
        boxes[k] = {std::min(a.GetX(), b.GetX()), std::max(a.GetX(), b.GetX()),
                    std::min(a.GetY(), b.GetY()), std::max(a.GetY(), b.GetY())};
    }
    CPosition at;
    for (size_t i = 0; i < segments; ++i) {
        const stBox& p = boxes[i];
        for (size_t j = i + 2; j < segments; ++j) {
            const stBox& q = boxes[j];
            if (q.left > p.right || q.right < p.left || q.top > p.bottom || q.bottom < p.top)
                continue;
            if (MeetingPoint(points, i, j, at))
                return true;
        }
    }
    return false;
}

// Whether the segment from a to b runs along the one from c to d, within its stretch.
bool Within(const CPosition& a, const CPosition& b, const CPosition& c, const CPosition& d)
{
    auto inside = [](double p, double q, double r, double s) {
        return std::min(p, q) >= std::min(r, s) && std::max(p, q) <= std::max(r, s);
    };
    if (a.GetX() == b.GetX() && c.GetX() == d.GetX() && a.GetX() == c.GetX())
        return inside(a.GetY(), b.GetY(), c.GetY(), d.GetY());
    if (a.GetY() == b.GetY() && c.GetY() == d.GetY() && a.GetY() == c.GetY())
        return inside(a.GetX(), b.GetX(), c.GetX(), d.GetX());
    return false;
}

namespace
{

// Calls test(a, b, j) with each segment j of the route that the line's route does not hold,
// until a test fails; false then. Stretches the route held before are as clean as they were,
// and so is an inner segment that runs within one of them: a move that shortens the segment
// beside it takes nothing on that it did not have.
template <class TTest> bool EachNewSegment(const TPoints& points, const TPoints& route, TTest test)
{
    for (size_t j = 0; j + 1 < route.size(); ++j) {
        const CPosition &a = route[j], &b = route[j + 1];
        const bool inner = j > 0 && j + 2 < route.size();
        // A move changes a few segments of the route and keeps the rest at their places:
        // the segment's own place is asked first.
        bool held = j + 1 < points.size() && points[j] == a && points[j + 1] == b;
        for (size_t i = 0; i + 1 < points.size() && !held; ++i)
            held = (points[i] == a && points[i + 1] == b) ||
                   (inner && Within(a, b, points[i], points[i + 1]));
        if (!held && !test(a, b, j))
            return false;
    }
    return true;
}

// Whether what the route holds anew keeps off the other lines' tracks: the part of
// CleanInstead that follows the other lines' moves, where the rest was asked before.
bool TracksClearInstead(const stLine& line, int id, const TPoints& route, const CTrackIndex& index)
{
    return EachNewSegment(line.points, route, [&](const CPosition& a, const CPosition& b, size_t) {
        return !index.Conflicts(id, a, b, kRoutingRules.trackGap);
    });
}

} // namespace

bool CleanInstead(const stLine& line, int id, const TPoints& route, const COrthogonalRouter& router,
                  const CTrackIndex& index, bool tracks)
{
    const double gap = kRoutingRules.trackGap;
    if (!HasStubs(route, line.sides[0], line.sides[1]))
        return false;
    const bool clean =
        EachNewSegment(line.points, route, [&](const CPosition& a, const CPosition& b, size_t j) {
            // A stub keeps the clearance once it is off its own box.
            CPosition from = a, till = b;
            if (j == 0)
                from = a + (b - a) * (COrthogonalRouter::kMinimumStub / Length(a, b));
            if (j + 2 == route.size())
                till = b + (a - b) * (COrthogonalRouter::kMinimumStub / Length(a, b));
            return router.IsSegmentClean(a, b, 0.0) &&
                   router.IsSegmentClean(from, till, kRoutingRules.passClearance) &&
                   !(tracks && index.Conflicts(id, a, b, gap)) && !router.RunsAlongFrame(a, b, gap);
        });
    // Last: it asks about every pair of segments, where most tries fail on one of them.
    return clean && !MeetsItself(route);
}

// The route with inner segment k slid across onto the far end of a neighbour, which so drops
// out with its two elbows: toward the previous segment (towards 0) or the next, into out. False
// where the neighbour is a stub or the slide would make the route run back on itself.
bool WithoutJog(const TPoints& points, size_t k, bool towardsPrevious, TPoints& out)
{
    const size_t n = points.size();
    // The neighbour that drops out and the point whose place segment k takes.
    const size_t dropped = towardsPrevious ? k - 1 : k + 1;
    if (k == 0 || k + 2 >= n || dropped == 0 || dropped + 2 >= n)
        return false;
    const CPosition& to = towardsPrevious ? points[k - 1] : points[k + 2];
    const bool vertical = points[k].GetX() == points[k + 1].GetX();
    out = points;
    for (size_t i : {k, k + 1}) {
        if (vertical)
            out[i].SetX(to.GetX());
        else
            out[i].SetY(to.GetY());
    }
    // The segment that now runs on one line with segment k keeps its direction.
    auto run = [vertical](const CPosition& from, const CPosition& till) {
        return vertical ? till.GetY() - from.GetY() : till.GetX() - from.GetX();
    };
    const double own = run(points[k], points[k + 1]);
    const double along = towardsPrevious ? run(points[k - 2], points[k - 1])
                                         : run(points[k + 2], points[k + 3]);
    if (along != 0 && (along > 0) != (own > 0))
        return false;
    COrthogonalRouter::KeepElbowsIn(out);
    return true;
}


// The detours taken out of one line's route, as the other lines lie: an inner segment between
// two segments of the other direction slides onto the far end of one of them, which drops two
// elbows, where it crosses no more lines than before; with slides, it then slides across a few
// track gaps where it so crosses fewer (the dearer part, left to the last round). Every new
// stretch keeps clear of the boxes and of the other lines' tracks; the stubs stay straight.
// Reads the index and the cells only; false where the route stays as it is.
bool StraightenLine(const stLine& original, int id, const COrthogonalRouter& router,
                    const CTrackIndex& index, const CCrossingCells& cells, bool slides,
                    TPoints& out)
{
    stLine line = original;
    const double gap = kRoutingRules.trackGap;
    bool changed = false;
    auto clean = [&](const TPoints& route) { return CleanInstead(line, id, route, router, index); };
    // The crossings of each segment of the route as it is, counted when first asked for: the
    // tries ask about the same segments again and again, and the cells stay as they are.
    std::vector<int> own(line.points.size(), -1);
    auto ownCrossings = [&](size_t j) {
        if (own[j] < 0) {
            const CPosition &a = line.points[j], &b = line.points[j + 1];
            own[j] = a == b ? 0 : cells.SegmentCrossings(id, a, b);
        }
        return own[j];
    };
    // What Crossings counts of the route's segments that the other route does not hold.
    auto ownCrossingsBesides = [&](const TPoints& other) {
        int crossings = 0;
        for (size_t j = 0; j + 1 < line.points.size(); ++j)
            if (!CCrossingCells::Holds(other, line.points[j], line.points[j + 1]))
                crossings += ownCrossings(j);
        return crossings;
    };
    auto take = [&](TPoints route) {
        line.points = std::move(route);
        own.assign(line.points.size(), -1);
        changed = true;
    };
    // Each jog taken out drops two elbows, so that this comes to an end. The tries share one
    // buffer: they are many, and few are taken.
    TPoints shorter;
    auto removeJogs = [&] {
        for (bool again = true; again;) {
            again = false;
            for (size_t k = 1; k + 2 < line.points.size() && !again; ++k) {
                for (bool previous : {false, true}) {
                    if (!WithoutJog(line.points, k, previous, shorter) ||
                        shorter.size() + 2 != line.points.size() || !clean(shorter) ||
                        cells.Crossings(id, shorter, line.points) > ownCrossingsBesides(shorter))
                        continue;
                    take(shorter);
                    again = true;
                    break;
                }
            }
        }
    };
    removeJogs();
    if (slides) {
        // One sweep of slides: a slide changes the segment and its two neighbours.
        bool slid = false;
        const bool stubs = HasStubs(line.points, line.sides[0], line.sides[1]);
        TPoints moved = line.points;
        // The part a slide changes, in a buffer kept over the tries: the tries are many.
        TPoints parted;
        const TPoints none;
        // The slides in the order they are tried: a track gap further each time, up first.
        std::vector<double> deltas;
        for (int m = 1; m <= kRoutingRules.uncrossTries; ++m)
            deltas.insert(deltas.end(), {gap * m, -gap * m});
        std::vector<int> counts;
        for (size_t k = 1; k + 2 < line.points.size(); ++k) {
            auto part = [k, &parted](const TPoints& route) -> const TPoints& {
                parted.assign(route.begin() + static_cast<ptrdiff_t>(k) - 1,
                              route.begin() + static_cast<ptrdiff_t>(k) + 3);
                return parted;
            };
            const int before = ownCrossings(k - 1) + ownCrossings(k) + ownCrossings(k + 1);
            if (before == 0)
                continue;
            // The counts of all the slides at once, where the part allows.
            const bool counted = cells.SlideCrossings(id, line.points, k, deltas, counts);
            TPoints best;
            int fewest = before;
            for (size_t d = 0; d < deltas.size(); ++d) {
                // A slide that crosses no fewer is not taken whatever it meets: where the counts
                // are known, the clean test, the dearest part, is left out for it.
                if (counted && counts[d] >= fewest)
                    continue;
                if (!Shifted(line, k, deltas[d], stubs, moved))
                    continue;
                const int count = counted ? counts[d] : cells.Crossings(id, part(moved), none);
                if (count >= fewest || !clean(moved))
                    continue;
                fewest = count;
                best = moved;
            }
            if (!best.empty()) {
                take(std::move(best));
                slid = true;
            }
            moved = line.points;
        }
        if (slid)
            removeJogs();
    }
    if (changed)
        out = std::move(line.points);
    return changed;
}

// Takes the detours out of the routes that the search and the moves apart left. The lines of a
// batch are straightened side by side as the lines lay when the batch began, then taken in
// order, each only where its new route is still clean of the routes taken before it (else it is
// straightened again then). The batch's size follows the number of lines alone, so that the
// routes are the same whatever the number of workers.
void Straighten(std::vector<stLine>& lines, const COrthogonalRouter& router, CTrackIndex& index,
                bool slides, CPlanWorkers* workers, const std::vector<size_t>* only,
                CCrossingCellsCache* cache)
{
    std::vector<size_t> movable;
    if (only) {
        for (size_t l : *only)
            if (lines[l].movable)
                movable.push_back(l);
    } else {
        for (size_t l = 0; l < lines.size(); ++l)
            if (lines[l].movable)
                movable.push_back(l);
    }
    if (movable.empty())
        return;
    std::optional<CCrossingCells> own;
    CCrossingCells& cells = cache ? cache->For(lines) : own.emplace(lines);
    const size_t batch = CRouteSearchers::BatchSize(lines.size());
    std::vector<TPoints> routes(batch);
    std::vector<char> changed(batch);
    // Whether a new route keeps clear of the boxes and of itself, asked beside the others: the
    // lines before it in the batch change only the tracks it is asked about again.
    std::vector<char> boxesClean(batch);
    std::vector<size_t> order;
    for (size_t first = 0; first < movable.size(); first += batch) {
        const size_t count = std::min(batch, movable.size() - first);
        auto straighten = [&](size_t b) {
            const size_t l = movable[first + b];
            changed[b] = StraightenLine(lines[l], static_cast<int>(l), router, index, cells,
                                        slides, routes[b]);
        };
        auto find = [&](size_t b) {
            straighten(b);
            const size_t l = movable[first + b];
            boxesClean[b] =
                b > 0 && changed[b] &&
                CleanInstead(lines[l], static_cast<int>(l), routes[b], router, index, false);
        };
        if (count == 1) {
            straighten(0);
        } else {
            index.Shared();
            if (workers) {
                LongestFirst(
                    count, [&](size_t b) { return lines[movable[first + b]].points.size(); },
                    order);
                workers->Run(count, [&](size_t i, unsigned) { find(order[i]); });
            } else {
                for (size_t b = 0; b < count; ++b)
                    find(b);
            }
            index.Exclusive();
        }
        for (size_t b = 0; b < count; ++b) {
            const size_t l = movable[first + b];
            const int id = static_cast<int>(l);
            if (changed[b] && b > 0 &&
                !(boxesClean[b] && TracksClearInstead(lines[l], id, routes[b], index)))
                straighten(b);
            if (!changed[b])
                continue;
            cells.Replace(id, routes[b]);
            lines[l].points = std::move(routes[b]);
            index.Remove(id);
            index.Insert(id, lines[l].points);
            lines[l].stuck = 0;
        }
    }
}

// Gives the line the route and indexes its segments anew.
void SetRoute(std::vector<stLine>& lines, size_t l, TPoints points, CTrackIndex& index)
{
    const int id = static_cast<int>(l);
    index.Remove(id);
    lines[l].points = std::move(points);
    index.Insert(id, lines[l].points);
}

// Gives the line the candidate route where it is clean, or where its stretches on other lines'
// tracks then move apart; a test given must pass the candidate and the route it so gets. Else
// the line keeps its route. Cells given hold every line's route, the line's own as it may be.
bool TakeRoute(std::vector<stLine>& lines, size_t l, const TPoints& candidate,
               const COrthogonalRouter& router, CTrackIndex& index,
               const std::function<bool(const TPoints&)>& test = {},
               CCrossingCells* cells = nullptr, CCrossingCellsCache* cache = nullptr)
{
    stLine& line = lines[l];
    const int id = static_cast<int>(l);
    if (test && !test(candidate))
        return false;
    // The boxes first: a candidate clean of them may still move apart from the others' tracks.
    if (!CleanInstead(line, id, candidate, router, index, false))
        return false;
    const bool clean = TracksClearInstead(line, id, candidate, index);
    TPoints before = line.points;
    SetRoute(lines, l, candidate, index);
    if (!clean) {
        SeparateTracks(lines, router, index, {l}, cells, cache);
        if (MeetsItself(line.points) || !Crowded(lines, {l}, router, index).empty() ||
            (test && !test(line.points))) {
            SetRoute(lines, l, std::move(before), index);
            return false;
        }
    }
    line.stuck = 0;
    return true;
}

// Whether the route crosses or runs back over itself; a point repeated, as a plain route's
// middle may be, is no hook.
bool Hooked(const TPoints& points)
{
    return MeetsItself(points) && MeetsItself(COrthogonalRouter::KeepElbows(points));
}

// The route with inner segment k moved onto the line of segment to (two before or after it), so
// that a hook folds away where the route then runs back over itself.
void FoldedOnto(const TPoints& points, size_t k, size_t to, TPoints& out)
{
    const bool vertical = points[k].GetX() == points[k + 1].GetX();
    out = points;
    for (size_t i : {k, k + 1}) {
        if (vertical)
            out[i].SetX(points[to].GetX());
        else
            out[i].SetY(points[to].GetY());
    }
    COrthogonalRouter::KeepElbowsIn(out);
}

void Untangle(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
              CCrossingCellsCache* cache)
{
    TPoints candidate;
    auto take = [&](size_t l) {
        return TakeRoute(lines, l, candidate, router, index, {}, nullptr, cache);
    };
    for (size_t l = 0; l < lines.size(); ++l) {
        const stLine& line = lines[l];
        if (!line.movable || !Hooked(line.points))
            continue;
        bool found = false;
        // An inner segment moved onto the line of the segment two before or after it: the hook
        // folds away where the line then runs back over itself.
        const size_t n = line.points.size();
        for (size_t k = 1; !found && k + 2 < n; ++k) {
            for (size_t to : {k - 1, k + 2}) {
                if (found)
                    break;
                FoldedOnto(line.points, k, to, candidate);
                found = take(l);
            }
        }
        if (!found) {
            candidate = line.points;
            found = CutLoops(candidate) && take(l);
        }
        if (!found) {
            COrthogonalRouter::stRoute route;
            if (router.Route({{line.points.front(), line.sides[0]}},
                             {{line.points.back(), line.sides[1]}}, route, kRoutingRules.rerouteReach)) {
                CutLoops(route.points);
                candidate = std::move(route.points);
                take(l);
            }
        }
    }
}

bool StraightRun(const TPoints& points, size_t first, size_t last, double at, TPoints& out)
{
    const size_t n = points.size();
    if (first == 0 || last + 2 >= n || last < first + 2)
        return false;
    const CPosition &a = points[first], &b = points[first + 1];
    const CPosition &c = points[last], &d = points[last + 1];
    const bool vertical = a.GetX() == b.GetX();
    if (vertical != (c.GetX() == d.GetX()) || a == b || c == d)
        return false;
    // The segments before and after the run reach across to it and back.
    out.assign(points.begin(), points.begin() + static_cast<ptrdiff_t>(first) + 1);
    out.push_back(vertical ? CPosition(at, a.GetY()) : CPosition(a.GetX(), at));
    out.push_back(vertical ? CPosition(at, d.GetY()) : CPosition(d.GetX(), at));
    out.insert(out.end(), points.begin() + static_cast<ptrdiff_t>(last) + 1, points.end());
    COrthogonalRouter::KeepElbowsIn(out);
    return true;
}

void FewerElbows(std::vector<stLine>& lines, const COrthogonalRouter& router, CTrackIndex& index,
                 CCrossingCellsCache* cache)
{
    const double gap = kRoutingRules.trackGap;
    std::optional<CCrossingCells> own;
    CCrossingCells* cells = nullptr;
    TPoints candidate, best;
    std::vector<double> ats;
    for (size_t l = 0; l < lines.size(); ++l) {
        stLine& line = lines[l];
        if (!line.movable || Elbows(line.points) <= kMostElbows)
            continue;
        if (!cells)
            cells = cache ? &cache->For(lines) : &own.emplace(lines);
        const int id = static_cast<int>(l);
        TPoints points = COrthogonalRouter::KeepElbows(line.points);
        // Each run taken straight drops at least two elbows, so that this comes to an end.
        for (int elbows = Elbows(points); elbows > kMostElbows;) {
            int fewest = elbows, fewestCrossed = 0;
            best.clear();
            const size_t n = points.size();
            // The longest runs first: a shorter one is tried only where it may drop as many.
            for (size_t span = n - 4 - (n % 2); span >= 2; span -= 2)
                for (size_t first = 1; first + span + 2 < n; ++first) {
                    const size_t last = first + span;
                    const bool vertical = points[first].GetX() == points[first + 1].GetX();
                    auto across = [vertical](const CPosition& p) {
                        return vertical ? p.GetX() : p.GetY();
                    };
                    // Along the first or the last segment of the run, or a few track gaps
                    // beside all of it.
                    double lo = across(points[first]), hi = lo;
                    for (size_t k = first; k <= last; k += 2) {
                        lo = std::min(lo, across(points[k]));
                        hi = std::max(hi, across(points[k]));
                    }
                    ats = {across(points[first]), across(points[last])};
                    for (int m = 1; m <= 2; ++m) {
                        ats.push_back(lo - gap * m);
                        ats.push_back(hi + gap * m);
                    }
                    for (double at : ats) {
                        if (!StraightRun(points, first, last, at, candidate))
                            continue;
                        const int left = Elbows(candidate);
                        if (left > fewest || left >= elbows ||
                            !CleanInstead(line, id, candidate, router, index))
                            continue;
                        const int crossed = cells->Change(id, line.points, candidate);
                        if (left < fewest || crossed < fewestCrossed) {
                            fewest = left;
                            fewestCrossed = crossed;
                            best = candidate;
                        }
                    }
                }
            if (best.empty())
                break;
            cells->Replace(id, best);
            SetRoute(lines, l, best, index);
            line.stuck = 0;
            points = std::move(best);
            elbows = fewest;
        }
    }
}

int CrossingsBetween(const TPoints& a, const TPoints& b)
{
    int crossings = 0;
    for (size_t i = 0; i + 1 < a.size(); ++i)
        for (size_t j = 0; j + 1 < b.size(); ++j) {
            const CPosition &p = a[i], &q = a[i + 1], &r = b[j], &t = b[j + 1];
            const bool pv = p.GetX() == q.GetX(), rv = r.GetX() == t.GetX();
            if (pv == rv || p == q || r == t)
                continue;
            const CPosition& v0 = pv ? p : r;
            const CPosition& v1 = pv ? q : t;
            const CPosition& h0 = pv ? r : p;
            const CPosition& h1 = pv ? t : q;
            const double x = v0.GetX(), y = h0.GetY();
            if (x > std::min(h0.GetX(), h1.GetX()) && x < std::max(h0.GetX(), h1.GetX()) &&
                y > std::min(v0.GetY(), v1.GetY()) && y < std::max(v0.GetY(), v1.GetY()))
                ++crossings;
        }
    return crossings;
}


// What swapping the ends of two lines on one side would do: whether they cross and both stubs
// can move across (tried), the routes then and the crossings before and after, and the box of
// the stretches whose crossings were counted.
struct stEndSwap {
    bool tried = false;
    int before = 0, after = 0;
    TPoints movedA, movedB;
    double box[4] = {0, 0, 0, 0};
};

// Grows the box (left, top, right, bottom) by the points.
void Grow(double box[4], const CPosition& a, const CPosition& b)
{
    box[0] = std::min({box[0], a.GetX(), b.GetX()});
    box[1] = std::min({box[1], a.GetY(), b.GetY()});
    box[2] = std::max({box[2], a.GetX(), b.GetX()});
    box[3] = std::max({box[3], a.GetY(), b.GetY()});
}

// Grows the box by the segments of the route that the other route does not hold: the stretches
// a count of the crossings that differ reads.
void AddDiffering(const TPoints& points, const TPoints& other, double box[4])
{
    for (size_t k = 0; k + 1 < points.size(); ++k)
        if (!CCrossingCells::Holds(other, points[k], points[k + 1]))
            Grow(box, points[k], points[k + 1]);
}

// The swap of the ends of lines a (end ea) and b (end eb), which meet one side, as the routes
// and the cells lie; reads them only.
void TryEndSwap(const stLine& a, int ea, int idA, const stLine& b, int eb, int idB,
                const CCrossingCells& cells, stEndSwap& out)
{
    out.tried = false;
    if (CrossingsBetween(a.points, b.points) == 0)
        return;
    auto endOf = [](const stLine& line, int end) -> const CPosition& {
        return end == 0 ? line.points.front() : line.points.back();
    };
    const int32_t side = a.sides[ea];
    const double delta = Along(endOf(b, eb), side) - Along(endOf(a, ea), side);
    if (delta == 0)
        return;
    const size_t ka = ea == 0 ? 0 : a.points.size() - 2;
    const size_t kb = eb == 0 ? 0 : b.points.size() - 2;
    out.movedA = a.points;
    out.movedB = b.points;
    if (!Shifted(a, ka, delta, false, out.movedA) || !Shifted(b, kb, -delta, false, out.movedB))
        return;
    COrthogonalRouter::KeepElbowsIn(out.movedA);
    COrthogonalRouter::KeepElbowsIn(out.movedB);
    // Each line's crossings with the others but the pair's two, on the stretches the swap
    // changes: the others cross both routes alike.
    out.before = cells.Crossings(idA, a.points, out.movedA, idB) +
                 cells.Crossings(idB, b.points, out.movedB, idA) +
                 CrossingsBetween(a.points, b.points);
    out.after = cells.Crossings(idA, out.movedA, a.points, idB) +
                cells.Crossings(idB, out.movedB, b.points, idA) +
                CrossingsBetween(out.movedA, out.movedB);
    const double inf = std::numeric_limits<double>::infinity();
    out.box[0] = out.box[1] = inf;
    out.box[2] = out.box[3] = -inf;
    AddDiffering(a.points, out.movedA, out.box);
    AddDiffering(out.movedA, a.points, out.box);
    AddDiffering(b.points, out.movedB, out.box);
    AddDiffering(out.movedB, b.points, out.box);
    out.tried = true;
}

// The places the swaps of a pass changed, in coarse cells: a swap tried before them still
// counts as it did where none of the stretches it counted lies near one.
class CChangedCells
{
public:
    explicit CChangedCells(const std::vector<stLine>& lines)
    {
        double box[4] = {std::numeric_limits<double>::max(), std::numeric_limits<double>::max(),
                         std::numeric_limits<double>::lowest(),
                         std::numeric_limits<double>::lowest()};
        for (const stLine& line : lines)
            for (const CPosition& p : line.points)
                Grow(box, p, p);
        if (box[0] <= box[2]) {
            m_x0 = box[0];
            m_y0 = box[1];
            m_cols = std::min<int64_t>(static_cast<int64_t>((box[2] - box[0]) / kCell) + 1, 4096);
            m_rows = std::min<int64_t>(static_cast<int64_t>((box[3] - box[1]) / kCell) + 1, 4096);
        }
        m_changed.assign(static_cast<size_t>(m_cols * m_rows), 0);
    }
    void Clear()
    {
        for (size_t cell : m_marked)
            m_changed[cell] = 0;
        m_marked.clear();
    }
    // Marks the cells of the segments of the route the other does not hold.
    void Mark(const TPoints& points, const TPoints& other)
    {
        for (size_t k = 0; k + 1 < points.size(); ++k) {
            if (CCrossingCells::Holds(other, points[k], points[k + 1]))
                continue;
            const double inf = std::numeric_limits<double>::infinity();
            double box[4] = {inf, inf, -inf, -inf};
            Grow(box, points[k], points[k + 1]);
            ForCells(box, [&](size_t cell) {
                if (!m_changed[cell]) {
                    m_changed[cell] = 1;
                    m_marked.push_back(cell);
                }
                return false;
            });
        }
    }
    bool Any(const double box[4])
    {
        return ForCells(box, [&](size_t cell) { return m_changed[cell] != 0; });
    }

private:
    // A swap changes a few stretches beside one side: most tries lie cells away from them.
    static constexpr double kCell = 256.0;
    int64_t Col(double x) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((x - m_x0) / kCell)), 0,
                                   m_cols - 1);
    }
    int64_t Row(double y) const
    {
        return std::clamp<int64_t>(static_cast<int64_t>(std::floor((y - m_y0) / kCell)), 0,
                                   m_rows - 1);
    }
    template <class F> bool ForCells(const double box[4], F f)
    {
        for (int64_t r = Row(box[1]); r <= Row(box[3]); ++r)
            for (int64_t c = Col(box[0]); c <= Col(box[2]); ++c)
                if (f(static_cast<size_t>(r * m_cols + c)))
                    return true;
        return false;
    }

    double m_x0 = 0, m_y0 = 0;
    int64_t m_cols = 1, m_rows = 1;
    std::vector<uint8_t> m_changed;
    std::vector<size_t> m_marked;
};

// Two lines that meet one side of a box cross just outside it where their ends lie in the
// wrong order for where the lines go. Their ends change places, each stub moved across onto the
// other's point (so the side keeps the points it had, at their spacing), where the two then
// cross fewer lines and stay clean. The swaps of a pass are tried side by side on the routes as
// the pass found them, then taken in order; a try that a swap before it may have changed, one
// of its lines or a stretch it counted, is made again then.
void OrderEnds(std::vector<stLine>& lines, const COrthogonalRouter& router, CTrackIndex& index,
               CCrossingCellsCache* cache, CPlanWorkers* workers)
{
    struct stSideEnd {
        size_t line;
        int end;
    };
    // The ends on each side of a box, the sides in the order the lines first meet them.
    using TSide = std::tuple<double, double, double, double, int32_t>;
    std::map<TSide, size_t> sideOf;
    std::vector<std::vector<stSideEnd>> sides;
    for (size_t l = 0; l < lines.size(); ++l) {
        const stLine& line = lines[l];
        if (!line.movable || line.points.size() < 3)
            continue;
        for (int e = 0; e < 2; ++e) {
            const CRectangle& box = line.boxes[e];
            const TSide key{box.GetLeft(), box.GetTop(), box.GetRight(), box.GetBottom(),
                            line.sides[e]};
            auto [it, added] = sideOf.emplace(key, sides.size());
            if (added)
                sides.emplace_back();
            sides[it->second].push_back({l, e});
        }
    }
    // Every pair of ends on one side, in the order they are taken.
    std::vector<std::pair<stSideEnd, stSideEnd>> pairs;
    for (const std::vector<stSideEnd>& ends : sides)
        for (size_t i = 0; i < ends.size(); ++i)
            for (size_t j = i + 1; j < ends.size(); ++j)
                pairs.emplace_back(ends[i], ends[j]);
    if (pairs.empty())
        return;
    std::optional<CCrossingCells> own;
    CCrossingCells& cells = cache ? cache->For(lines) : own.emplace(lines);
    // The pairs are tried a part at a time, side by side on the routes as the part begins: a box
    // that many lines meet on one side has a pair for every two of them. A swap sends the tries
    // after it on its lines or near what it moved back to be made one by one: a short part
    // leaves fewer of them stale.
    constexpr size_t kPart = 128;
    std::vector<stEndSwap> tries(std::min(pairs.size(), kPart));
    std::vector<char> swappedLine(lines.size(), 0);
    std::vector<size_t> swappedLines;
    CChangedCells changed(lines);
    stEndSwap again;
    for (int pass = 0; pass < kRoutingRules.orderPasses; ++pass) {
        bool swapped = false;
        for (size_t part = 0; part < pairs.size(); part += kPart) {
            const size_t count = std::min(kPart, pairs.size() - part);
            RunInParts(workers, count, [&](size_t first, size_t end) {
                for (size_t t = first; t < end; ++t) {
                    const auto& [ea, eb] = pairs[part + t];
                    TryEndSwap(lines[ea.line], ea.end, static_cast<int>(ea.line), lines[eb.line],
                               eb.end, static_cast<int>(eb.line), cells, tries[t]);
                }
            });
            for (size_t l : swappedLines)
                swappedLine[l] = 0;
            swappedLines.clear();
            changed.Clear();
            for (size_t t = 0; t < count; ++t) {
                const size_t p = part + t;
                const auto& [ea, eb] = pairs[p];
                stLine& a = lines[ea.line];
                stLine& b = lines[eb.line];
                const int idA = static_cast<int>(ea.line);
                const int idB = static_cast<int>(eb.line);
                stEndSwap* found = &tries[t];
                if (swappedLine[ea.line] || swappedLine[eb.line] ||
                    (found->tried && changed.Any(found->box))) {
                    TryEndSwap(a, ea.end, idA, b, eb.end, idB, cells, again);
                    found = &again;
                }
                if (!found->tried || found->after >= found->before)
                    continue;
                TPoints& movedA = found->movedA;
                TPoints& movedB = found->movedB;
                // Each is checked without the other's old route, the second against the first's
                // new one.
                index.Remove(idA);
                index.Remove(idB);
                bool take = CleanInstead(a, idA, movedA, router, index);
                if (take) {
                    index.Insert(idA, movedA);
                    take = CleanInstead(b, idB, movedB, router, index);
                    index.Remove(idA);
                }
                if (take) {
                    cells.Replace(idA, movedA);
                    cells.Replace(idB, movedB);
                    changed.Mark(a.points, movedA);
                    changed.Mark(movedA, a.points);
                    changed.Mark(b.points, movedB);
                    changed.Mark(movedB, b.points);
                    for (size_t l : {ea.line, eb.line}) {
                        if (!swappedLine[l])
                            swappedLines.push_back(l);
                        swappedLine[l] = 1;
                    }
                    a.points = std::move(movedA);
                    b.points = std::move(movedB);
                    a.stuck = b.stuck = 0;
                    swapped = true;
                }
                index.Insert(idA, a.points);
                index.Insert(idB, b.points);
            }
        }
        if (!swapped)
            break;
    }
}

// Besides the ends EndOptions offers, free points towards both corners and at the middle of
// each side: where a line's nearest point makes it cross others, one further along may not.
void MoreEndOptions(const stLine& line, const COccupancy& occupancy,
                    std::vector<COrthogonalRouter::stEnd> options[2])
{
    for (int e = 0; e < 2; ++e) {
        const CRectangle& box = line.boxes[e];
        for (int32_t side : {0, 90, 180, 270}) {
            const auto [lo, hi] = SideSpan(box, side);
            for (double wanted : {lo, (lo + hi) / 2, hi}) {
                double along = 0;
                if (!occupancy.Choose(line.owners[e], box, side, wanted, kRoutingRules.spacing, along))
                    continue;
                const COrthogonalRouter::stEnd end{PointOnSide(box, side, along), side};
                bool known = false;
                for (const auto& o : options[e])
                    known = known || SameEnd(o, end);
                if (!known)
                    options[e].push_back(end);
            }
        }
    }
}

// What FewerCrossingShapes found for a line: the shape it takes (none for its route as it is),
// and the boxes round its route and each shape it weighed, out of which another line's route
// changes nothing of what it found.
struct stShapeChoice {
    stLine best;
    std::vector<CRectangle> weighed;
};

// The two-elbow shape between free points on any sides of the line's boxes that crosses fewer
// lines than its route, where one is clean; the occupancy holds every end but the line's own.
stShapeChoice FewestCrossingShape(const stLine& line, int id, const COccupancy& occupancy,
                                  const COrthogonalRouter& router, const CTrackIndex& index,
                                  const CCrossingCells& cells)
{
    stShapeChoice choice;
    const TPoints none;
    choice.weighed.push_back(Bounds(line.points, 0, line.points.size() - 1));
    int fewest = cells.Crossings(id, line.points, none);
    int elbows = Elbows(line.points);
    if (fewest == 0 && elbows <= 2)
        return choice;
    std::vector<COrthogonalRouter::stEnd> options[2];
    EndOptions(line, occupancy, options);
    MoreEndOptions(line, occupancy, options);
    const CPosition centreOffset =
        line.relation->GetCenter() ? line.relation->GetCenter()->GetOffset() : CPosition::Zero;
    for (const auto& a : options[0]) {
        for (const auto& b : options[1]) {
            stLine candidate;
            candidate.points = PlainShape(a.point, a.side, b.point, b.side, centreOffset,
                                          line.relation->GetMargin());
            if (candidate.points.empty() || !router.IsPathClean(candidate.points, kRoutingRules.passClearance))
                continue;
            choice.weighed.push_back(Bounds(candidate.points, 0, candidate.points.size() - 1));
            // As few crossings as the route has, with fewer elbows, is taken too.
            const int crossings = cells.Crossings(id, candidate.points, none);
            const int bends = Elbows(candidate.points);
            if (crossings > fewest || (crossings == fewest && bends >= elbows))
                continue;
            // The clean test reads the old route and the new sides.
            stLine probe = line;
            probe.sides[0] = a.side;
            probe.sides[1] = b.side;
            if (!CleanInstead(probe, id, candidate.points, router, index))
                continue;
            fewest = crossings;
            elbows = bends;
            candidate.sides[0] = a.side;
            candidate.sides[1] = b.side;
            choice.best = std::move(candidate);
        }
    }
    return choice;
}

// Whether the two lines join a box in common.
bool SharesBox(const stLine& line, const stLine& other)
{
    for (const CObjectRectangle* box : line.owners)
        if (box == other.owners[0] || box == other.owners[1])
            return true;
    return false;
}

// Whether a route that changed from one to the other may change what FewestCrossingShape finds
// for a line whose shapes it weighed in the boxes given: a segment of either that comes within
// the track gap of one.
bool ChangeReaches(const TPoints& before, const TPoints& after,
                   const std::vector<CRectangle>& weighed)
{
    const double reach = kRoutingRules.trackGap + 1;
    for (const TPoints* points : {&before, &after})
        for (size_t k = 0; k + 1 < points->size(); ++k) {
            CRectangle near;
            near.Set((*points)[k], (*points)[k + 1], reach);
            for (const CRectangle& box : weighed)
                if (near.Intersects(box))
                    return true;
        }
    return false;
}

// Where along its side end e of the line lies.
double EndAlong(const stLine& line, int e)
{
    return Along(e == 0 ? line.points.front() : line.points.back(), line.sides[e]);
}

// The lines that cross others take, where one is clean, the two-elbow shape between free
// points on any sides of their boxes that crosses fewest lines: the search and the moves apart
// weigh length and crowding, not what a route crosses. With workers, the lines of a batch are
// weighed side by side on the routes as the batch found them; a line that an earlier line of
// the batch may have changed things for (a box of its own, a route that came near) is weighed
// again when its turn comes, so that the shapes are those of one line after the other.
void FewerCrossingShapes(std::vector<stLine>& lines, const COrthogonalRouter& router,
                         CTrackIndex& index, CCrossingCells& cells, CPlanWorkers* workers)
{
    COccupancy occupancy;
    for (const stLine& line : lines)
        for (int e = 0; e < 2; ++e)
            occupancy.Take(line.owners[e], line.sides[e], EndAlong(line, e));
    auto weighs = [](const stLine& line) {
        return line.movable && line.owners[0] != line.owners[1];
    };
    auto alone = [&](size_t l) {
        stLine& line = lines[l];
        for (int e = 0; e < 2; ++e)
            occupancy.Release(line.owners[e], line.sides[e], EndAlong(line, e));
        stShapeChoice choice =
            FewestCrossingShape(line, static_cast<int>(l), occupancy, router, index, cells);
        for (int e = 0; e < 2; ++e)
            occupancy.Take(line.owners[e], line.sides[e], EndAlong(line, e));
        return choice;
    };
    // A choice found side by side is weighed again on the plan's thread where a line before it
    // in its batch changed near it, so the shapes are those of one line after another whatever
    // the batch: a short batch leaves fewer to weigh again.
    constexpr size_t kShapeBatch = 16;
    const bool sideBySide = workers && workers->Count() > 1;
    const size_t batch = sideBySide ? kShapeBatch : 1;
    std::vector<stShapeChoice> choices;
    struct stChange {
        size_t line;
        TPoints before;
    };
    std::vector<stChange> changes;
    for (size_t first = 0; first < lines.size(); first += batch) {
        const size_t count = std::min(batch, lines.size() - first);
        choices.assign(count, {});
        if (count > 1) {
            index.Shared();
            workers->Run(count, [&](size_t b, unsigned) {
                const size_t l = first + b;
                const stLine& line = lines[l];
                if (!weighs(line))
                    return;
                // Its own boxes' ends but its own: all that choosing its ends reads.
                COccupancy own = occupancy.Of(line.owners[0], line.owners[1]);
                for (int e = 0; e < 2; ++e)
                    own.Release(line.owners[e], line.sides[e], EndAlong(line, e));
                choices[b] =
                    FewestCrossingShape(line, static_cast<int>(l), own, router, index, cells);
            });
            index.Exclusive();
        }
        changes.clear();
        for (size_t b = 0; b < count; ++b) {
            const size_t l = first + b;
            stLine& line = lines[l];
            if (!weighs(line))
                continue;
            bool again = count == 1;
            for (const stChange& change : changes) {
                const stLine& other = lines[change.line];
                again = again || SharesBox(line, other) ||
                        ChangeReaches(change.before, other.points, choices[b].weighed);
            }
            stShapeChoice choice = again ? alone(l) : std::move(choices[b]);
            if (choice.best.points.empty())
                continue;
            const int id = static_cast<int>(l);
            for (int e = 0; e < 2; ++e)
                occupancy.Release(line.owners[e], line.sides[e], EndAlong(line, e));
            changes.push_back({l, line.points});
            cells.Replace(id, choice.best.points);
            index.Remove(id);
            line.points = std::move(choice.best.points);
            line.sides[0] = choice.best.sides[0];
            line.sides[1] = choice.best.sides[1];
            line.stuck = 0;
            index.Insert(id, line.points);
            for (int e = 0; e < 2; ++e)
                occupancy.Take(line.owners[e], line.sides[e], EndAlong(line, e));
        }
    }
}

// The search weighs each line it crosses as length, the lines counted on the channels nearest
// to them: the first searches and the moves apart weigh length and crowding alone.
void FewerCrossingRoutes(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                         CRouteSearchers& searchers, CCrossingCells& cells)
{
    router.ClearOccupancy();
    std::vector<const TPoints*> routes;
    for (const stLine& line : lines)
        routes.push_back(&line.points);
    OccupyAll(router, routes, true, &searchers.Workers());
    const TPoints none;
    // The shortest lines first: their searches are short, and a way round is likeliest near.
    std::vector<std::pair<double, size_t>> order;
    for (size_t l = 0; l < lines.size(); ++l)
        if (lines[l].movable)
            order.emplace_back(Length(lines[l].points), l);
    std::sort(order.begin(), order.end());
    const size_t batch = CRouteSearchers::BatchSize(lines.size());
    std::vector<size_t> which;
    std::vector<int> before;
    std::vector<stSearched> searched;
    uint64_t budget = kRoutingRules.crossingBudget;
    for (size_t next = 0; next < order.size() && budget > 0;) {
        which.clear();
        before.clear();
        for (; next < order.size() && which.size() < batch; ++next) {
            const size_t l = order[next].second;
            const int count = cells.Crossings(static_cast<int>(l), lines[l].points, none);
            if (count > 0) {
                which.push_back(l);
                before.push_back(count);
            }
        }
        // A line's own route does not stand in its way.
        for (size_t l : which)
            router.Occupy(lines[l].points, -1, true);
        searched.assign(which.size(), {});
        searchers.Run(which.size(), [&](size_t b, COrthogonalRouter::CWorkspace& workspace) {
            const stLine& line = lines[which[b]];
            searched[b].found = router.RouteAcross(
                {{line.points.front(), line.sides[0]}}, {{line.points.back(), line.sides[1]}},
                searched[b].route, kRoutingRules.crossingReach, kRoutingRules.crossingSteps, kRoutingRules.crossingLength, &workspace);
            searched[b].steps = router.LastSteps(&workspace);
        });
        for (size_t b = 0; b < which.size(); ++b) {
            budget -= std::min<uint64_t>(budget, searched[b].steps);
            const size_t l = which[b];
            const int id = static_cast<int>(l);
            stLine& line = lines[l];
            TPoints& route = searched[b].route.points;
            if (searched[b].found) {
                CutLoops(route);
                const double longest =
                    Length(line.points) * kRoutingRules.longer + 2 * COrthogonalRouter::kChannel;
                const int elbows = Elbows(line.points) + kRoutingRules.moreElbows;
                TakeRoute(
                    lines, l, route, router, index,
                    [&](const TPoints& r) {
                        return cells.Crossings(id, r, none) < before[b] && Length(r) <= longest &&
                               Elbows(r) <= elbows;
                    },
                    &cells);
                // The moves apart left their cells so, also where the line took its old route
                // back.
                cells.Replace(id, line.points);
            }
            router.Occupy(line.points, 1, true);
        }
    }
}

// A line left on another's track takes another gap: routed again with its own channels made
// dear, then moved apart once more. The budget bounds the searches, so that the work grows with
// the lines. Crowded holds the lines with a segment on another's track or along a frame, and
// follows the changes: only they and the lines near a changed route are looked at.
void RerouteCrowded(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                    stRerouteBudget& budget, std::vector<size_t>& crowded, CRouteSearchers& searchers,
                    const std::vector<uint64_t>& since, CCrossingCellsCache& cache)
{
    size_t& searches = budget.searches;
    uint64_t& steps = budget.steps;
    for (int pass = 0; pass < kRoutingRules.reroutePasses && searches > 0 && steps > 0; ++pass) {
        std::vector<size_t> again = GatheredSideBySide<size_t>(
            index, &searchers.Workers(), crowded.size(),
            [&](size_t first, size_t end, std::vector<size_t>& out) {
                for (size_t c = first; c < end; ++c) {
                    const size_t l = crowded[c];
                    const stLine& line = lines[l];
                    // Its ends and channels are where they were when no way was found: a
                    // search again only floods the same window.
                    if (line.unroutable != 0 && line.unroutable == HashOf(line.points))
                        continue;
                    if (OnSharedTrack(line, static_cast<int>(l), index))
                        out.push_back(l);
                }
            });
        if (again.empty())
            break;
        if (again.size() > searches)
            again.resize(searches);
        searches -= again.size();
        std::vector<size_t> rerouted;
        const size_t batch = searchers.BatchSize(lines.size());
        std::vector<stSearched> searched;
        std::vector<size_t> order;
        for (size_t first = 0; first < again.size() && steps > 0; first += batch) {
            const size_t count = std::min(batch, again.size() - first);
            // The counts change as one line after another's would, in bands side by side: no
            // search reads them in between.
            std::vector<const TPoints*> counted;
            std::vector<int> times;
            for (size_t b = 0; b < count; ++b) {
                counted.push_back(&lines[again[first + b]].points);
                times.push_back(kRoutingRules.ownDear);
            }
            OccupyAll(router, counted, false, &searchers.Workers(), &times);
            uint32_t limit = static_cast<uint32_t>(std::min<uint64_t>(steps, UINT32_MAX));
            if (budget.stepsEach > 0)
                limit = std::min(limit, budget.stepsEach);
            searched.assign(count, {});
            LongestFirst(
                count, [&](size_t b) { return Reach(lines[again[first + b]].points); }, order);
            searchers.Run(count, [&](size_t i, COrthogonalRouter::CWorkspace& workspace) {
                const size_t b = order[i];
                const stLine& line = lines[again[first + b]];
                stSearched& result = searched[b];
                result.found = router.Route({{line.points.front(), line.sides[0]}},
                                            {{line.points.back(), line.sides[1]}}, result.route,
                                            kRoutingRules.rerouteReach, limit, &workspace);
                result.steps = router.LastSteps(&workspace);
            });
            counted.clear();
            times.clear();
            std::vector<TPoints> left(count);
            for (size_t b = 0; b < count; ++b) {
                const size_t l = again[first + b];
                stLine& line = lines[l];
                COrthogonalRouter::stRoute& route = searched[b].route;
                const bool found = searched[b].found;
                steps -= std::min<uint64_t>(steps, searched[b].steps);
                // A route that meets itself goes on from where it first does; where that leaves
                // a stub too short, it is refused.
                if (found)
                    CutLoops(route.points);
                if (found && HasStubs(route.points, line.sides[0], line.sides[1])) {
                    // The line gives back what it held on the route it leaves, its count and the
                    // dearness of its search: left there, they kept the searches after it away
                    // from room no line held, into detours with more elbows and gaps widened for
                    // nothing. A line that stays keeps its channels dear to the others.
                    left[b] = std::move(line.points);
                    line.points = route.points;
                    index.Remove(static_cast<int>(l));
                    index.Insert(static_cast<int>(l), line.points);
                    counted.insert(counted.end(), {&left[b], &line.points});
                    times.insert(times.end(), {-(kRoutingRules.ownDear + 1), 1});
                    rerouted.push_back(l);
                } else {
                    line.unroutable = HashOf(line.points);
                }
            }
            OccupyAll(router, counted, false, &searchers.Workers(), &times);
        }
        WithNeighbours(lines, rerouted, index, crowded, &searchers.Workers());
        crowded = SeparateCrowded(lines, router, index, std::move(crowded), cache,
                                  &searchers.Workers());
    }
    // The lines the round left as they were were straightened before; the last round's
    // straightening looks at them all again.
    std::vector<char> differs(lines.size(), 0);
    RunInParts(&searchers.Workers(), lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l)
            differs[l] = since.empty() || since[l] != HashOf(lines[l].points);
    });
    std::vector<size_t> changed;
    for (size_t l = 0; l < lines.size(); ++l)
        if (differs[l])
            changed.push_back(l);
    Straighten(lines, router, index, false, &searchers.Workers(), &changed, &cache);
}


bool NearSharedBox(const stLine& line, const stLine& other, const CPosition& a, const CPosition& b)
{
    for (int e = 0; e < 2; ++e) {
        if (line.owners[e] != other.owners[0] && line.owners[e] != other.owners[1])
            continue;
        // A segment that runs on past the round shares the track out there.
        const CRectangle& box = line.boxes[e];
        if (std::min(a.GetX(), b.GetX()) >= box.GetLeft() - kRoutingRules.meetingRound &&
            std::max(a.GetX(), b.GetX()) <= box.GetRight() + kRoutingRules.meetingRound &&
            std::min(a.GetY(), b.GetY()) >= box.GetTop() - kRoutingRules.meetingRound &&
            std::max(a.GetY(), b.GetY()) <= box.GetBottom() + kRoutingRules.meetingRound)
            return true;
    }
    return false;
}

// The gaps that hold more lines than tracks: where an inner segment of a line still runs
// closer than the track gap beside another line, the gap it runs in grows by the tracks it
// lacks. A cut runs across the whole diagram, so a gap lacks as many tracks as the most of its
// crowded segments lying side by side at one place along it need, not all of them together:
// two segments on one track need one track more. The cut lies at the gap's middle crowded
// segment, or below it where what crowds it lies lower: a cut at a segment's own coordinate
// moves nothing on it or below it, so a segment beside a stub below it never parted.
// The stubs at the ends are left out: they part as they leave their side. Only the crowded
// lines can have such segments.
std::vector<stGapNeed> GapNeeds(const std::vector<stLine>& lines,
                                const std::vector<size_t>& crowded, CTrackIndex& index,
                                CPlanWorkers* workers)
{
    struct stCrowded {
        double at, from, to;
        stGrown segment;
        // The lower of its own coordinate and that of what crowds it.
        double below;
        bool operator<(const stCrowded& o) const
        {
            return std::tie(at, from, to, segment.line, segment.segment) <
                   std::tie(o.at, o.from, o.to, o.segment.line, o.segment.segment);
        }
    };
    // Each cut with its axis: vertical segments' x (0), horizontal ones' y (1).
    using TCut = std::pair<int, stCrowded>;
    const std::vector<TCut> found = GatheredSideBySide<TCut>(
        index, workers, crowded.size(), [&](size_t first, size_t end, std::vector<TCut>& out) {
            for (size_t c = first; c < end; ++c) {
                const size_t l = crowded[c];
                const stLine& line = lines[l];
                if (!line.movable)
                    continue;
                for (size_t k = 1; k + 2 < line.points.size(); ++k) {
                    const CPosition& a = line.points[k];
                    const CPosition& b = line.points[k + 1];
                    const auto by =
                        index.BlockingSegment(static_cast<int>(l), a, b, kRoutingRules.trackGap);
                    if (by.line < 0 ||
                        NearSharedBox(line, lines[static_cast<size_t>(by.line)], a, b))
                        continue;
                    // The cut lies below both, so that it parts them also where the other is a
                    // stub.
                    const CPosition& o = lines[static_cast<size_t>(by.line)].points[by.segment];
                    const bool vertical = a.GetX() == b.GetX();
                    if (!vertical && a.GetY() != b.GetY())
                        continue;
                    auto across = [vertical](const CPosition& p) {
                        return vertical ? p.GetX() : p.GetY();
                    };
                    auto along = [vertical](const CPosition& p) {
                        return vertical ? p.GetY() : p.GetX();
                    };
                    out.push_back({vertical ? 0 : 1,
                                   {across(a),
                                    std::min(along(a), along(b)),
                                    std::max(along(a), along(b)),
                                    {l, k},
                                    std::min(across(a), across(o))}});
                }
            }
        });
    std::vector<stCrowded> cuts[2];
    for (const TCut& cut : found)
        cuts[cut.first].push_back(cut.second);
    std::vector<stGapNeed> needs;
    std::vector<std::pair<double, int>> ends;
    for (int axis = 0; axis < 2; ++axis) {
        std::sort(cuts[axis].begin(), cuts[axis].end());
        // The segments of one gap lie within a channel's width of each other.
        for (size_t i = 0; i < cuts[axis].size();) {
            size_t j = i;
            while (j + 1 < cuts[axis].size() &&
                   cuts[axis][j + 1].at - cuts[axis][j].at < COrthogonalRouter::kChannel)
                ++j;
            // The most segments of the gap beside each other at one place along it; an end
            // sorts before a start there, so that segments that only touch are not side by side.
            ends.clear();
            for (size_t c = i; c <= j; ++c) {
                ends.emplace_back(cuts[axis][c].from - kRoutingRules.trackGap, 1);
                ends.emplace_back(cuts[axis][c].to + kRoutingRules.trackGap, -1);
            }
            std::sort(ends.begin(), ends.end(), [](const auto& p, const auto& q) {
                return p.first != q.first ? p.first < q.first : p.second < q.second;
            });
            int depth = 0, most = 0;
            for (const auto& e : ends)
                most = std::max(most, depth += e.second);
            // A round gives room to about half of the segments beside each other: the moves apart
            // that follow part many of the others in the room their neighbours left, so that
            // asking for all of them at once widens more than the lines need.
            stGapNeed need;
            const stCrowded& middle = cuts[axis][(i + j) / 2];
            need.widening = {axis == 0, std::min(middle.at, middle.below),
                             kRoutingRules.trackGap * static_cast<double>((std::max(most, 2) + 1) / 2)};
            for (size_t c = i; c <= j; ++c)
                need.segments.push_back(cuts[axis][c].segment);
            needs.push_back(std::move(need));
            i = j + 1;
        }
    }
    return needs;
}

std::vector<stGapWidening> GapsToWiden(const std::vector<stLine>& lines,
                                       const std::vector<size_t>& crowded, CTrackIndex& index)
{
    std::vector<stGapWidening> widenings;
    for (const stGapNeed& need : GapNeeds(lines, crowded, index))
        widenings.push_back(need.widening);
    return widenings;
}

CHighestOverlapping::CHighestOverlapping(const std::vector<std::pair<double, double>>& stretches)
{
    std::vector<double> ends;
    ends.reserve(2 * stretches.size());
    for (const auto& [from, to] : stretches) {
        ends.push_back(from);
        ends.push_back(to);
    }
    std::sort(ends.begin(), ends.end());
    ends.erase(std::unique(ends.begin(), ends.end()), ends.end());
    auto place = [&ends](double v) {
        return 2 *
               static_cast<size_t>(std::lower_bound(ends.begin(), ends.end(), v) - ends.begin());
    };
    m_places.reserve(stretches.size());
    for (const auto& [from, to] : stretches)
        m_places.emplace_back(place(from), place(to));
    m_size = std::max<size_t>(1, 2 * ends.size() - (ends.empty() ? 0 : 1));
    m_whole.assign(4 * m_size, 0);
    m_any.assign(4 * m_size, 0);
}

void CHighestOverlapping::Place(size_t i, int number)
{
    // A placed stretch holds its ends and the room between.
    Raise(1, 0, m_size - 1, m_places[i].first, m_places[i].second, number);
}

int CHighestOverlapping::Highest(size_t i) const
{
    // Another overlaps this one where it holds a place strictly inside it: the rooms next to its
    // ends and what lies between.
    return Highest(1, 0, m_size - 1, m_places[i].first + 1, m_places[i].second - 1);
}

void CHighestOverlapping::Raise(size_t node, size_t lo, size_t hi, size_t from, size_t to,
                                int number)
{
    if (to < lo || hi < from)
        return;
    m_any[node] = std::max(m_any[node], number);
    if (from <= lo && hi <= to) {
        m_whole[node] = std::max(m_whole[node], number);
        return;
    }
    const size_t middle = lo + (hi - lo) / 2;
    Raise(2 * node, lo, middle, from, to, number);
    Raise(2 * node + 1, middle + 1, hi, from, to, number);
}

int CHighestOverlapping::Highest(size_t node, size_t lo, size_t hi, size_t from, size_t to) const
{
    if (to < lo || hi < from)
        return 0;
    if (from <= lo && hi <= to)
        return m_any[node];
    const size_t middle = lo + (hi - lo) / 2;
    return std::max({m_whole[node], Highest(2 * node, lo, middle, from, to),
                     Highest(2 * node + 1, middle + 1, hi, from, to)});
}

CSideBySideOrder::CSideBySideOrder(size_t longestRun)
    : m_longestRun(std::max<size_t>(longestRun, 2))
{
}

size_t CSideBySideOrder::Place(double from, double to, const double ends[2], const bool low[2])
{
    // Passing one placed segment, so that it lies on the low side, changes the crossings by
    // those the two lines make with it on the low side less those with it on the high side:
    // where a neighbour of one leaves it within the other's span, by one, up or down as the
    // neighbour leaves towards the other or away. The first place where the changes summed
    // from the low side are least is the first where the crossings are fewest.
    const double own[2] = {low[0] ? 1.0 : -1.0, low[1] ? 1.0 : -1.0};
    const double reachLo = std::min({from, ends[0], ends[1]});
    const double reachHi = std::max({to, ends[0], ends[1]});
    int sum = 0, least = 0;
    size_t place = 0, before = 0, runOf = 0, inRun = 0;
    for (size_t r = 0; r < m_runs.size(); ++r) {
        const stRun& run = m_runs[r];
        const size_t n = run.from.size();
        // A place changes the crossings only where the two stretches overlap: a run that lies
        // wholly beside the segment along the gap changes none. A long gap's segments mostly
        // lie so, and looking at each made its spreading cost their square.
        if (run.hi <= reachLo || run.lo >= reachHi) {
            before += n;
            continue;
        }
        m_changes.resize(n);
        // First each place's change, two at a time and without a branch: as plain code the
        // compiler branches on each comparison, which goes either way as often. Then their sums
        // in order.
        const double *f = run.from.data(), *t = run.to.data();
        const double *e0 = run.ends[0].data(), *e1 = run.ends[1].data();
        const double *s0 = run.signs[0].data(), *s1 = run.signs[1].data();
        double* changes = m_changes.data();
        size_t q = 0;
#if defined(__SSE2__)
        const __m128d spanLo = _mm_set1_pd(from), spanHi = _mm_set1_pd(to);
        const __m128d end0 = _mm_set1_pd(ends[0]), end1 = _mm_set1_pd(ends[1]);
        const __m128d own0 = _mm_set1_pd(own[0]), own1 = _mm_set1_pd(own[1]);
        // A comparison gives all ones or none: a sign, or zero, taken by its bits.
        const auto where = [](__m128d v, __m128d lo, __m128d hi, __m128d value) {
            return _mm_and_pd(_mm_and_pd(_mm_cmpgt_pd(v, lo), _mm_cmplt_pd(v, hi)), value);
        };
        for (; q + 2 <= n; q += 2) {
            const __m128d lo = _mm_loadu_pd(f + q), hi = _mm_loadu_pd(t + q);
            const __m128d change = _mm_add_pd(
                _mm_add_pd(where(_mm_loadu_pd(e0 + q), spanLo, spanHi, _mm_loadu_pd(s0 + q)),
                           where(_mm_loadu_pd(e1 + q), spanLo, spanHi, _mm_loadu_pd(s1 + q))),
                _mm_add_pd(where(end0, lo, hi, own0), where(end1, lo, hi, own1)));
            _mm_storeu_pd(changes + q, change);
        }
#endif
        for (; q < n; ++q) {
            const auto within = [](double v, double lo, double hi) { return v > lo && v < hi; };
            changes[q] = (within(e0[q], from, to) ? s0[q] : 0.0) +
                         (within(e1[q], from, to) ? s1[q] : 0.0) +
                         (within(ends[0], f[q], t[q]) ? own[0] : 0.0) +
                         (within(ends[1], f[q], t[q]) ? own[1] : 0.0);
        }
        for (size_t i = 0; i < n; ++i) {
            sum += static_cast<int>(changes[i]);
            if (sum < least) {
                least = sum;
                place = before + i + 1;
                runOf = r;
                inRun = i + 1;
            }
        }
        before += n;
    }
    if (m_runs.empty())
        m_runs.emplace_back();
    // A place at a run's end goes into that run; a full run is split in two first.
    stRun* run = &m_runs[runOf];
    if (run->from.size() >= m_longestRun) {
        const size_t half = run->from.size() / 2;
        stRun upper;
        auto split = [half](auto& lower, auto& higher) {
            higher.assign(lower.begin() + static_cast<ptrdiff_t>(half), lower.end());
            lower.resize(half);
        };
        split(run->from, upper.from);
        split(run->to, upper.to);
        for (int e = 0; e < 2; ++e) {
            split(run->ends[e], upper.ends[e]);
            split(run->signs[e], upper.signs[e]);
        }
        split(run->numbers, upper.numbers);
        run->Fit();
        upper.Fit();
        m_runs.insert(m_runs.begin() + static_cast<ptrdiff_t>(runOf) + 1, std::move(upper));
        if (inRun > half) {
            ++runOf;
            inRun -= half;
        }
        run = &m_runs[runOf];
    }
    Insert(*run, inRun, from, to, ends, low);
    return place;
}

void CSideBySideOrder::Insert(stRun& run, size_t at, double from, double to, const double ends[2],
                              const bool low[2])
{
    const auto place = [at](auto& values) { return values.begin() + static_cast<ptrdiff_t>(at); };
    run.from.insert(place(run.from), from);
    run.to.insert(place(run.to), to);
    for (int e = 0; e < 2; ++e) {
        run.ends[e].insert(place(run.ends[e]), ends[e]);
        run.signs[e].insert(place(run.signs[e]), low[e] ? -1.0 : 1.0);
    }
    run.numbers.insert(place(run.numbers), m_size++);
    run.lo = std::min({run.lo, from, ends[0], ends[1]});
    run.hi = std::max({run.hi, to, ends[0], ends[1]});
}

void CSideBySideOrder::stRun::Fit()
{
    lo = std::numeric_limits<double>::infinity();
    hi = -lo;
    for (size_t q = 0; q < from.size(); ++q) {
        lo = std::min({lo, from[q], ends[0][q], ends[1][q]});
        hi = std::max({hi, to[q], ends[0][q], ends[1][q]});
    }
}

std::vector<size_t> CSideBySideOrder::Order() const
{
    std::vector<size_t> order;
    order.reserve(m_size);
    for (const stRun& run : m_runs)
        order.insert(order.end(), run.numbers.begin(), run.numbers.end());
    return order;
}

namespace
{

// A segment of a widened gap the spreading places: its coordinate and its stretch along the
// gap, where along the gap its two neighbours leave it and whether to the low side.
struct stSpreadMember {
    double at, from, to;
    double ends[2];
    bool low[2];
    stGrown segment;
    int track = -1;

    bool SameAs(const stSpreadMember& o) const
    {
        return at == o.at && from == o.from && to == o.to && ends[0] == o.ends[0] &&
               ends[1] == o.ends[1] && low[0] == o.low[0] && low[1] == o.low[1] &&
               segment.line == o.segment.line && segment.segment == o.segment.segment;
    }
};

// The gap's inner segments that run along it, by their coordinate and stretch, as the lines
// lie now.
void SpreadMembers(const std::vector<stLine>& lines, const stGapNeed& need,
                   std::vector<stSpreadMember>& members)
{
    const bool vertical = need.widening.vertical;
    members.clear();
    for (const stGrown& s : need.segments) {
        const stLine& line = lines[s.line];
        const TPoints& p = line.points;
        const size_t k = s.segment;
        if (!line.movable || k == 0 || k + 2 >= p.size())
            continue;
        if (vertical ? p[k].GetX() != p[k + 1].GetX() : p[k].GetY() != p[k + 1].GetY())
            continue;
        auto cross = [vertical](const CPosition& q) { return vertical ? q.GetX() : q.GetY(); };
        auto along = [vertical](const CPosition& q) { return vertical ? q.GetY() : q.GetX(); };
        stSpreadMember m;
        m.at = cross(p[k]);
        m.from = std::min(along(p[k]), along(p[k + 1]));
        m.to = std::max(along(p[k]), along(p[k + 1]));
        m.ends[0] = along(p[k]);
        m.low[0] = cross(p[k - 1]) < m.at;
        m.ends[1] = along(p[k + 1]);
        m.low[1] = cross(p[k + 2]) < m.at;
        m.segment = s;
        members.push_back(m);
    }
    std::sort(members.begin(), members.end(), [](const stSpreadMember& m, const stSpreadMember& n) {
        return std::tie(m.at, m.from, m.segment.line, m.segment.segment) <
               std::tie(n.at, n.from, n.segment.line, n.segment.segment);
    });
}

// The members in the order across the gap where each, in turn, crosses the fewest of those
// placed before it.
std::vector<size_t> SpreadOrder(const std::vector<stSpreadMember>& members)
{
    CSideBySideOrder sideBySide;
    for (const stSpreadMember& m : members)
        sideBySide.Place(m.from, m.to, m.ends, m.low);
    return sideBySide.Order();
}

} // namespace

std::vector<size_t> SpreadAcross(std::vector<stLine>& lines, const std::vector<stGapNeed>& needs,
                                 const COrthogonalRouter& router, CTrackIndex& index,
                                 CPlanWorkers* workers)
{
    const double gap = kRoutingRules.trackGap;
    std::vector<size_t> movedLines;
    using stMember = stSpreadMember;
    // Each gap's members and their order, found side by side on the lines as they lie first: a
    // gap whose members an earlier gap's moves left as they were takes its order as found.
    std::vector<std::vector<stMember>> foundMembers(needs.size());
    std::vector<std::vector<size_t>> foundOrders(needs.size());
    RunInParts(
        workers, needs.size(),
        [&](size_t first, size_t end) {
            for (size_t n = first; n < end; ++n) {
                SpreadMembers(lines, needs[n], foundMembers[n]);
                foundOrders[n] = SpreadOrder(foundMembers[n]);
            }
        },
        2);
    std::vector<stMember> members;
    TPoints moved;
    for (size_t n = 0; n < needs.size(); ++n) {
        const stGapNeed& need = needs[n];
        const bool vertical = need.widening.vertical;
        auto cross = [vertical](const CPosition& q) { return vertical ? q.GetX() : q.GetY(); };
        SpreadMembers(lines, need, members);
        const std::vector<stMember>& found = foundMembers[n];
        const bool asFound =
            members.size() == found.size() &&
            std::equal(members.begin(), members.end(), found.begin(),
                       [](const stMember& m, const stMember& f) { return m.SameAs(f); });
        const std::vector<size_t> byPlace =
            asFound ? std::move(foundOrders[n]) : SpreadOrder(members);
        std::vector<stMember> order;
        order.reserve(members.size());
        for (size_t i : byPlace)
            order.push_back(members[i]);
        members.swap(order);
        const int tracks = static_cast<int>(std::floor(need.widening.by / gap)) + 1;
        // The segments take their tracks one by one, each kept clear of the lines already
        // placed and of those outside the gap. The others are hidden meanwhile: taken out and
        // put back, each would be indexed anew in full, where a few of its segments move.
        std::vector<size_t> given;
        for (const stMember& m : members)
            given.push_back(m.segment.line);
        SortUnique(given);
        for (size_t l : given)
            index.Hide(static_cast<int>(l));
        std::vector<bool> placed(lines.size(), false);
        // Each member's line's last member: the line goes back into the index with that one.
        std::vector<size_t> lastOfLine(members.size());
        {
            std::unordered_map<size_t, size_t> last;
            for (size_t i = members.size(); i-- > 0;)
                lastOfLine[i] = last.emplace(members[i].segment.line, i).first->second;
        }
        // The segments beside each other: their stretches along the gap, a track gap longer at
        // each end, overlap.
        std::vector<std::pair<double, double>> stretches;
        stretches.reserve(members.size());
        for (const stMember& m : members)
            stretches.emplace_back(m.from - gap, m.to + gap);
        CHighestOverlapping taken(stretches);
        for (size_t i = 0; i < members.size(); ++i) {
            stMember& m = members[i];
            // Beyond every track taken by a segment beside it, so that the order holds.
            const int lowest = taken.Highest(i);
            stLine& line = lines[m.segment.line];
            const size_t k = m.segment.segment;
            const int id = static_cast<int>(m.segment.line);
            const bool stubs = HasStubs(line.points, line.sides[0], line.sides[1]);
            const size_t first = k - 1, last = std::min(k + 2, line.points.size() - 1);
            // A try changes the two points of the segment only, and Shifted sets them from the
            // route first: the route is copied once a member.
            moved = line.points;
            // A track further up lengthens the neighbour that leaves the segment downwards, so
            // that where that one runs into a box, along a frame or onto another line's track,
            // so does it on every track after.
            bool hopeless = false;
            // Where a try fails, next tells from which move on a try may succeed: the tracks short
            // of it are passed over. Most tries of a crowded gap fail on a neighbour that must
            // first grow, or shrink past the end of another line's segment beside it.
            double next = 0;
            auto take = [&](int track) {
                const double delta = need.widening.at + gap * track - m.at;
                next = delta;
                if (delta == 0) {
                    moved[k] = line.points[k];
                    moved[k + 1] = line.points[k + 1];
                } else if (!Shifted(line, k, delta, stubs, moved, &next)) {
                    return false;
                }
                for (size_t j = first; j < last; ++j) {
                    const bool end = j == 0 || j + 2 == moved.size();
                    if (!router.IsSegmentClean(moved[j], moved[j + 1],
                                               end ? 0.0 : kRoutingRules.passClearance) ||
                        router.RunsAlongFrame(moved[j], moved[j + 1], gap)) {
                        hopeless = j != k && m.low[j < k ? 0 : 1];
                        return false;
                    }
                    const auto by = index.BlockingSegment(id, moved[j], moved[j + 1], gap);
                    if (by.line < 0)
                        continue;
                    hopeless = j != k && m.low[j < k ? 0 : 1];
                    // A neighbour that leaves upwards shortens as the segment moves up: it
                    // stays in the way of that segment while they share more than a point.
                    const double near = cross(moved[k]), far = cross(moved[j < k ? j : j + 1]);
                    if (j != k && far > near) {
                        const TPoints& q = lines[static_cast<size_t>(by.line)].points;
                        const double reach =
                            std::max(cross(q[by.segment]), cross(q[by.segment + 1]));
                        next = delta + std::min(far, reach) - 0.5 - near;
                    }
                    return false;
                }
                if (delta != 0 && MeetsItselfAround(moved, first, last))
                    return false;
                if (delta != 0) {
                    line.points = moved;
                    movedLines.push_back(m.segment.line);
                }
                m.track = track;
                return true;
            };
            // The first clean track from there; where none is, the separation takes it. A track
            // short of the next move is passed over, those a track's width from it tried.
            for (int t = lowest; t < tracks && m.track < 0 && !hopeless; ++t) {
                if (take(t))
                    continue;
                if (std::isinf(next)) {
                    hopeless = true;
                    continue;
                }
                const double skip = std::floor((next - need.widening.at + m.at) / gap) - 1;
                if (skip > t)
                    t = skip >= tracks ? tracks : static_cast<int>(skip);
            }
            if (m.track >= 0)
                taken.Place(i, m.track + 1);
            // A line with segments in this gap still to come is placed with the last of them.
            const bool more = lastOfLine[i] > i;
            if (!more && !placed[m.segment.line]) {
                index.Show(id, line.points);
                placed[m.segment.line] = true;
            }
        }
    }
    SortUnique(movedLines);
    return movedLines;
}

// Where segments i and j of the route (i < j) meet, the point of segment i nearest to its start
// that lies on both; false where they do not meet. Neighbours meet only by running back.
bool MeetingPoint(const TPoints& points, size_t i, size_t j, CPosition& at)
{
    const CPosition &a = points[i], &b = points[i + 1], &c = points[j], &d = points[j + 1];
    const bool av = a.GetX() == b.GetX(), cv = c.GetX() == d.GetX();
    auto within = [](double v, double p, double q) { return v >= std::min(p, q) && v <= std::max(p, q); };
    if (av == cv) {
        // Parallel: they meet where they overlap on one line.
        if (av ? a.GetX() != c.GetX() : a.GetY() != c.GetY())
            return false;
        const double s0 = av ? a.GetY() : a.GetX(), s1 = av ? b.GetY() : b.GetX();
        const double lo = std::max(std::min(s0, s1), std::min(av ? c.GetY() : c.GetX(), av ? d.GetY() : d.GetX()));
        const double hi = std::min(std::max(s0, s1), std::max(av ? c.GetY() : c.GetX(), av ? d.GetY() : d.GetX()));
        if (hi - lo <= 0.5 && j == i + 1)
            return false;
        if (hi < lo)
            return false;
        const double v = s1 >= s0 ? lo : hi;
        at = av ? CPosition(a.GetX(), v) : CPosition(v, a.GetY());
        return true;
    }
    if (j == i + 1)
        return false;
    const CPosition& v0 = av ? a : c;
    const CPosition& v1 = av ? b : d;
    const CPosition& h0 = av ? c : a;
    const CPosition& h1 = av ? d : b;
    if (!within(v0.GetX(), h0.GetX(), h1.GetX()) || !within(h0.GetY(), v0.GetY(), v1.GetY()))
        return false;
    at = CPosition(v0.GetX(), h0.GetY());
    return true;
}

// Cuts the loops out of a route: where it crosses or runs back over itself, it goes on from
// the first such place along the later segment. The rest is part of the route it was, so it
// keeps as clear of boxes and of other lines.
// Answers whether there was a loop to cut.
bool CutLoops(TPoints& route)
{
    TPoints points = route;
    bool any = false;
    bool cut = true;
    while (cut) {
        cut = false;
        TPoints kept;
        for (const CPosition& p : points)
            if (kept.empty() || kept.back() != p)
                kept.push_back(p);
        points.swap(kept);
        for (size_t i = 0; i + 1 < points.size() && !cut; ++i) {
            for (size_t j = points.size() - 2; j > i && !cut; --j) {
                CPosition at;
                if (!MeetingPoint(points, i, j, at))
                    continue;
                TPoints shorter(points.begin(), points.begin() + static_cast<ptrdiff_t>(i) + 1);
                shorter.push_back(at);
                shorter.insert(shorter.end(), points.begin() + static_cast<ptrdiff_t>(j) + 1, points.end());
                points.swap(shorter);
                cut = true;
                any = true;
            }
        }
    }
    if (!any)
        return false;
    route = COrthogonalRouter::KeepElbows(points);
    return true;
}

// The widenings that pay most, within the room left on each axis, which they use up: those
// that give the most crowded segments room for each unit the diagram grows come first, whole;
// the first that no longer fits takes what is left in whole track gaps, the others wait.
std::vector<stGapNeed> WithinRoom(std::vector<stGapNeed> needs, double room[2])
{
    std::vector<size_t> order(needs.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    // Segments per unit, compared without dividing: a / b > c / d as a * d > c * b.
    std::stable_sort(order.begin(), order.end(), [&](size_t i, size_t j) {
        return static_cast<double>(needs[i].segments.size()) * needs[j].widening.by >
               static_cast<double>(needs[j].segments.size()) * needs[i].widening.by;
    });
    for (size_t i : order) {
        stGapWidening& w = needs[i].widening;
        double& left = room[w.vertical ? 0 : 1];
        w.by = std::min(w.by, std::floor(left / kRoutingRules.trackGap) * kRoutingRules.trackGap);
        left -= w.by;
    }
    needs.erase(std::remove_if(needs.begin(), needs.end(),
                               [](const stGapNeed& n) { return n.widening.by <= 0; }),
                needs.end());
    return needs;
}

// Each gap's widening and the segments in it, but not where the gap lies.
uint64_t NeedsStamp(const std::vector<stGapNeed>& needs)
{
    uint64_t h = Mix(1469598103934665603ULL, static_cast<double>(needs.size()));
    for (const stGapNeed& need : needs) {
        h = Mix(Mix(h, need.widening.vertical ? 1.0 : 0.0), need.widening.by);
        for (const stGrown& segment : need.segments)
            h = Mix(Mix(h, static_cast<double>(segment.line)), static_cast<double>(segment.segment));
    }
    return h;
}

// Where a box lies once the gaps widened: a table moves with its left and top edges and keeps
// its size; a frame grows by the cuts that run through it.
CRectangle Shifted(const CRectangle& r, const CGapShift& shift, bool grows)
{
    const double l = shift.X(r.GetLeft()), t = shift.Y(r.GetTop());
    if (grows)
        return CRectangle(l, t, shift.X(r.GetRight()), shift.Y(r.GetBottom()));
    return CRectangle(l, t, l + r.GetRight() - r.GetLeft(), t + r.GetBottom() - r.GetTop());
}

// The obstacles where the widening will put them, worked out instead of moving the diagram's
// objects after each round: a move makes each table's lines and sides follow it. A caption tab
// keeps its place in its frame's corner; one that spans its frame grows with it, the widest it
// can become.
std::vector<stRouteObstacle> ShiftedObstacles(const std::vector<stRouteObstacle>& obstacles,
                                              const CGapShift& shift)
{
    std::map<const CObject*, CRectangle> frames;
    for (const stRouteObstacle& o : obstacles)
        if (o.kind == stRouteObstacle::Frame)
            frames.emplace(o.owner, Normalised(o.rectangle));
    std::vector<stRouteObstacle> shifted = obstacles;
    for (stRouteObstacle& o : shifted) {
        const CRectangle r = Normalised(o.rectangle);
        const auto frame = frames.find(o.owner);
        if (o.kind == stRouteObstacle::Tab && frame != frames.end()) {
            const CRectangle& f = frame->second;
            const CRectangle grown = Shifted(f, shift, true);
            const double width = r.GetRight() - r.GetLeft() >= f.GetRight() - f.GetLeft() - 0.5
                                     ? grown.GetRight() - grown.GetLeft()
                                     : r.GetRight() - r.GetLeft();
            const double l = grown.GetLeft() + r.GetLeft() - f.GetLeft();
            const double t = grown.GetTop() + r.GetTop() - f.GetTop();
            o.rectangle = CRectangle(l, t, l + width, t + r.GetBottom() - r.GetTop());
        } else {
            o.rectangle = Shifted(r, shift, o.kind == stRouteObstacle::Frame);
        }
    }
    return shifted;
}

// Whether the shift moves everything within the rectangle grown by the margin alike, so that
// what lies there keeps its distances.
bool MovesAlike(const CGapShift& shift, const CRectangle& r, double margin)
{
    const double l = r.GetLeft() - margin, rr = r.GetRight() + margin;
    const double t = r.GetTop() - margin, b = r.GetBottom() + margin;
    return shift.X(rr) - rr == shift.X(l) - l && shift.Y(b) - b == shift.Y(t) - t;
}

// How far from a segment the moves that part it and the segments that stop them lie, and how
// far from a line's ends a search that routes it again looks.
constexpr double kMoveReach = kRoutingRules.MoveReach();
constexpr double kSearchReach = kRoutingRules.SearchReach();

// Moves the routes as the gaps widened: each end with its box, the points between as the shift
// says, the stubs straight. Distances across only grow, so a line comes closer to another or to
// a frame only where a segment of it grew along its track or its stub was put straight: answers
// those segments. A line that found no way apart, or no other route, keeps that answer where
// all that decided it moved alike; the others try again.
// The lines from first to before end moved so; the index still holds the routes as they were.
void ShiftLines(std::vector<stLine>& lines, size_t first, size_t end, const CGapShift& shift,
                const CTrackIndex& index, const COrthogonalRouter& router,
                std::vector<stGrown>& grown)
{
    for (size_t l = first; l < end; ++l) {
        stLine& line = lines[l];
        TPoints& points = line.points;
        const size_t n = points.size();
        bool stuck = line.stuck != 0 && line.stuck == HashOf(points);
        for (size_t k = 0; stuck && k + 1 < n; ++k) {
            const CPosition &a = points[k], &b = points[k + 1];
            if (!index.Conflicts(static_cast<int>(l), a, b, kRoutingRules.trackGap) &&
                !router.RunsAlongFrame(a, b, kRoutingRules.trackGap))
                continue;
            stuck = MovesAlike(shift, Bounds(points, k == 0 ? 0 : k - 1, std::min(k + 2, n - 1)),
                               kMoveReach);
        }
        const bool unroutable = line.unroutable != 0 && line.unroutable == HashOf(points) &&
                                MovesAlike(shift, Bounds(points, 0, n - 1), kSearchReach);
        CPosition ends[2];
        for (int e = 0; e < 2; ++e) {
            const CRectangle& old = line.boxes[e];
            const CPosition& p = e == 0 ? points.front() : points.back();
            ends[e] = CPosition(p.GetX() + shift.X(old.GetLeft()) - old.GetLeft(),
                                p.GetY() + shift.Y(old.GetTop()) - old.GetTop());
            line.boxes[e] = Shifted(old, shift, false);
        }
        const size_t before = grown.size();
        for (size_t k = 0; k + 1 < n; ++k) {
            const CPosition &a = points[k], &b = points[k + 1];
            if (shift.X(b.GetX()) - shift.X(a.GetX()) != b.GetX() - a.GetX() ||
                shift.Y(b.GetY()) - shift.Y(a.GetY()) != b.GetY() - a.GetY())
                grown.push_back({l, k});
        }
        for (CPosition& p : points)
            p = CPosition(shift.X(p.GetX()), shift.Y(p.GetY()));
        bool straightened = points.front() != ends[0] || points.back() != ends[1];
        points.front() = ends[0];
        points.back() = ends[1];
        // The stubs leave their sides straight.
        for (int e = 0; e < 2 && n >= 3; ++e) {
            const CPosition& end = ends[e];
            CPosition& next = e == 0 ? points[1] : points[n - 2];
            const CPosition was = next;
            if (IsHorizontalSide(line.sides[e]))
                next.SetY(end.GetY());
            else
                next.SetX(end.GetX());
            straightened = straightened || next != was;
        }
        if (straightened) {
            grown.resize(before);
            for (size_t k = 0; k + 1 < n; ++k)
                grown.push_back({l, k});
        }
        line.stuck = stuck && !straightened ? HashOf(points) : 0;
        line.unroutable = unroutable && !straightened ? HashOf(points) : 0;
    }
}

std::vector<stGrown> ShiftLines(std::vector<stLine>& lines, const CGapShift& shift,
                                CTrackIndex& index, const COrthogonalRouter& router,
                                CPlanWorkers* workers)
{
    return GatheredSideBySide<stGrown>(
        index, workers, lines.size(), [&](size_t first, size_t end, std::vector<stGrown>& out) {
            ShiftLines(lines, first, end, shift, index, router, out);
        });
}

// The router of a round: the obstacles where the widenings so far put them, inside the bounds
// grown by as much.
std::unique_ptr<COrthogonalRouter> RoundRouter(const std::vector<stRouteObstacle>& obstacles,
                                               const CGapShift& widened, const CRectangle& bounds)
{
    std::vector<CRectangle> blocking, frames;
    for (const stRouteObstacle& o : ShiftedObstacles(obstacles, widened)) {
        if (o.kind == stRouteObstacle::Frame)
            frames.push_back(Normalised(o.rectangle));
        else
            blocking.push_back(Normalised(o.rectangle));
    }
    return std::make_unique<COrthogonalRouter>(
        blocking, frames,
        CRectangle(bounds.GetLeft(), bounds.GetTop(), bounds.GetRight() + widened.Width(),
                   bounds.GetBottom() + widened.Height()));
}

// The first round may route every line again; each later one, which starts from routes moved
// apart already, half as many as the one before and no more than kRoutingRules.mostRoundReroutes. Before any
// gap is widened every channel of a large diagram is crowded, and a search there that has not
// arrived soon floods its window: it gives way to the lines after it, and its line is routed
// again once the gaps have widened.
// A diagram of many lines routes none again in the first round: most searches there give way
// (seven in eight at 5,000 entities), and the routes the others find take detours round lines
// the widened gaps part anyway. Left to the widened gaps, its lines need fewer gaps widened and
// the plan takes a tenth to a third less time from 200 to 2,000 entities. A diagram of few lines
// routes them again at once: it would otherwise widen more gaps for them.
stRerouteBudget RoundBudget(size_t lines, int round)
{
    stRerouteBudget budget;
    if (round > 0)
        budget.searches = std::min(lines >> std::min(round + 1, 62), kRoutingRules.mostRoundReroutes);
    else
        budget.searches = lines < kRoutingRules.manyLines ? lines : 0;
    budget.steps = kRoutingRules.rerouteStepsPerLine * budget.searches;
    budget.stepsEach = round == 0 ? kRoutingRules.firstRoundStepsEach : 0;
    return budget;
}

// The crowded lines of a round: those the last one left so, and those whose segments the
// widening made grow onto another's track or along a frame.
std::vector<size_t> RoundCrowded(const std::vector<stLine>& lines, const std::vector<size_t>& crowded,
                                 const std::vector<stGrown>& grown, const COrthogonalRouter& router,
                                 CTrackIndex& index, CPlanWorkers* workers)
{
    std::vector<size_t> now = Crowded(lines, crowded, router, index, workers);
    // A widening grows thousands of segments: asked about side by side.
    std::vector<char> conflicts(grown.size(), 0);
    AskSideBySide(index, workers, grown.size(), [&](size_t first, size_t end) {
        for (size_t i = first; i < end; ++i) {
            const stGrown& g = grown[i];
            const stLine& line = lines[g.line];
            const CPosition &a = line.points[g.segment], &b = line.points[g.segment + 1];
            conflicts[i] = line.movable && (index.Conflicts(static_cast<int>(g.line), a, b,
                                                            kRoutingRules.trackGap) ||
                                            router.RunsAlongFrame(a, b, kRoutingRules.trackGap));
        }
    });
    for (size_t i = 0; i < grown.size(); ++i)
        if (conflicts[i])
            now.push_back(grown[i].line);
    SortUnique(now);
    return now;
}


// Whether segment k of the line and segment j of the other run closer than the track gap beside
// each other over more than a track gap of their length, leaving out the room round the lines'
// ends and round a box both join, and where both are stubs of one side of one box (they keep
// the spacing of their points there): lines a reader takes for one.
bool ReadAsOne(const stLine& line, size_t k, const stLine& other, size_t j)
{
    const double gap = kRoutingRules.trackGap;
    const CPosition &a = line.points[k], &b = line.points[k + 1];
    const CPosition &c = other.points[j], &d = other.points[j + 1];
    const bool vertical = a.GetX() == b.GetX();
    if (a == b || c == d || vertical != (c.GetX() == d.GetX()))
        return false;
    const double across = vertical ? a.GetX() : a.GetY();
    if (std::abs(across - (vertical ? c.GetX() : c.GetY())) >= gap)
        return false;
    auto along = [vertical](const CPosition& p) { return vertical ? p.GetY() : p.GetX(); };
    const double lo = std::max(std::min(along(a), along(b)), std::min(along(c), along(d)));
    const double hi = std::min(std::max(along(a), along(b)), std::max(along(c), along(d)));
    if (hi - lo <= gap)
        return false;
    const size_t lastK = line.points.size() - 2, lastJ = other.points.size() - 2;
    for (int e = 0; e < 2; ++e) {
        const bool stubK = (e == 0 && k == 0) || (e == 1 && k == lastK);
        for (int f = 0; f < 2 && stubK; ++f) {
            const bool stubJ = (f == 0 && j == 0) || (f == 1 && j == lastJ);
            if (stubJ && line.owners[e] && line.owners[e] == other.owners[f] &&
                line.sides[e] == other.sides[f] && across != (vertical ? c.GetX() : c.GetY()))
                return false;
        }
    }
    std::vector<std::pair<double, double>> out;
    for (const stLine* l : {&line, &other}) {
        for (const CPosition* end : {&l->points.front(), &l->points.back()}) {
            if (std::abs((vertical ? end->GetX() : end->GetY()) - across) <= kRoutingRules.endRoom)
                out.emplace_back(along(*end) - kRoutingRules.endRoom, along(*end) + kRoutingRules.endRoom);
        }
        for (int e = 0; e < 2; ++e) {
            if (!l->owners[e] ||
                (line.owners[0] != l->owners[e] && line.owners[1] != l->owners[e]) ||
                (other.owners[0] != l->owners[e] && other.owners[1] != l->owners[e]))
                continue;
            const CRectangle& box = l->boxes[e];
            const double from = vertical ? box.GetLeft() : box.GetTop();
            const double till = vertical ? box.GetRight() : box.GetBottom();
            if (across >= from - kRoutingRules.meetingRound && across <= till + kRoutingRules.meetingRound)
                out.emplace_back((vertical ? box.GetTop() : box.GetLeft()) - kRoutingRules.meetingRound,
                                 (vertical ? box.GetBottom() : box.GetRight()) + kRoutingRules.meetingRound);
        }
    }
    std::sort(out.begin(), out.end());
    double left = 0, at = lo;
    for (const auto& [from, till] : out) {
        if (from > at)
            left += std::min(from, hi) - at;
        at = std::max(at, till);
        if (at >= hi)
            break;
    }
    if (at < hi)
        left += hi - at;
    return left > gap;
}

// The other lines that segment k of the line runs as one with (ReadAsOne), appended to others;
// near is a buffer.
void SegmentReadAsOneWith(const std::vector<stLine>& lines, size_t l, size_t k,
                          const CTrackIndex& index, std::vector<int>& near, std::vector<int>& others)
{
    const stLine& line = lines[l];
    near.clear();
    index.Blockers(static_cast<int>(l), line.points[k], line.points[k + 1],
                   kRoutingRules.trackGap, near);
    for (int o : near) {
        const stLine& other = lines[static_cast<size_t>(o)];
        for (size_t j = 0; j + 1 < other.points.size(); ++j) {
            if (ReadAsOne(line, k, other, j)) {
                others.push_back(o);
                break;
            }
        }
    }
}

// The other lines that the line runs on one track with, or too close beside, as a reader sees
// them (ReadAsOne), into others.
void ReadAsOneWith(const std::vector<stLine>& lines, size_t l, const CTrackIndex& index,
                   std::vector<int>& others)
{
    others.clear();
    std::vector<int> near;
    for (size_t k = 0; k + 1 < lines[l].points.size(); ++k)
        SegmentReadAsOneWith(lines, l, k, index, near, others);
    std::sort(others.begin(), others.end());
    others.erase(std::unique(others.begin(), others.end()), others.end());
}

// Gives the line the candidate route where that keeps clear of the boxes and the frames, does
// not meet itself and runs beside no other line as one (ReadAsOne); else the line keeps its
// route. Its stubs may so run closer than the track gap beside those of its side.
bool TakeApart(std::vector<stLine>& lines, size_t l, const TPoints& candidate,
               const COrthogonalRouter& router, CTrackIndex& index)
{
    stLine& line = lines[l];
    const int id = static_cast<int>(l);
    if (candidate == line.points || !CleanInstead(line, id, candidate, router, index, false))
        return false;
    TPoints before = line.points;
    SetRoute(lines, l, candidate, index);
    std::vector<int> with;
    ReadAsOneWith(lines, l, index, with);
    if (with.empty()) {
        line.stuck = 0;
        return true;
    }
    SetRoute(lines, l, std::move(before), index);
    return false;
}

// A route for line l searched near its own, with its own channels as dear as four lines more
// (so that the search leaves them) and those of the other lines given as dear as sixteen more, an
// elbow costing as given.
bool SearchNearAwayFrom(const std::vector<stLine>& lines, size_t l, const std::vector<int>& others,
                        COrthogonalRouter& router, double elbow, COrthogonalRouter::stRoute& route)
{
    const stLine& line = lines[l];
    for (int o : others)
        router.Occupy(lines[static_cast<size_t>(o)].points, kRoutingRules.othersDear);
    router.Occupy(line.points, kRoutingRules.ownDear);
    const bool found =
        router.Route({{line.points.front(), line.sides[0]}}, {{line.points.back(), line.sides[1]}},
                     route, kRoutingRules.rerouteReach, 0, nullptr, elbow);
    router.Occupy(line.points, -kRoutingRules.ownDear);
    for (int o : others)
        router.Occupy(lines[static_cast<size_t>(o)].points, -kRoutingRules.othersDear);
    return found;
}

// Routes near the line's own that may take it off another's track or out of its hook: the
// segment that runs as one with another moved across, the loop cut, a jog taken out, a segment
// moved onto the line of the one two before or after it, and last one searched anew between its
// ends, each elbow costing the length given. Stops at the first the line takes: as TakeApart
// gives it, or the searched one as TakeRoute does.
bool ApartNearby(std::vector<stLine>& lines, size_t l, COrthogonalRouter& router,
                 CTrackIndex& index, CCrossingCellsCache* cache,
                 double elbow = COrthogonalRouter::kElbow)
{
    TPoints candidate;
    const size_t n = lines[l].points.size();
    // A segment that runs as one with another moves across, nearest first.
    std::vector<int> near, with;
    for (size_t k = 0; k + 1 < n; ++k) {
        with.clear();
        SegmentReadAsOneWith(lines, l, k, index, near, with);
        if (with.empty())
            continue;
        const bool stubs = HasStubs(lines[l].points, lines[l].sides[0], lines[l].sides[1]);
        for (int m = 1; m <= kRoutingRules.trackTries; ++m) {
            for (double delta : {kRoutingRules.trackGap * m, -kRoutingRules.trackGap * m}) {
                candidate = lines[l].points;
                if (Shifted(lines[l], k, delta, stubs, candidate) &&
                    TakeApart(lines, l, candidate, router, index))
                    return true;
            }
        }
    }
    // A line that meets itself near an end, where the room is too narrow for its stub and the
    // elbow before it on the tracks, goes on from where it first meets itself, the stub then
    // taking its length back from the segment before it, moved off the box by less than a track.
    if (Hooked(lines[l].points)) {
        stLine cut = lines[l];
        if (CutLoops(cut.points) && !MeetsItself(cut.points)) {
            const size_t m = cut.points.size();
            for (int d = 1; d <= kRoutingRules.trackTries * static_cast<int>(kRoutingRules.trackGap); ++d) {
                for (double delta : {static_cast<double>(d), static_cast<double>(-d)}) {
                    for (size_t k : {size_t{1}, m - 3}) {
                        if (k == 0 || k + 2 >= m)
                            continue;
                        candidate = cut.points;
                        if (Shifted(cut, k, delta, false, candidate) &&
                            TakeApart(lines, l, candidate, router, index))
                            return true;
                    }
                }
            }
        }
    }
    for (size_t k = 1; k + 2 < n; ++k)
        for (bool previous : {false, true})
            if (WithoutJog(lines[l].points, k, previous, candidate) &&
                TakeApart(lines, l, candidate, router, index))
                return true;
    for (size_t k = 1; k + 2 < n; ++k) {
        for (size_t to : {k - 1, k + 2}) {
            FoldedOnto(lines[l].points, k, to, candidate);
            CutLoops(candidate);
            if (TakeApart(lines, l, candidate, router, index))
                return true;
        }
    }
    COrthogonalRouter::stRoute route;
    if (!SearchNearAwayFrom(lines, l, {}, router, elbow, route))
        return false;
    CutLoops(route.points);
    if (!TakeRoute(lines, l, route.points, router, index, {}, nullptr, cache) &&
        !TakeApart(lines, l, route.points, router, index))
        return false;
    router.Occupy(lines[l].points);
    return true;
}

// Parts the line from the lines it runs as one with (others, as ReadAsOneWith found them): the
// line moves apart first, then those lines, each onto a track of its own; where it still runs as
// one with one or is hooked, it or else one of them takes a route near that keeps apart, searched
// with elbows costing the length given. Leaves in others the lines it still runs as one with.
void PartFromOthers(std::vector<stLine>& lines, size_t l, COrthogonalRouter& router,
                    CTrackIndex& index, CCrossingCellsCache* cache, std::vector<int>& others,
                    double elbow = COrthogonalRouter::kElbow)
{
    auto apart = [&](size_t m) {
        if (!lines[m].movable)
            return;
        lines[m].stuck = 0;
        SeparateTracks(lines, router, index, {m}, nullptr, cache);
    };
    if (!others.empty()) {
        apart(l);
        ReadAsOneWith(lines, l, index, others);
        for (int o : others)
            apart(static_cast<size_t>(o));
        ReadAsOneWith(lines, l, index, others);
    }
    if (others.empty() && !Hooked(lines[l].points))
        return;
    if (!ApartNearby(lines, l, router, index, cache, elbow)) {
        for (int o : others)
            if (lines[static_cast<size_t>(o)].movable &&
                ApartNearby(lines, static_cast<size_t>(o), router, index, cache, elbow))
                break;
    }
    ReadAsOneWith(lines, l, index, others);
}

std::vector<size_t> PartReadAsOne(std::vector<stLine>& lines, COrthogonalRouter& router,
                                  CTrackIndex& index, CCrossingCellsCache* cache)
{
    std::vector<size_t> left;
    std::vector<int> others;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (!lines[l].movable)
            continue;
        ReadAsOneWith(lines, l, index, others);
        if (others.empty() && !Hooked(lines[l].points))
            continue;
        PartFromOthers(lines, l, router, index, cache, others);
        if (!others.empty() || Hooked(lines[l].points))
            left.push_back(l);
    }
    return left;
}

// Gives the line the candidate route where it has fewer elbows and, with the lines it then runs
// as one with moved apart (a route near searched with elbows as dear), leaves none of the lines
// moved running as one with another, hooked, through a box, or bending more than kMostElbows
// times where it bent fewer before; else puts every line moved back.
bool TakeWithFewerElbows(std::vector<stLine>& lines, size_t l, TPoints candidate, double elbow,
                         COrthogonalRouter& router, CTrackIndex& index, CCrossingCellsCache* cache)
{
    stLine& line = lines[l];
    const int elbows = Elbows(line.points);
    CutLoops(candidate);
    if (Elbows(candidate) >= elbows || !HasStubs(candidate, line.sides[0], line.sides[1]) ||
        !router.IsPathClean(candidate, 0.0) || MeetsItself(candidate))
        return false;
    std::vector<TPoints> before;
    before.reserve(lines.size());
    for (const stLine& each : lines)
        before.push_back(each.points);
    SetRoute(lines, l, std::move(candidate), index);
    std::vector<int> others;
    ReadAsOneWith(lines, l, index, others);
    PartFromOthers(lines, l, router, index, cache, others, elbow);
    std::vector<size_t> changed;
    for (size_t m = 0; m < lines.size(); ++m)
        if (lines[m].points != before[m])
            changed.push_back(m);
    bool clean = Elbows(line.points) < elbows;
    for (size_t m : changed) {
        if (!clean)
            break;
        ReadAsOneWith(lines, m, index, others);
        clean = others.empty() && !Hooked(lines[m].points) &&
                router.IsPathClean(lines[m].points, 0.0) &&
                (m == l || Elbows(lines[m].points) <= std::max(kMostElbows, Elbows(before[m])));
    }
    if (clean) {
        router.Occupy(before[l], -1);
        router.Occupy(line.points);
        return true;
    }
    for (size_t m : changed)
        SetRoute(lines, m, std::move(before[m]), index);
    return false;
}

std::vector<size_t> SearchFewerElbows(std::vector<stLine>& lines, COrthogonalRouter& router,
                                      CTrackIndex& index, CCrossingCellsCache* cache)
{
    // Dearer each time: a line that weaves along a column of boxes and tabs keeps few elbows
    // only on a way round that is much longer.
    constexpr double kElbowCosts[] = {
        10 * COrthogonalRouter::kElbow, 25 * COrthogonalRouter::kElbow,
        50 * COrthogonalRouter::kElbow, 125 * COrthogonalRouter::kElbow};
    std::vector<size_t> taken;
    for (size_t l = 0; l < lines.size(); ++l) {
        stLine& line = lines[l];
        if (!line.movable || Elbows(line.points) <= kMostBends)
            continue;
        const std::vector<COrthogonalRouter::stEnd> from{{line.points.front(), line.sides[0]}};
        const std::vector<COrthogonalRouter::stEnd> to{{line.points.back(), line.sides[1]}};
        bool took = false;
        for (size_t c = 0; c < std::size(kElbowCosts) && !took; ++c) {
            // A search near the line that leaves its own channels, else the shortest way
            // whatever the channels hold.
            for (bool crowded : {true, false}) {
                COrthogonalRouter::stRoute route;
                router.Occupy(line.points, 4);
                const bool found =
                    crowded
                        ? router.Route(from, to, route, kRoutingRules.rerouteReach, 0, nullptr, kElbowCosts[c])
                        : router.RouteUncrowded(from, to, route, nullptr, kElbowCosts[c]);
                router.Occupy(line.points, -4);
                if (found && TakeWithFewerElbows(lines, l, std::move(route.points), kElbowCosts[c],
                                                 router, index, cache)) {
                    taken.push_back(l);
                    took = true;
                    break;
                }
            }
        }
    }
    return taken;
}

std::vector<size_t> RuleBreakers(const std::vector<stLine>& lines, CTrackIndex& index,
                                 CPlanWorkers* workers)
{
    // Asked of every line once the passes are done: side by side.
    return GatheredSideBySide<size_t>(index, workers, lines.size(),
                                      [&](size_t first, size_t end, std::vector<size_t>& out) {
                                          std::vector<int> others;
                                          for (size_t l = first; l < end; ++l) {
                                              if (!lines[l].movable)
                                                  continue;
                                              ReadAsOneWith(lines, l, index, others);
                                              if (!others.empty() || Hooked(lines[l].points) ||
                                                  Elbows(lines[l].points) > kMostBends)
                                                  out.push_back(l);
                                          }
                                      });
}

std::vector<size_t> RerouteBreakers(std::vector<stLine>& lines, const std::vector<size_t>& breakers,
                                    COrthogonalRouter& router, CTrackIndex& index)
{
    constexpr double kElbowCost = 10 * COrthogonalRouter::kElbow;
    std::vector<size_t> rerouted;
    std::vector<int> others;
    for (size_t l : breakers) {
        stLine& line = lines[l];
        ReadAsOneWith(lines, l, index, others);
        COrthogonalRouter::stRoute route;
        if (!SearchNearAwayFrom(lines, l, others, router, kElbowCost, route))
            continue;
        CutLoops(route.points);
        if (!HasStubs(route.points, line.sides[0], line.sides[1]) ||
            !router.IsPathClean(route.points, 0.0) || MeetsItself(route.points) ||
            Elbows(route.points) > kMostBends)
            continue;
        router.Occupy(line.points, -1);
        SetRoute(lines, l, std::move(route.points), index);
        router.Occupy(line.points);
        line.stuck = 0;
        line.unroutable = 0;
        rerouted.push_back(l);
    }
    return rerouted;
}

// Puts line l on the candidate, as the line's sides say: each inner segment that runs on another
// line's track moves across, a track gap at a time, to the free track where the route crosses
// the fewest lines; what is left on a track moves apart as SeparateTracks moves it. The search
// counts the lines on the channel nearest to them, so where in a bundle the line runs decides
// most of what it crosses. False, the line as it was, where the candidate is not clean of the
// boxes; else the line keeps the route so found, which the caller tests against the rules.
bool PlaceAcross(std::vector<stLine>& lines, size_t l, const TPoints& candidate,
                 const COrthogonalRouter& router, CTrackIndex& index, CCrossingCells& cells)
{
    const int id = static_cast<int>(l);
    stLine& line = lines[l];
    const double gap = kRoutingRules.trackGap;
    if (!CleanInstead(line, id, candidate, router, index, false))
        return false;
    SetRoute(lines, l, candidate, index);
    const bool stubs = HasStubs(line.points, line.sides[0], line.sides[1]);
    const size_t n = line.points.size();
    std::vector<char> conflicted(n, 0);
    for (size_t k = 0; k + 1 < n; ++k)
        conflicted[k] = index.Conflicts(id, line.points[k], line.points[k + 1], gap);
    TPoints out, best;
    for (size_t k = 1; k + 2 < n; ++k) {
        if (!conflicted[k])
            continue;
        int fewest = std::numeric_limits<int>::max();
        best.clear();
        for (int m = 1; m <= kRoutingRules.trackTries; ++m) {
            for (double delta : {gap * m, -gap * m}) {
                out = line.points;
                if (!Shifted(line, k, delta, stubs, out) ||
                    index.Conflicts(id, out[k], out[k + 1], gap))
                    continue;
                // A neighbour that was clear of the tracks stays so; one that was not still
                // takes its own turn.
                bool clear = true;
                for (size_t j : {k - 1, k + 1})
                    clear = clear && (conflicted[j] || !index.Conflicts(id, out[j], out[j + 1], gap));
                if (!clear || !CleanInstead(line, id, out, router, index, false))
                    continue;
                const int change = cells.Change(id, line.points, out);
                if (change < fewest) {
                    fewest = change;
                    best = out;
                }
            }
        }
        if (best.empty())
            continue;
        SetRoute(lines, l, best, index);
        conflicted[k] = 0;
        for (size_t j : {k - 1, k + 1})
            conflicted[j] =
                conflicted[j] && index.Conflicts(id, line.points[j], line.points[j + 1], gap);
    }
    for (size_t k = 0; k + 1 < n; ++k) {
        if (conflicted[k] && index.Conflicts(id, line.points[k], line.points[k + 1], gap)) {
            SeparateTracks(lines, router, index, {l}, &cells);
            break;
        }
    }
    return true;
}

// The ends a line's repair may search from and to: its own first, then for a line between two
// boxes a free point on each other side of its box, as near to the other box as the spacing lets.
std::array<std::vector<COrthogonalRouter::stEnd>, 2> OfferedEnds(const stLine& line,
                                                                 COccupancy& occupancy)
{
    std::array<std::vector<COrthogonalRouter::stEnd>, 2> ends;
    for (int e = 0; e < 2; ++e) {
        ends[e].push_back({e == 0 ? line.points.front() : line.points.back(), line.sides[e]});
        if (line.owners[0] == line.owners[1])
            continue;
        // Its own point is free while the others are chosen, as it is when the line moves.
        occupancy.Release(line.owners[e], line.sides[e], EndAlong(line, e));
        const CPosition other = line.boxes[1 - e].GetCenter();
        for (int32_t side : {0, 90, 180, 270}) {
            double along = 0;
            if (side != line.sides[e] &&
                occupancy.Choose(line.owners[e], line.boxes[e], side, Along(other, side),
                                 kRoutingRules.spacing, along))
                ends[e].push_back({PointOnSide(line.boxes[e], side, along), side});
        }
        occupancy.Take(line.owners[e], line.sides[e], EndAlong(line, e));
    }
    return ends;
}

// The search weighs each line it crosses on the channels nearest to it, where the lines of a
// bundle lie on tracks beside them; the route is weighed as PlaceAcross puts it among them. The
// searches of a batch run side by side on the routes as the batch found them (each line's own
// left out) and are weighed in order, a line's new ends taken only where they are still free.
void RepairCrossings(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                     CRouteSearchers& searchers, CCrossingCellsCache& cache)
{
    if (lines.size() >= kRoutingRules.manyLines)
        return;
    CCrossingCells& cells = cache.For(lines);
    router.ClearOccupancy();
    std::vector<const TPoints*> routes;
    for (const stLine& line : lines)
        routes.push_back(&line.points);
    OccupyAll(router, routes, true, &searchers.Workers());
    const TPoints none;
    int worst = 0;
    for (const stLine& line : lines)
        if (line.movable)
            worst = std::max(worst, Elbows(line.points));
    worst = std::min(worst, kMostElbows);
    COccupancy occupancy;
    for (const stLine& line : lines)
        for (int e = 0; e < 2; ++e)
            occupancy.Take(line.owners[e], line.sides[e], EndAlong(line, e));
    // Each weight with the line's own ends, then with free points on the other sides offered.
    constexpr size_t kWeights = std::size(kRoutingRules.repairCrossing);
    constexpr size_t kTries = 2 * kWeights;
    using TEnds = std::vector<COrthogonalRouter::stEnd>;
    std::vector<std::array<TEnds, 2>> ends;
    const size_t batch = CRouteSearchers::BatchSize(lines.size());
    std::vector<size_t> which;
    std::vector<stSearched> searched;
    std::vector<int> others;
    uint64_t budget = kRoutingRules.repairBudget;
    for (int pass = 0; pass < kRoutingRules.repairPasses && budget > 0; ++pass) {
        // The shortest lines first: their searches are short, and a way round is likeliest near.
        std::vector<std::pair<double, size_t>> order;
        for (size_t l = 0; l < lines.size(); ++l)
            if (lines[l].movable && cells.Crossings(static_cast<int>(l), lines[l].points, none) > 0)
                order.emplace_back(Length(lines[l].points), l);
        std::sort(order.begin(), order.end());
        bool lowered = false;
        for (size_t next = 0; next < order.size() && budget > 0;) {
            which.clear();
            for (; next < order.size() && which.size() < batch; ++next) {
                const size_t l = order[next].second;
                if (cells.Crossings(static_cast<int>(l), lines[l].points, none) > 0)
                    which.push_back(l);
            }
            for (size_t l : which)
                router.Occupy(lines[l].points, -1, true);
            ends.assign(which.size(), {});
            for (size_t b = 0; b < which.size(); ++b)
                ends[b] = OfferedEnds(lines[which[b]], occupancy);
            searched.assign(which.size() * kTries, {});
            searchers.Run(searched.size(), [&](size_t item, COrthogonalRouter::CWorkspace& workspace) {
                const size_t b = item / kTries, t = item % kTries;
                const bool offered = t >= kWeights;
                if (offered && ends[b][0].size() == 1 && ends[b][1].size() == 1)
                    return;
                const TEnds from = offered ? ends[b][0] : TEnds{ends[b][0].front()};
                const TEnds to = offered ? ends[b][1] : TEnds{ends[b][1].front()};
                searched[item].found = router.RouteAcross(
                    from, to, searched[item].route, kRoutingRules.rerouteReach,
                    kRoutingRules.repairSteps, kRoutingRules.repairCrossing[t % kWeights],
                    &workspace);
                searched[item].steps = router.LastSteps(&workspace);
            });
            for (size_t b = 0; b < which.size(); ++b) {
                const size_t l = which[b];
                const int id = static_cast<int>(l);
                stLine& line = lines[l];
                const TPoints kept = line.points;
                const int32_t keptSides[2] = {line.sides[0], line.sides[1]};
                // No more elbows than the line that bends the most, and few more than its own.
                const int elbows = std::min(worst, Elbows(kept) + kRoutingRules.moreElbows);
                // Lines before it in the batch may have changed what it crosses.
                int fewest = cells.Crossings(id, kept, none);
                TPoints best;
                int32_t bestSides[2] = {-1, -1};
                for (size_t t = 0; t < kTries; ++t) {
                    stSearched& found = searched[b * kTries + t];
                    budget -= std::min<uint64_t>(budget, found.steps);
                    if (!found.found)
                        continue;
                    TPoints& route = found.route.points;
                    CutLoops(route);
                    bool repeated = false;
                    for (size_t u = 0; u < t && !repeated; ++u)
                        repeated = searched[b * kTries + u].found &&
                                   searched[b * kTries + u].route.points == route;
                    if (repeated || Elbows(route) > elbows)
                        continue;
                    // An end moved to a point that a line before it in the batch took is not.
                    const int32_t sides[2] = {found.route.sourceSide, found.route.targetSide};
                    bool free = true;
                    for (int e = 0; e < 2 && free; ++e) {
                        const CPosition& p = e == 0 ? route.front() : route.back();
                        if (p == (e == 0 ? kept.front() : kept.back()) && sides[e] == keptSides[e])
                            continue;
                        double along = 0;
                        free = occupancy.Choose(line.owners[e], line.boxes[e], sides[e],
                                                Along(p, sides[e]), kRoutingRules.spacing, along) &&
                               along == Along(p, sides[e]);
                    }
                    if (!free)
                        continue;
                    line.sides[0] = sides[0];
                    line.sides[1] = sides[1];
                    if (PlaceAcross(lines, l, route, router, index, cells)) {
                        const int crossings = cells.Crossings(id, line.points, none);
                        if (crossings < fewest && Elbows(line.points) <= elbows &&
                            !MeetsItself(line.points) && router.IsPathClean(line.points, 0.0) &&
                            Crowded(lines, {l}, router, index).empty()) {
                            ReadAsOneWith(lines, l, index, others);
                            if (others.empty()) {
                                fewest = crossings;
                                best = line.points;
                                bestSides[0] = sides[0];
                                bestSides[1] = sides[1];
                            }
                        }
                        SetRoute(lines, l, kept, index);
                    }
                    line.sides[0] = keptSides[0];
                    line.sides[1] = keptSides[1];
                }
                if (!best.empty()) {
                    for (int e = 0; e < 2; ++e)
                        occupancy.Release(line.owners[e], line.sides[e], EndAlong(line, e));
                    line.sides[0] = bestSides[0];
                    line.sides[1] = bestSides[1];
                    line.stuck = 0;
                    SetRoute(lines, l, std::move(best), index);
                    for (int e = 0; e < 2; ++e)
                        occupancy.Take(line.owners[e], line.sides[e], EndAlong(line, e));
                    lowered = true;
                }
                cells.Replace(id, line.points);
                router.Occupy(line.points, 1, true);
            }
        }
        if (!lowered)
            break;
    }
}

// Gives the relations their planned routes: loops cut out, side by side, and only where the route
// differs from the one the relation draws by itself.
void SetRoutes(std::vector<stLine>& lines, CPlanWorkers* workers)
{
    RunInParts(workers, lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l) {
            stLine& line = lines[l];
            // A loop cut close to a box may leave a shorter stub, as long as the end mark.
            if (!line.movable)
                continue;
            TPoints points = line.points;
            if (CutLoops(points) && EndStubs(points, line.sides[0], line.sides[1], kRoutingRules.endMark) == 3)
                line.points = std::move(points);
        }
    });
    for (stLine& line : lines) {
        if (line.points != line.relation->GetPlainRoute())
            line.relation->SetPlannedRoute(line.points, line.sides[0], line.sides[1]);
    }
}

namespace {

// Times the phases of one plan into the planner's sums and tells the observer of each as it ends.
class CPhaseClock
{
public:
    CPhaseClock(CRoutePhaseTimes& times, IRoutePhaseObserver* observer)
        : m_times(times), m_observer(observer)
    {
    }

    // The phases after this one count in the round given, from 1; 0 outside the rounds.
    void Round(int round) { m_round = round; }

    // Runs the phase's work and answers what the work answers.
    template <class TWork> auto Run(ERoutePhase phase, TWork&& work) -> decltype(work())
    {
        const auto start = std::chrono::steady_clock::now();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            Ended(phase, start);
        } else {
            auto result = work();
            Ended(phase, start);
            return result;
        }
    }

private:
    void Ended(ERoutePhase phase, std::chrono::steady_clock::time_point start)
    {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_times.Add(phase, seconds);
        if (m_observer)
            m_observer->PhaseEnded(phase, m_round, seconds);
    }

    CRoutePhaseTimes& m_times;
    IRoutePhaseObserver* m_observer;
    int m_round = 0;
};

// What a plan's rounds hand on to each other.
struct stPlan {
    explicit stPlan(CDiagram& diagram)
        : room{CRoutePlanner::kMostGrowth * diagram.GetWidth(),
               CRoutePlanner::kMostGrowth * diagram.GetHeight()},
          bounds(Normalised(diagram.GetAbsoluteRectangle())), cellsCache(&searchers.Workers())
    {
    }

    CPlanWorkers* Workers() { return &searchers.Workers(); }

    std::vector<stRouteObstacle> obstacles;
    std::vector<CObjectRelationSingle*> relations;
    std::vector<stLine> lines;
    // What the widenings may add to each side at most, so that a diagram whose lines cannot all
    // part does not grow without bound: the lines left close then stay so.
    double room[2];
    // The widenings of the rounds so far, from where the diagram's objects lie: they move once,
    // after the last round.
    CGapShift widened;
    const CRectangle bounds;
    // The lines that may have a segment on another's track or along a frame: every line at
    // first, then those the last round left so and those the widening changed.
    std::vector<size_t> crowded;
    std::vector<stGrown> grown;
    // The gaps the last round widened, where the shift put them, with the segments that take
    // tracks in the room they opened.
    std::vector<stGapNeed> spread;
    // Each line's route as the last round left it; none in the first round.
    std::vector<uint64_t> since;
    uint64_t lastAsked = 0;
    CRouteSearchers searchers;
    CCrossingCellsCache cellsCache;
    // The router of the round before, whose memory the next one takes over.
    std::unique_ptr<COrthogonalRouter> lastRouter;
    // The rounds that went on because the mending left lines breaking a rule.
    int mendedAgain = 0;
};

// What one round works on.
struct stRound {
    // From 0.
    int number = 0;
    std::unique_ptr<COrthogonalRouter> router;
    std::optional<CTrackIndex> index;
    // The gaps the round widens.
    std::vector<stGapNeed> needs;
};

// The boxes and the lines of the diagram; no plan where nothing the routes depend on has moved
// since the plan of the stamp.
std::unique_ptr<stPlan> CollectBoxes(CDiagram& diagram, uint64_t stamp)
{
    std::vector<stRouteObstacle> obstacles;
    CollectObstacles(&diagram, obstacles);
    std::vector<CObjectRelationSingle*> relations;
    for (CObjectRelation* relation : diagram.GetRelations().GetChildren()) {
        if (auto* single = Quenta::CachedCast<CObjectRelationSingle>(relation))
            relations.push_back(single);
    }
    if (PlanStamp(diagram, obstacles, relations) == stamp)
        return nullptr;
    auto plan = std::make_unique<stPlan>(diagram);
    plan->obstacles = std::move(obstacles);
    plan->relations = std::move(relations);
    return plan;
}

// The router of the round's boxes, the widenings so far taken, begun for the searches in the
// memory of the round before's.
void BuildGrid(stPlan& plan, stRound& round)
{
    round.router = RoundRouter(plan.obstacles, plan.widened, plan.bounds);
    plan.searchers.Begin(*round.router, plan.lastRouter.get());
    plan.lastRouter.reset();
}

// Each line on its two-elbow route, or on a route searched round the boxes where that is not
// clean; every line counts as crowded.
void FirstRoutes(stPlan& plan, stRound& round)
{
    std::vector<size_t> unclean, unrouted;
    COccupancy occupancy;
    CollectLines(plan.relations, *round.router, occupancy, plan.lines, unclean, plan.Workers());
    RouteUnclean(plan.lines, unclean, *round.router, occupancy, unrouted, plan.searchers);
    for (size_t l = 0; l < plan.lines.size(); ++l)
        plan.crowded.push_back(l);
}

// A caption tab keeps its width while the gaps beside it widen: a route the widening moved may
// so run through one. It is searched anew on this round's boxes and counts as crowded.
void MovedRoutes(stPlan& plan, stRound& round)
{
    std::vector<stLine>& lines = plan.lines;
    COrthogonalRouter& router = *round.router;
    // The boxes alone decide which routes are clean: asked side by side.
    std::vector<char> unclean(lines.size(), 0);
    RunInParts(plan.Workers(), lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l)
            unclean[l] = lines[l].movable && !router.IsPathClean(lines[l].points, 0.0);
    });
    // Each search sees the routes of the lines before it taken: those between two searches are
    // counted as taken together.
    std::vector<const TPoints*> taken;
    for (size_t l = 0; l < lines.size(); ++l) {
        stLine& line = lines[l];
        if (unclean[l]) {
            OccupyAll(router, taken, false, plan.Workers());
            taken.clear();
            COrthogonalRouter::stRoute route;
            if (plan.searchers.FirstRoute({{line.points.front(), line.sides[0]}},
                                          {{line.points.back(), line.sides[1]}}, route) &&
                HasStubs(route.points, line.sides[0], line.sides[1])) {
                CutLoops(route.points);
                line.points = std::move(route.points);
                plan.crowded.push_back(l);
            }
        }
        taken.push_back(&line.points);
    }
    OccupyAll(router, taken, false, plan.Workers());
    SortUnique(plan.crowded);
}

void IndexTracks(stPlan& plan, stRound& round)
{
    round.index.emplace(plan.lines, PartsOn(plan.Workers()));
}

// The segments the last widening spread across its gaps, then the crowded lines, moved apart off
// each other's tracks; the lines still crowded stay so.
void SeparateCrowdedLines(stPlan& plan, stRound& round)
{
    CTrackIndex& index = *round.index;
    if (!plan.spread.empty()) {
        // The lines a spread segment came close to are looked at with the crowded ones.
        WithNeighbours(plan.lines,
                       SpreadAcross(plan.lines, plan.spread, *round.router, index, plan.Workers()),
                       index, plan.crowded, plan.Workers());
        plan.spread.clear();
    }
    plan.crowded = SeparateCrowded(
        plan.lines, *round.router, index,
        RoundCrowded(plan.lines, plan.crowded, plan.grown, *round.router, index, plan.Workers()),
        plan.cellsCache, plan.Workers());
}

void RerouteCrowdedLines(stPlan& plan, stRound& round)
{
    stRerouteBudget budget = RoundBudget(plan.lines.size(), round.number);
    RerouteCrowded(plan.lines, *round.router, *round.index, budget, plan.crowded, plan.searchers,
                   plan.since, plan.cellsCache);
}

// The gaps the crowded lines need widened, within the room left; whether the widening ends
// here: nothing to widen, the most rounds run, or the same room asked for the same segments as
// in the round before, which widened the gaps by as much then to no avail.
bool NeedGaps(stPlan& plan, stRound& round)
{
    round.needs = WithinRoom(GapNeeds(plan.lines, plan.crowded, *round.index, plan.Workers()),
                             plan.room);
    const uint64_t asked = NeedsStamp(round.needs);
    const bool stalled = asked == plan.lastAsked;
    plan.lastAsked = asked;
    return round.needs.empty() || stalled || round.number >= CRoutePlanner::kMostWidenings;
}

// Lines the mending could not part or straighten are routed again, and the plan goes on for a
// round that moves apart and widens round them: a few times at most. Whether the plan ends here.
bool RerouteRuleBreakers(stPlan& plan, stRound& round, int& routedAgain)
{
    CTrackIndex& index = *round.index;
    const std::vector<size_t> breakers = RuleBreakers(plan.lines, index, plan.Workers());
    if (breakers.empty() || plan.mendedAgain == CRoutePlanner::kMostMendings)
        return true;
    ++plan.mendedAgain;
    routedAgain +=
        static_cast<int>(RerouteBreakers(plan.lines, breakers, *round.router, index).size());
    plan.crowded.insert(plan.crowded.end(), breakers.begin(), breakers.end());
    SortUnique(plan.crowded);
    round.needs = WithinRoom(GapNeeds(plan.lines, plan.crowded, index, plan.Workers()), plan.room);
    plan.lastAsked = NeedsStamp(round.needs);
    return false;
}

// The passes of a round whose widening ends. The lines that stay where they are cross no more
// than they need to: in a two-elbow shape, or on a route searched anew that weighs what it
// crosses. Whether the plan ends here.
bool LastPasses(stPlan& plan, stRound& round, CPhaseClock& clock, int& routedAgain)
{
    std::vector<stLine>& lines = plan.lines;
    COrthogonalRouter& router = *round.router;
    CTrackIndex& index = *round.index;
    CCrossingCellsCache* cache = &plan.cellsCache;
    CCrossingCells* cells = nullptr;
    clock.Run(ERoutePhase::FewerCrossingShapes, [&] {
        cells = &plan.cellsCache.For(lines);
        FewerCrossingShapes(lines, router, index, *cells, plan.Workers());
    });
    clock.Run(ERoutePhase::FewerCrossingRoutes,
              [&] { FewerCrossingRoutes(lines, router, index, plan.searchers, *cells); });
    clock.Run(ERoutePhase::OrderingEnds,
              [&] { OrderEnds(lines, router, index, cache, plan.Workers()); });
    // A second straightening takes what the lines moved in the first one left free.
    clock.Run(ERoutePhase::Straightening, [&] {
        for (int pass = 0; pass < 2; ++pass)
            Straighten(lines, router, index, true, plan.Workers(), nullptr, cache);
    });
    clock.Run(ERoutePhase::FewerElbows, [&] { FewerElbows(lines, router, index, cache); });
    clock.Run(ERoutePhase::Untangling, [&] { Untangle(lines, router, index, cache); });
    clock.Run(ERoutePhase::PartingReadAsOne, [&] { PartReadAsOne(lines, router, index, cache); });
    clock.Run(ERoutePhase::SearchingFewerElbows,
              [&] { SearchFewerElbows(lines, router, index, cache); });
    // Last of the passes, so that none after it takes back what it lowers.
    clock.Run(ERoutePhase::RepairingCrossings,
              [&] { RepairCrossings(lines, router, index, plan.searchers, plan.cellsCache); });
    return clock.Run(ERoutePhase::RuleBreakers,
                     [&] { return RerouteRuleBreakers(plan, round, routedAgain); });
}

// The routes move with the gaps: a widened gap gives the lines in it room beside each other,
// and the routes that were clean stay so. The round's router goes on to the next round's.
// Answers the gaps widened.
int ShiftByWidening(stPlan& plan, stRound& round)
{
    std::vector<stGapWidening> widenings;
    for (const stGapNeed& need : round.needs)
        widenings.push_back(need.widening);
    const CGapShift shift(widenings);
    plan.grown = ShiftLines(plan.lines, shift, *round.index, *round.router, plan.Workers());
    plan.since.resize(plan.lines.size());
    RunInParts(plan.Workers(), plan.lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l)
            plan.since[l] = HashOf(plan.lines[l].points);
    });
    plan.widened = plan.widened.Then(shift);
    for (stGapNeed& need : round.needs) {
        stGapWidening& w = need.widening;
        w.at = w.vertical ? shift.X(w.at) : shift.Y(w.at);
    }
    plan.spread = std::move(round.needs);
    plan.lastRouter = std::move(round.router);
    return static_cast<int>(widenings.size());
}

// The tables move by the rounds' widenings, and the relations take their routes. Answers the
// stamp of what the routes now depend on.
uint64_t MoveTablesAndSetRoutes(CDiagram& diagram, stPlan& plan)
{
    if (plan.widened.Width() > 0 || plan.widened.Height() > 0) {
        WidenGaps(diagram, plan.widened);
        plan.obstacles.clear();
        CollectObstacles(&diagram, plan.obstacles);
    }
    SetRoutes(plan.lines, plan.Workers());
    return PlanStamp(diagram, plan.obstacles, plan.relations);
}

} // namespace

} // namespace RoutePlanning

void CRoutePlanner::Plan(CDiagram& diagram, IRoutePhaseObserver* observer)
{
    using namespace RoutePlanning;
    CPhaseClock clock(m_phaseTimes, observer);
    const std::unique_ptr<stPlan> plan =
        clock.Run(ERoutePhase::CollectingBoxes, [&] { return CollectBoxes(diagram, m_stamp); });
    if (!plan)
        return;
    for (int number = 0;; ++number) {
        clock.Round(number + 1);
        stRound round;
        round.number = number;
        clock.Run(ERoutePhase::BuildingGrid, [&] { BuildGrid(*plan, round); });
        if (number == 0)
            clock.Run(ERoutePhase::FirstRoutes, [&] { FirstRoutes(*plan, round); });
        else
            clock.Run(ERoutePhase::MovedRoutes, [&] { MovedRoutes(*plan, round); });
        clock.Run(ERoutePhase::IndexingTracks, [&] { IndexTracks(*plan, round); });
        clock.Run(ERoutePhase::SeparatingCrowded, [&] { SeparateCrowdedLines(*plan, round); });
        clock.Run(ERoutePhase::ReroutingCrowded, [&] { RerouteCrowdedLines(*plan, round); });
        const bool wideningEnds =
            clock.Run(ERoutePhase::GapNeeds, [&] { return NeedGaps(*plan, round); });
        if (wideningEnds && LastPasses(*plan, round, clock, m_routedAgain))
            break;
        clock.Run(ERoutePhase::ShiftingLines,
                  [&] { m_widenedGaps += ShiftByWidening(*plan, round); });
    }
    clock.Round(0);
    m_stamp = clock.Run(ERoutePhase::SettingRoutes,
                        [&] { return MoveTablesAndSetRoutes(diagram, *plan); });
}

} // namespace Diagram
