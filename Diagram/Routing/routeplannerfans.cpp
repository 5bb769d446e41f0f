// The fans of lines whose ends lie closer than the track gap on one side of a box: each line
// turns off onto a track of its own after a stub only as long as its place in the fan needs.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

bool FanEnd(const stLine& line, size_t l, int e, stFanEnd& out)
{
    const TPoints& points = line.points;
    if (points.size() < 3)
        return false;
    const size_t n = points.size();
    const CPosition& p0 = e == 0 ? points[0] : points[n - 1];
    const CPosition& p1 = e == 0 ? points[1] : points[n - 2];
    const CPosition& p2 = e == 0 ? points[2] : points[n - 3];
    const int32_t side = line.sides[e];
    if (Along(p1, side) != Along(p0, side) || Along(p2, side) == Along(p1, side))
        return false;
    // The turn runs along the side: its ends lie as far out.
    const bool acrossX = IsHorizontalSide(side);
    if ((acrossX ? p2.GetX() : p2.GetY()) != (acrossX ? p1.GetX() : p1.GetY()))
        return false;
    out = {l, e, Along(p0, side), Length(p0, p1), Along(p2, side) > Along(p1, side) ? 1 : -1};
    return true;
}

TPoints FanJog(const TPoints& points, int end, int32_t side, double stub, double track)
{
    TPoints route = points;
    if (end == 1)
        std::reverse(route.begin(), route.end());
    const CPosition p0 = route[0], p1 = route[1], p2 = route[2];
    const bool acrossX = IsHorizontalSide(side);
    const double out = side == 0 || side == 270 ? 1.0 : -1.0;
    // A point the given distance out from the side at the given place along it.
    auto at = [&](double distance, double along) {
        const double across = (acrossX ? p0.GetX() : p0.GetY()) + out * distance;
        return acrossX ? CPosition(across, along) : CPosition(along, across);
    };
    const double from = Along(p0, side), to = Along(p2, side);
    // The jog goes the way the turn does, no further than the turn reaches.
    const double jog = std::clamp(track, std::min(from, to), std::max(from, to));
    TPoints jogged{p0, at(stub, from), at(stub, jog), at(Length(p0, p1), jog)};
    jogged.insert(jogged.end(), route.begin() + 2, route.end());
    COrthogonalRouter::KeepElbowsIn(jogged);
    if (end == 1)
        std::reverse(jogged.begin(), jogged.end());
    return jogged;
}

bool WithinRoute(const TPoints& route, const CPosition& a, const CPosition& b)
{
    for (size_t k = 0; k + 1 < route.size(); ++k)
        if (Within(a, b, route[k], route[k + 1]))
            return true;
    return false;
}

namespace {

// Whether the line may take the candidate route in place of its own: clean of the boxes and
// the frames, its stubs straight, meeting neither itself nor, where it holds anything anew,
// another line's track, crossing no more lines than slack more and bending no more than the
// most. The change in the lines it crosses goes to change.
bool FanRouteClean(const std::vector<stLine>& lines, size_t l, const TPoints& candidate,
                   const COrthogonalRouter& router, const CTrackIndex& index,
                   const CCrossingCells& cells, int& change, int slack)
{
    const stLine& line = lines[l];
    const int id = static_cast<int>(l);
    if (candidate == line.points || Elbows(candidate) > router.Rules().mostBends ||
        !CleanInstead(line, id, candidate, router, index, false))
        return false;
    for (size_t k = 0; k + 1 < candidate.size(); ++k)
        if (!WithinRoute(line.points, candidate[k], candidate[k + 1]) &&
            index.Conflicts(id, candidate[k], candidate[k + 1], router.Rules().trackGap))
            return false;
    change = cells.Change(id, line.points, candidate);
    return change <= slack;
}

} // namespace

