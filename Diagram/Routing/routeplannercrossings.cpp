// The route planner's passes that have the lines cross fewer others: the two-elbow shapes that
// cross the fewest, routes searched anew, and the last repair of the crossings.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routesearchers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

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
                if (!occupancy.Choose(line.owners[e], box, side, wanted, occupancy.Rules().spacing,
                                      along))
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
    const CPosition& centreOffset = line.centreOffset;
    for (const auto& a : options[0]) {
        for (const auto& b : options[1]) {
            stLine candidate;
            candidate.points = PlainShape(router.Rules(), a.point, a.side, b.point, b.side, centreOffset,
                                          line.margin);
            if (candidate.points.empty() || !router.IsPathClean(candidate.points, router.Rules().passClearance))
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
    for (int32_t box : line.owners)
        if (box == other.owners[0] || box == other.owners[1])
            return true;
    return false;
}

// Whether a route that changed from one to the other may change what FewestCrossingShape finds
// for a line whose shapes it weighed in the boxes given: a segment of either that comes within
// the track gap of one.
bool ChangeReaches(const TPoints& before, const TPoints& after,
                   const std::vector<CRectangle>& weighed, double trackGap)
{
    const double reach = trackGap + 1;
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
    COccupancy occupancy(router.Rules());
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
                        ChangeReaches(change.before, other.points, choices[b].weighed,
                                      router.Rules().trackGap);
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

namespace {

// The router's counts of taken channels made anew from the routes, each route counted on its
// nearest channels, as the searches that weigh crossings read them.
void CountEveryRouteAnew(const std::vector<stLine>& lines, COrthogonalRouter& router,
                         CRouteSearchers& searchers)
{
    router.ClearOccupancy();
    std::vector<const TPoints*> routes;
    for (const stLine& line : lines)
        routes.push_back(&line.points);
    OccupyAll(router, routes, true, &searchers.Workers());
}

} // namespace

// The search weighs each line it crosses as length, the lines counted on the channels nearest
// to them: the first searches and the moves apart weigh length and crowding alone.
void FewerCrossingRoutes(std::vector<stLine>& lines, COrthogonalRouter& router, CTrackIndex& index,
                         CRouteSearchers& searchers, CCrossingCells& cells)
{
    CountEveryRouteAnew(lines, router, searchers);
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
    uint64_t budget = router.Rules().crossingBudget;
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
                searched[b].route, router.Rules().crossingReach, router.Rules().crossingSteps, router.Rules().crossingLength, &workspace);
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
                    Length(line.points) * router.Rules().longer + 2 * router.Rules().channel;
                const int elbows = Elbows(line.points) + router.Rules().moreElbows;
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
    const double gap = router.Rules().trackGap;
    if (!CleanInstead(line, id, candidate, router, index, false))
        return false;
    SetRoute(lines, l, candidate, index);
    const bool stubs = HasStubs(line.points, line.sides[0], line.sides[1], router.Rules().minimumStub);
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
        for (int m = 1; m <= router.Rules().trackTries; ++m) {
            for (double delta : {gap * m, -gap * m}) {
                out = line.points;
                if (!Shifted(router.Rules(), line, k, delta, stubs, out) ||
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
                                 occupancy.Rules().spacing, along))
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
    if (lines.size() >= router.Rules().manyLines)
        return;
    CCrossingCells& cells = cache.For(lines);
    CountEveryRouteAnew(lines, router, searchers);
    const TPoints none;
    int worst = 0;
    for (const stLine& line : lines)
        if (line.movable)
            worst = std::max(worst, Elbows(line.points));
    worst = std::min(worst, router.Rules().mostElbows);
    COccupancy occupancy(router.Rules());
    for (const stLine& line : lines)
        for (int e = 0; e < 2; ++e)
            occupancy.Take(line.owners[e], line.sides[e], EndAlong(line, e));
    // Each weight with the line's own ends, then with free points on the other sides offered.
    constexpr size_t kWeights = std::size(stRoutingRules().repairCrossing);
    constexpr size_t kTries = 2 * kWeights;
    using TEnds = std::vector<COrthogonalRouter::stEnd>;
    std::vector<std::array<TEnds, 2>> ends;
    const size_t batch = CRouteSearchers::BatchSize(lines.size());
    std::vector<size_t> which;
    std::vector<stSearched> searched;
    std::vector<int> others;
    uint64_t budget = router.Rules().repairBudget;
    for (int pass = 0; pass < router.Rules().repairPasses && budget > 0; ++pass) {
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
                    from, to, searched[item].route, router.Rules().rerouteReach,
                    router.Rules().repairSteps, router.Rules().repairCrossing[t % kWeights],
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
                const int elbows = std::min(worst, Elbows(kept) + router.Rules().moreElbows);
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
                                                Along(p, sides[e]), router.Rules().spacing, along) &&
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
                            ReadAsOneWith(router.Rules(), lines, l, index, others);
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

} // namespace RoutePlanning

} // namespace Diagram
