// The route planner's lines and their first routes: the lines collected with their boxes and
// ends, a route for each from the two-elbow shape or a search, and the batches routed side by side.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routesearchers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/routeobstacle.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// Counts the routes as taken once each, or the times given for each, as Occupy does one after
// another: with workers, in bands of channel lines side by side.
void OccupyAll(COrthogonalRouter& router, const std::vector<const TPoints*>& routes, bool nearest,
               CPlanWorkers* workers, const std::vector<int>* times)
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

// Every line starts on its plain route; a clean one takes its channels and connection points at
// once, the others are listed to be routed anew.
void TakePlainRoutes(std::vector<stLine>& lines, COrthogonalRouter& router, COccupancy& occupancy,
                     std::vector<size_t>& unclean, CPlanWorkers* workers)
{
    // The clean routes are counted as taken once all are collected.
    std::vector<size_t> taken;
    for (size_t l = 0; l < lines.size(); ++l) {
        const stLine& line = lines[l];
        const bool clean = !line.movable || (router.IsPathClean(line.points, 0.0) &&
                                             HasStubs(line.points, line.sides[0], line.sides[1], router.Rules().minimumStub));
        if (clean) {
            taken.push_back(l);
            for (int e = 0; e < 2; ++e)
                occupancy.Take(line.owners[e], line.sides[e],
                               Along(e == 0 ? line.points.front() : line.points.back(), line.sides[e]));
        } else {
            unclean.push_back(l);
        }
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
        const stRoutingRules& rules = occupancy.Rules();
        for (double spacing : {rules.spacing, rules.crowdedSpacing, rules.fullSpacing}) {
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
    TPoints best;
    double bestCost = 0;
    for (const auto& a : options[0]) {
        for (const auto& b : options[1]) {
            TPoints shape = PlainShape(router.Rules(), a.point, a.side, b.point, b.side,
                                       line.centreOffset, line.margin);
            if (shape.empty() || !router.IsPathClean(shape, router.Rules().passClearance))
                continue;
            bool alongFrame = false;
            for (size_t i = 1; i < shape.size() && !alongFrame; ++i)
                alongFrame = router.RunsAlongFrame(shape[i - 1], shape[i], router.Rules().trackGap);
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
    std::unordered_map<int32_t, size_t> from;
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
        for (int32_t owner : line.owners) {
            if (const auto it = from.find(owner); it != from.end())
                first = std::max(first, it->second);
        }
        const size_t b = withRoom(first);
        while (batches.size() <= b) {
            batches.emplace_back();
            room.push_back(batches.size());
        }
        batches[b].push_back(l);
        for (int32_t owner : line.owners)
            from[owner] = b + 1;
    }
    return batches;
}

// Routes anew each line whose plain route is not clean. The lines of a batch are routed side
// by side from the channels and connection points as the batch found them, then take their
// routes in order. No two lines of a batch meet one box (BatchesApart), so that the points a
// line takes change the ends offered to none of the others. The lines that find no clean route
// at all keep their route and are listed in unrouted.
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
    const bool sharp = lines.size() >= router.Rules().manyLines;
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
bool OnSharedTrack(const stRoutingRules& rules, const stLine& line, int id,
                   const CTrackIndex& index)
{
    for (size_t k = 0; line.movable && k + 1 < line.points.size(); ++k)
        if (index.Conflicts(id, line.points[k], line.points[k + 1], rules.trackGap))
            return true;
    return false;
}

} // namespace RoutePlanning

} // namespace Diagram