// The track nearest to the start, the way the end's route turns, on which the stub's run from
// the distance given out to where it turns keeps a track gap from the other lines; the turn's
// far end where none does before it.
double FanTrack(const stRoutingRules& rules, const stLine& line, int id, const stFanEnd& f,
                double stub, double start, const std::vector<stLine>& lines,
                const CTrackIndex& index)
{
    const double gap = rules.trackGap;
    const int32_t side = line.sides[f.end];
    const TPoints& points = line.points;
    const size_t n = points.size();
    const CPosition& p0 = f.end == 0 ? points[0] : points[n - 1];
    const CPosition& p1 = f.end == 0 ? points[1] : points[n - 2];
    const CPosition& p2 = f.end == 0 ? points[2] : points[n - 3];
    const double limit = Along(p2, side);
    const bool acrossX = IsHorizontalSide(side);
    const double out = side == 0 || side == 270 ? 1.0 : -1.0;
    const double from = (acrossX ? p0.GetX() : p0.GetY()) + out * stub;
    const double to = acrossX ? p1.GetX() : p1.GetY();
    double track = start;
    if ((track - limit) * f.turn >= 0)
        return limit;
    for (int hop = 0; hop <= rules.fanTries; ++hop) {
        const CPosition a = acrossX ? CPosition(from, track) : CPosition(track, from);
        const CPosition b = acrossX ? CPosition(to, track) : CPosition(track, to);
        const CTrackIndex::stSegmentOf by = index.BlockingSegment(id, a, b, gap);
        if (by.line < 0)
            return track;
        const CPosition& c = lines[static_cast<size_t>(by.line)].points[by.segment];
        track = Along(c, side) + f.turn * gap;
        if ((track - limit) * f.turn >= 0)
            return limit;
    }
    return limit;
}

CCrossingCells& stFanCells::Get(const std::vector<stLine>& lines)
{
    if (!cells)
        cells = cache ? &cache->For(lines) : (own = std::make_unique<CCrossingCells>(lines)).get();
    return *cells;
}

std::optional<int> JogFanEnd(std::vector<stLine>& lines, const stFanEnd& planned,
                             const std::vector<double>& tracks, const COrthogonalRouter& router,
                             CTrackIndex& index, stFanCells& cells, int first, int last,
                             int slack)
{
    // An earlier move of the line's other end may have changed this one's.
    stFanEnd f;
    stLine& line = lines[planned.line];
    if (!FanEnd(line, planned.line, planned.end, f) || f.turn != planned.turn)
        return std::nullopt;
    CCrossingCells& crossings = cells.Get(lines);
    const double gap = router.Rules().trackGap;
    const int id = static_cast<int>(f.line);
    // The tracks given first, else the nearest free one from its own point past the lines in
    // the way.
    std::vector<double> starts = tracks;
    if (std::find(starts.begin(), starts.end(), f.along) == starts.end())
        starts.push_back(f.along);
    for (const double start : starts) {
        for (int t = first; t <= last; ++t) {
            const double stub = router.Rules().minimumStub + gap * t;
            if (stub + gap > f.stub)
                break;
            const double at = FanTrack(router.Rules(), line, id, f, stub, start, lines, index);
            const TPoints candidate = FanJog(line.points, f.end, line.sides[f.end], stub, at);
            int change = 0;
            if (!FanRouteClean(lines, f.line, candidate, router, index, crossings, change, slack))
                continue;
            SetRoute(lines, f.line, candidate, index);
            crossings.Replace(id, line.points);
            return change;
        }
    }
    return std::nullopt;
}

