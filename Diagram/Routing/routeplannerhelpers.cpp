// The small helpers the route planner's passes share: the geometry of routes and box sides,
// the routes' hashes, whether a route is clean, and the questions asked side by side.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

bool IsHorizontalSide(int32_t side) { return side == 0 || side == 180; }
bool IsVerticalSide(int32_t side) { return side == 90 || side == 270; }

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
                  double shortest)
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
bool HasStubs(const TPoints& points, int32_t sourceSide, int32_t targetSide, double shortest)
{
    return EndStubs(points, sourceSide, targetSide, shortest) == 3;
}

// The route the two-elbow rule gives for the sides and points (what the relation draws for its
// own sides), or an empty one where the shape cannot leave both sides straight.
TPoints PlainShape(const stRoutingRules& rules, const CPosition& pa, int32_t sa, const CPosition& pb, int32_t sb,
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
    if (!HasStubs(points, sa, sb, rules.minimumStub))
        points.clear();
    return points;
}

// The route with segment k moved across its direction by delta, keeping the stubs straight and
// the end points on their sides; false where that is not possible. Out holds the line's points
// but for the two ends of segment k, which are written anew. Stubs tells whether the line's
// route has its stubs, which a move that keeps both of them as they are does not change.
// Where the move fails, next tells from which delta on a larger move may succeed: every move up
// to it fails alike (a neighbour not yet long enough); infinity where every larger one fails (a
// neighbour that a larger move turns back further), delta itself where that is not known.
bool Shifted(const stRoutingRules& rules, const stLine& line, size_t k, double delta, bool stubs, TPoints& out,
             double* next)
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
        if (along < lo + rules.corner / 2 || along > hi - rules.corner / 2)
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
    return HasStubs(out, line.sides[0], line.sides[1], rules.minimumStub);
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

// How far apart the route's ends lie, across and down: a search between ends far apart
// usually expands more states, so a batch of searches hands those out first.
double Reach(const TPoints& points)
{
    return points.empty() ? 0 : Length(points.front(), points.back());
}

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
} // namespace

// Whether what the route holds anew keeps off the other lines' tracks: the part of
// CleanInstead that follows the other lines' moves, where the rest was asked before.
bool TracksClearInstead(const stRoutingRules& rules, const stLine& line, int id, const TPoints& route, const CTrackIndex& index)
{
    return EachNewSegment(line.points, route, [&](const CPosition& a, const CPosition& b, size_t) {
        return !index.Conflicts(id, a, b, rules.trackGap);
    });
}

bool CleanInstead(const stLine& line, int id, const TPoints& route, const COrthogonalRouter& router,
                  const CTrackIndex& index, bool tracks)
{
    const double gap = router.Rules().trackGap;
    if (!HasStubs(route, line.sides[0], line.sides[1], router.Rules().minimumStub))
        return false;
    const bool clean =
        EachNewSegment(line.points, route, [&](const CPosition& a, const CPosition& b, size_t j) {
            // A stub keeps the clearance once it is off its own box.
            CPosition from = a, till = b;
            if (j == 0)
                from = a + (b - a) * (router.Rules().minimumStub / Length(a, b));
            if (j + 2 == route.size())
                till = b + (a - b) * (router.Rules().minimumStub / Length(a, b));
            return router.IsSegmentClean(a, b, 0.0) &&
                   router.IsSegmentClean(from, till, router.Rules().passClearance) &&
                   !(tracks && index.Conflicts(id, a, b, gap)) && !router.RunsAlongFrame(a, b, gap);
        });
    // Last: it asks about every pair of segments, where most tries fail on one of them.
    return clean && !MeetsItself(route);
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

} // namespace RoutePlanning

} // namespace Diagram
