// The last mending of the lines a reader takes for one, the searches for fewer elbows, and the
// lines that still break a rule of the routes.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// Whether segment k of the line and segment j of the other run closer than the track gap beside
// each other over more than a track gap of their length, leaving out the room round the lines'
// ends and round a box both join, and where both are stubs of one side of one box (they keep
// the spacing of their points there): lines a reader takes for one.
bool ReadAsOne(const stRoutingRules& rules, const stLine& line, size_t k, const stLine& other,
               size_t j)
{
    const double gap = rules.trackGap;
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
            if (stubJ && line.owners[e] >= 0 && line.owners[e] == other.owners[f] &&
                line.sides[e] == other.sides[f] && across != (vertical ? c.GetX() : c.GetY()))
                return false;
        }
    }
    std::vector<std::pair<double, double>> out;
    for (const stLine* l : {&line, &other}) {
        for (const CPosition* end : {&l->points.front(), &l->points.back()}) {
            if (std::abs((vertical ? end->GetX() : end->GetY()) - across) <= rules.endRoom)
                out.emplace_back(along(*end) - rules.endRoom, along(*end) + rules.endRoom);
        }
        for (int e = 0; e < 2; ++e) {
            if (l->owners[e] < 0 ||
                (line.owners[0] != l->owners[e] && line.owners[1] != l->owners[e]) ||
                (other.owners[0] != l->owners[e] && other.owners[1] != l->owners[e]))
                continue;
            const CRectangle& box = l->boxes[e];
            const double from = vertical ? box.GetLeft() : box.GetTop();
            const double till = vertical ? box.GetRight() : box.GetBottom();
            if (across >= from - rules.meetingRound && across <= till + rules.meetingRound)
                out.emplace_back((vertical ? box.GetTop() : box.GetLeft()) - rules.meetingRound,
                                 (vertical ? box.GetBottom() : box.GetRight()) + rules.meetingRound);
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
void SegmentReadAsOneWith(const stRoutingRules& rules, const std::vector<stLine>& lines, size_t l, size_t k,
                          const CTrackIndex& index, std::vector<int>& near, std::vector<int>& others)
{
    const stLine& line = lines[l];
    near.clear();
    index.Blockers(static_cast<int>(l), line.points[k], line.points[k + 1],
                   rules.trackGap, near);
    for (int o : near) {
        const stLine& other = lines[static_cast<size_t>(o)];
        for (size_t j = 0; j + 1 < other.points.size(); ++j) {
            if (ReadAsOne(rules, line, k, other, j)) {
                others.push_back(o);
                break;
            }
        }
    }
}

// The other lines that the line runs on one track with, or too close beside, as a reader sees
// them (ReadAsOne), into others.
void ReadAsOneWith(const stRoutingRules& rules, const std::vector<stLine>& lines, size_t l, const CTrackIndex& index,
                   std::vector<int>& others)
{
    others.clear();
    std::vector<int> near;
    for (size_t k = 0; k + 1 < lines[l].points.size(); ++k)
        SegmentReadAsOneWith(rules, lines, l, k, index, near, others);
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
    ReadAsOneWith(router.Rules(), lines, l, index, with);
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
        router.Occupy(lines[static_cast<size_t>(o)].points, router.Rules().othersDear);
    router.Occupy(line.points, router.Rules().ownDear);
    const bool found =
        router.Route({{line.points.front(), line.sides[0]}}, {{line.points.back(), line.sides[1]}},
                     route, router.Rules().rerouteReach, 0, nullptr, elbow);
    router.Occupy(line.points, -router.Rules().ownDear);
    for (int o : others)
        router.Occupy(lines[static_cast<size_t>(o)].points, -router.Rules().othersDear);
    return found;
}

// Routes near the line's own that may take it off another's track or out of its hook: the
// segment that runs as one with another moved across, the loop cut, a jog taken out, a segment
// moved onto the line of the one two before or after it, and last one searched anew between its
// ends, each elbow costing the length given. Stops at the first the line takes: as TakeApart
// gives it, or the searched one as TakeRoute does.
bool ApartNearby(std::vector<stLine>& lines, size_t l, COrthogonalRouter& router,
                 CTrackIndex& index, CCrossingCellsCache* cache,
                 double elbow)
{
    TPoints candidate;
    const size_t n = lines[l].points.size();
    // A segment that runs as one with another moves across, nearest first.
    std::vector<int> near, with;
    for (size_t k = 0; k + 1 < n; ++k) {
        with.clear();
        SegmentReadAsOneWith(router.Rules(), lines, l, k, index, near, with);
        if (with.empty())
            continue;
        const bool stubs = HasStubs(lines[l].points, lines[l].sides[0], lines[l].sides[1], router.Rules().minimumStub);
        for (int m = 1; m <= router.Rules().trackTries; ++m) {
            for (double delta : {router.Rules().trackGap * m, -router.Rules().trackGap * m}) {
                candidate = lines[l].points;
                if (Shifted(router.Rules(), lines[l], k, delta, stubs, candidate) &&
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
            for (int d = 1; d <= router.Rules().trackTries * static_cast<int>(router.Rules().trackGap); ++d) {
                for (double delta : {static_cast<double>(d), static_cast<double>(-d)}) {
                    for (size_t k : {size_t{1}, m - 3}) {
                        if (k == 0 || k + 2 >= m)
                            continue;
                        candidate = cut.points;
                        if (Shifted(router.Rules(), cut, k, delta, false, candidate) &&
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
                    double elbow)
{
    auto apart = [&](size_t m) {
        if (!lines[m].movable)
            return;
        lines[m].stuck = 0;
        SeparateTracks(lines, router, index, {m}, nullptr, cache);
    };
    if (!others.empty()) {
        apart(l);
        ReadAsOneWith(router.Rules(), lines, l, index, others);
        for (int o : others)
            apart(static_cast<size_t>(o));
        ReadAsOneWith(router.Rules(), lines, l, index, others);
    }
    if (others.empty() && !Hooked(lines[l].points))
        return;
    if (!ApartNearby(lines, l, router, index, cache, elbow)) {
        for (int o : others)
            if (lines[static_cast<size_t>(o)].movable &&
                ApartNearby(lines, static_cast<size_t>(o), router, index, cache, elbow))
                break;
    }
    ReadAsOneWith(router.Rules(), lines, l, index, others);
}

std::vector<size_t> PartReadAsOne(std::vector<stLine>& lines, COrthogonalRouter& router,
                                  CTrackIndex& index, CCrossingCellsCache* cache)
{
    std::vector<size_t> left;
    std::vector<int> others;
    for (size_t l = 0; l < lines.size(); ++l) {
        if (!lines[l].movable)
            continue;
        ReadAsOneWith(router.Rules(), lines, l, index, others);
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
// moved running as one with another, hooked, through a box, or bending more than the rules' most elbows
// times where it bent fewer before; else puts every line moved back.
bool TakeWithFewerElbows(std::vector<stLine>& lines, size_t l, TPoints candidate, double elbow,
                         COrthogonalRouter& router, CTrackIndex& index, CCrossingCellsCache* cache)
{
    stLine& line = lines[l];
    const int elbows = Elbows(line.points);
    CutLoops(candidate);
    if (Elbows(candidate) >= elbows || !HasStubs(candidate, line.sides[0], line.sides[1], router.Rules().minimumStub) ||
        !router.IsPathClean(candidate, 0.0) || MeetsItself(candidate))
        return false;
    std::vector<TPoints> before;
    before.reserve(lines.size());
    for (const stLine& each : lines)
        before.push_back(each.points);
    SetRoute(lines, l, std::move(candidate), index);
    std::vector<int> others;
    ReadAsOneWith(router.Rules(), lines, l, index, others);
    PartFromOthers(lines, l, router, index, cache, others, elbow);
    std::vector<size_t> changed;
    for (size_t m = 0; m < lines.size(); ++m)
        if (lines[m].points != before[m])
            changed.push_back(m);
    bool clean = Elbows(line.points) < elbows;
    for (size_t m : changed) {
        if (!clean)
            break;
        ReadAsOneWith(router.Rules(), lines, m, index, others);
        clean = others.empty() && !Hooked(lines[m].points) &&
                router.IsPathClean(lines[m].points, 0.0) &&
                (m == l || Elbows(lines[m].points) <= std::max(router.Rules().mostElbows, Elbows(before[m])));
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
    const stRoutingRules& rules = router.Rules();
    std::vector<size_t> taken;
    for (size_t l = 0; l < lines.size(); ++l) {
        stLine& line = lines[l];
        if (!line.movable || Elbows(line.points) <= router.Rules().mostBends)
            continue;
        const std::vector<COrthogonalRouter::stEnd> from{{line.points.front(), line.sides[0]}};
        const std::vector<COrthogonalRouter::stEnd> to{{line.points.back(), line.sides[1]}};
        bool took = false;
        for (size_t c = 0; c < std::size(rules.fewerElbowCosts) && !took; ++c) {
            const double elbow = rules.fewerElbowCosts[c] * rules.elbow;
            // A search near the line that leaves its own channels, else the shortest way
            // whatever the channels hold.
            for (bool crowded : {true, false}) {
                COrthogonalRouter::stRoute route;
                router.Occupy(line.points, rules.ownDear);
                const bool found =
                    crowded ? router.Route(from, to, route, rules.rerouteReach, 0, nullptr, elbow)
                            : router.RouteUncrowded(from, to, route, nullptr, elbow);
                router.Occupy(line.points, -rules.ownDear);
                if (found && TakeWithFewerElbows(lines, l, std::move(route.points), elbow,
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

std::vector<size_t> RuleBreakers(const stRoutingRules& rules, const std::vector<stLine>& lines,
                                 CTrackIndex& index,
                                 CPlanWorkers* workers)
{
    // Asked of every line once the passes are done: side by side.
    return GatheredSideBySide<size_t>(index, workers, lines.size(),
                                      [&](size_t first, size_t end, std::vector<size_t>& out) {
                                          std::vector<int> others;
                                          for (size_t l = first; l < end; ++l) {
                                              if (!lines[l].movable)
                                                  continue;
                                              ReadAsOneWith(rules, lines, l, index, others);
                                              if (!others.empty() || Hooked(lines[l].points) ||
                                                  Elbows(lines[l].points) > rules.mostBends)
                                                  out.push_back(l);
                                          }
                                      });
}

namespace
{

// A route searched anew for a rule breaker, its loops cut: whether it keeps its stubs, clears
// the boxes, does not meet itself and bends at most the rules' most bends.
bool FitsBreaker(const stLine& line, TPoints& route, const COrthogonalRouter& router)
{
    CutLoops(route);
    return HasStubs(route, line.sides[0], line.sides[1], router.Rules().minimumStub) &&
           router.IsPathClean(route, 0.0) && !MeetsItself(route) &&
           Elbows(route) <= router.Rules().mostBends;
}

} // namespace

std::vector<size_t> RerouteBreakers(std::vector<stLine>& lines, const std::vector<size_t>& breakers,
                                    COrthogonalRouter& router, CTrackIndex& index)
{
    const double elbow = router.Rules().breakerElbowCost * router.Rules().elbow;
    std::vector<size_t> rerouted;
    std::vector<int> others;
    for (size_t l : breakers) {
        stLine& line = lines[l];
        ReadAsOneWith(router.Rules(), lines, l, index, others);
        COrthogonalRouter::stRoute route;
        if (!SearchNearAwayFrom(lines, l, others, router, elbow, route))
            continue;
        if (!FitsBreaker(line, route.points, router))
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

namespace
{

// Whether line l now runs as one with no line and keeps every rule of its own; the router's
// counts follow its new route. Else it takes back the route it had.
bool KeepsApart(std::vector<stLine>& lines, size_t l, const TPoints& before,
                COrthogonalRouter& router, CTrackIndex& index, std::vector<int>& others)
{
    stLine& line = lines[l];
    ReadAsOneWith(router.Rules(), lines, l, index, others);
    if (line.points != before && others.empty() && !Hooked(line.points) &&
        !MeetsItself(line.points)) {
        router.Occupy(before, -1);
        router.Occupy(line.points);
        line.stuck = 0;
        line.unroutable = 0;
        return true;
    }
    if (line.points != before)
        SetRoute(lines, l, before, index);
    return false;
}

} // namespace

std::vector<size_t> PartBreakersCleanly(std::vector<stLine>& lines,
                                        const std::vector<size_t>& breakers,
                                        COrthogonalRouter& router, CTrackIndex& index)
{
    const stRoutingRules& rules = router.Rules();
    std::vector<size_t> parted, left;
    std::vector<int> others;
    // First each moved off the other's track, as far as the widest gaps' crowds need: that
    // keeps its shape, and crosses about the lines it did.
    for (size_t l : breakers) {
        stLine& line = lines[l];
        // Its partner of the pair may have moved already.
        ReadAsOneWith(rules, lines, l, index, others);
        if (!line.movable || others.empty())
            continue;
        const TPoints before = line.points;
        line.stuck = 0;
        SeparateTracks(lines, router, index, {l}, nullptr, nullptr, nullptr,
                       rules.lastTrackTries);
        if (KeepsApart(lines, l, before, router, index, others))
            parted.push_back(l);
        else
            left.push_back(l);
    }
    // Then searched anew away from the lines it runs as one with, elbows dearer each time.
    for (size_t l : left) {
        stLine& line = lines[l];
        ReadAsOneWith(rules, lines, l, index, others);
        if (others.empty())
            continue;
        for (double cost : rules.fewerElbowCosts) {
            COrthogonalRouter::stRoute route;
            if (!SearchNearAwayFrom(lines, l, others, router, cost * rules.elbow, route))
                continue;
            if (!FitsBreaker(line, route.points, router) || Hooked(route.points))
                continue;
            const TPoints before = line.points;
            if (TakeRoute(lines, l, route.points, router, index, {}, nullptr, nullptr) &&
                KeepsApart(lines, l, before, router, index, others)) {
                parted.push_back(l);
                break;
            }
            ReadAsOneWith(rules, lines, l, index, others);
        }
    }
    return parted;
}

} // namespace RoutePlanning

} // namespace Diagram