namespace {

// The tracks of the fans of a side whose ends are sorted along it, and the order their lines
// take them in. Fans: runs of ends each closer than the track gap to the one before. Of a fan's
// lines that turn towards the low end, the innermost keeps its point and each one further out
// takes a track a track gap below the one before; those that turn the other way take theirs
// from a track gap above (or their own innermost point) up. The outermost turns off first.
void PlanFanRuns(const std::vector<stFanEnd>& ends, double gap, std::vector<double>& planned,
                 std::vector<size_t>& order)
{
    planned.assign(ends.size(), 0.0);
    order.clear();
    for (size_t first = 0; first < ends.size();) {
        size_t last = first + 1;
        while (last < ends.size() && ends[last].along - ends[last - 1].along < gap)
            ++last;
        if (last - first >= 2) {
            std::vector<size_t> low, high;
            for (size_t i = first; i < last; ++i)
                (ends[i].turn < 0 ? low : high).push_back(i);
            std::reverse(high.begin(), high.end());
            for (const std::vector<size_t>* wing : {&low, &high}) {
                if (wing->empty())
                    continue;
                const int turn = wing == &low ? -1 : 1;
                double inner = ends[wing->back()].along;
                if (turn > 0 && !low.empty())
                    inner = std::max(inner, ends[low.back()].along + gap);
                for (size_t place = 0; place < wing->size(); ++place) {
                    const size_t beyond = wing->size() - 1 - place;
                    planned[(*wing)[place]] =
                        beyond == 0 ? inner
                                    : (turn < 0 ? std::floor(inner) : std::ceil(inner)) +
                                          turn * gap * static_cast<double>(beyond);
                    order.push_back((*wing)[place]);
                }
            }
        }
        first = last;
    }
}

} // namespace

std::vector<size_t> PartFans(std::vector<stLine>& lines, const COrthogonalRouter& router,
                             CTrackIndex& index, CCrossingCellsCache* cache)
{
    const double gap = router.Rules().trackGap;
    // The ends of fans on each side, the sides in the order of their first line.
    std::map<std::pair<int32_t, int32_t>, size_t> sideOf;
    std::vector<std::vector<stFanEnd>> sides;
    for (size_t l = 0; l < lines.size(); ++l) {
        const stLine& line = lines[l];
        if (!line.movable)
            continue;
        const uint32_t stubs =
            EndStubs(line.points, line.sides[0], line.sides[1], router.Rules().minimumStub);
        for (int e = 0; e < 2; ++e) {
            stFanEnd end;
            if (line.owners[e] < 0 || !(stubs & (1u << e)) || !FanEnd(line, l, e, end))
                continue;
            const auto [it, added] = sideOf.emplace(std::make_pair(line.owners[e], line.sides[e]),
                                                    sides.size());
            if (added)
                sides.emplace_back();
            sides[it->second].push_back(end);
        }
    }
    // Every line's end on each side of a fan.
    std::vector<std::vector<TSideEnd>> every(sides.size());
    for (size_t l = 0; l < lines.size(); ++l)
        for (int e = 0; e < 2; ++e)
            if (const auto it = sideOf.find({lines[l].owners[e], lines[l].sides[e]});
                lines[l].owners[e] >= 0 && it != sideOf.end())
                every[it->second].emplace_back(l, e);
    std::vector<size_t> moved;
    stFanCells cells{cache};
    std::vector<double> planned;
    std::vector<size_t> order;
    std::vector<std::pair<size_t, TPoints>> before;
    for (size_t s = 0; s < sides.size(); ++s) {
        std::vector<stFanEnd>& ends = sides[s];
        if (ends.size() < 2)
            continue;
        std::sort(ends.begin(), ends.end(), [](const stFanEnd& a, const stFanEnd& b) {
            return a.along != b.along ? a.along < b.along : a.line < b.line;
        });
        // A side whose stubs keep their places in the fans needs no plan of its own: a jog
        // only shortens a stub.
        const std::vector<TSideEnd>& side = every[s];
        const bool crowded = FansTooLong(router.Rules(), lines, side) > 0;
        before.clear();
        if (crowded)
            for (const stFanEnd& f : ends)
                before.emplace_back(f.line, lines[f.line].points);
        PlanFanRuns(ends, gap, planned, order);
        for (size_t i : order)
            if (JogFanEnd(lines, ends[i], {planned[i]}, router, index, cells, 0,
                          router.Rules().fanTries, 0))
                moved.push_back(ends[i].line);
        if (!crowded)
            continue;
        if (const int tooLong = FansTooLong(router.Rules(), lines, side); tooLong > 0 &&
            PlanCrowdedSide(lines, side, before, tooLong, router, index, cells))
            for (const auto& [l, route] : before)
                moved.push_back(l);
    }
    SortUnique(moved);
    return moved;
}

} // namespace RoutePlanning

} // namespace Diagram
