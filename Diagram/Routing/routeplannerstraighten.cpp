// The route planner's passes that straighten the routes: jogs taken out, tangles untied and
// elbows taken down.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routesearchers.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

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
    const double gap = router.Rules().trackGap;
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
        const bool stubs = HasStubs(line.points, line.sides[0], line.sides[1], router.Rules().minimumStub);
        TPoints moved = line.points;
        // The part a slide changes, in a buffer kept over the tries: the tries are many.
        TPoints parted;
        const TPoints none;
        // The slides in the order they are tried: a track gap further each time, up first.
        std::vector<double> deltas;
        for (int m = 1; m <= router.Rules().uncrossTries; ++m)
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
                if (!Shifted(router.Rules(), line, k, deltas[d], stubs, moved))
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
                !(boxesClean[b] && TracksClearInstead(router.Rules(), lines[l], id, routes[b], index)))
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
                             {{line.points.back(), line.sides[1]}}, route, router.Rules().rerouteReach)) {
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
    const double gap = router.Rules().trackGap;
    std::optional<CCrossingCells> own;
    CCrossingCells* cells = nullptr;
    TPoints candidate, best;
    std::vector<double> ats;
    for (size_t l = 0; l < lines.size(); ++l) {
        stLine& line = lines[l];
        if (!line.movable || Elbows(line.points) <= router.Rules().mostElbows)
            continue;
        if (!cells)
            cells = cache ? &cache->For(lines) : &own.emplace(lines);
        const int id = static_cast<int>(l);
        TPoints points = COrthogonalRouter::KeepElbows(line.points);
        // Each run taken straight drops at least two elbows, so that this comes to an end.
        for (int elbows = Elbows(points); elbows > router.Rules().mostElbows;) {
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

} // namespace RoutePlanning

} // namespace Diagram
