// The fans of a crowded side planned as one. Where the lines that turn either way after their
// stubs are interleaved along a side, or turn off in the wrong order, the jog of one would cross
// its neighbours' stubs, and their stubs stay side by side: the side's lines then take its
// points anew, so that none crosses another beside the side, and turn off nested.
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

namespace {

// The end's point and the next one of its route.
std::pair<CPosition, CPosition> EndStretch(const TPoints& points, int end)
{
    const size_t n = points.size();
    return end == 0 ? std::make_pair(points[0], points[1])
                    : std::make_pair(points[n - 1], points[n - 2]);
}

// A line of the plan: its end on the side, where it leaves the strip beside the side that the
// fans' tracks may take (its turn, how far out it runs, and which point of its route from the
// end it reaches there), its route as the plan began, and the line as it was before the fans
// were parted.
struct stMember {
    size_t line;
    int end;
    stFanEnd exit;
    size_t far;
    TPoints now;
    stLine before;
};

// Plans of a side made at most, each without the lines the one before left unclean.
constexpr int kPlanAttempts = 8;

// The point of the route the place given from the end.
const CPosition& FromEnd(const TPoints& points, int end, size_t i)
{
    return end == 0 ? points[i] : points[points.size() - 1 - i];
}

// Where the line leaves the strip beside the side: the first stretch along the side that
// reaches past the strip, where the line could run straight out from its point to there clear
// of the boxes; else the first one that reaches past the run's own ends (near). False where the
// route leaves neither so, or leaves closer to the side than the shortest stub.
bool StripExit(const COrthogonalRouter& router, const stLine& line, size_t l, int end,
               const double strip[2], const double near[2], stFanEnd& exit, size_t& far)
{
    const TPoints& points = line.points;
    const int32_t side = line.sides[end];
    const CPosition& p0 = FromEnd(points, end, 0);
    const bool acrossX = IsHorizontalSide(side);
    bool found = false;
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const CPosition &a = FromEnd(points, end, i), &b = FromEnd(points, end, i + 1);
        const double from = Along(a, side), to = Along(b, side);
        const bool leaves = to < strip[0] || to > strip[1];
        if (from == to || (!leaves && (to >= near[0] && to <= near[1])) || (found && !leaves))
            continue;
        const double depth =
            acrossX ? std::abs(a.GetX() - p0.GetX()) : std::abs(a.GetY() - p0.GetY());
        if (depth < router.Rules().minimumStub)
            return found;
        if (found) {
            // Straight out from the point to there, clear of the boxes beyond the stub.
            const CPosition out =
                acrossX ? CPosition(a.GetX(), p0.GetY()) : CPosition(p0.GetX(), a.GetY());
            const CPosition start = p0 + (out - p0) * (router.Rules().minimumStub / depth);
            if (!router.IsSegmentClean(start, out, router.Rules().passClearance))
                return true;
        }
        exit = {l, end, Along(p0, side), depth, to > from ? 1 : -1};
        far = i + 1;
        found = true;
        if (leaves)
            return true;
    }
    return found;
}

// The line's route with its end at the point along the side given, straight out to where it
// leaves the strip and on from there as before.
TPoints Collapsed(const stLine& line, const stMember& m, double along)
{
    const TPoints& points = line.points;
    const int32_t side = line.sides[m.end];
    const CPosition& p0 = FromEnd(points, m.end, 0);
    const bool acrossX = IsHorizontalSide(side);
    const double out = side == 0 || side == 270 ? 1.0 : -1.0;
    auto at = [&](double distance) {
        const double across = (acrossX ? p0.GetX() : p0.GetY()) + out * distance;
        return acrossX ? CPosition(across, along) : CPosition(along, across);
    };
    TPoints route{at(0), at(m.exit.stub)};
    for (size_t i = m.far; i < points.size(); ++i)
        route.push_back(FromEnd(points, m.end, i));
    if (m.end == 1)
        std::reverse(route.begin(), route.end());
    COrthogonalRouter::KeepElbowsIn(route);
    return route;
}

// The tracks of a run of the side's lines sorted along it, those that turn towards the low end
// first: the innermost of each wing keeps its point (those that turn towards the high end start
// a track gap above the others), and each one further out takes a track a track gap further
// out, or its own point where that lies further still.
std::vector<double> WingTracks(const std::vector<stFanEnd>& placed, size_t low, double gap)
{
    std::vector<double> tracks(placed.size());
    for (size_t k = low; k-- > 0;)
        tracks[k] = k + 1 == low ? placed[k].along
                                 : std::min(placed[k].along, std::floor(tracks[k + 1]) - gap);
    for (size_t k = low; k < placed.size(); ++k) {
        const double along = placed[k].along;
        if (k == low)
            tracks[k] = low > 0 ? std::max(along, tracks[k - 1] + gap) : along;
        else
            tracks[k] = std::max(along, std::ceil(tracks[k - 1]) + gap);
    }
    return tracks;
}

} // namespace

int FansTooLong(const stRoutingRules& rules, const std::vector<stLine>& lines,
                const std::vector<TSideEnd>& side)
{
    // Where each end lies along the side and how long its straight stub runs.
    std::vector<std::pair<double, double>> stubs;
    for (const auto& [l, e] : side) {
        const stLine& line = lines[l];
        const auto [p0, p1] = EndStretch(line.points, e);
        const int32_t s = line.sides[e];
        stubs.emplace_back(Along(p0, s), Along(p1, s) == Along(p0, s) ? Length(p0, p1) : 0.0);
    }
    std::sort(stubs.begin(), stubs.end());
    std::vector<double> at;
    for (const auto& stub : stubs)
        at.push_back(stub.first);
    int count = 0;
    for (size_t i = 0; i < stubs.size(); ++i) {
        for (size_t j = i + 1; j < stubs.size() && at[j] - at[i] < rules.trackGap; ++j) {
            if (at[j] == at[i])
                continue;
            const auto below = std::lower_bound(at.begin(), at.end(), at[i]) - at.begin();
            const auto above = at.end() - std::upper_bound(at.begin(), at.end(), at[j]);
            const double needs =
                rules.minimumStub + rules.trackGap * static_cast<double>(std::max(below, above) + 1);
            if (std::min(stubs[i].second, stubs[j].second) > needs)
                ++count;
        }
    }
    return count;
}

namespace {

// The plan of one side: the lines it moves, and the change in the lines they cross.
struct stSidePlan {
    std::vector<stLine>& lines;
    const COrthogonalRouter& router;
    CTrackIndex& index;
    stFanCells& cells;
    CCrossingCells& crossings;
    int change = 0;

    void Take(size_t l, TPoints route)
    {
        if (route == lines[l].points)
            return;
        const int id = static_cast<int>(l);
        change += crossings.Change(id, lines[l].points, route);
        SetRoute(lines, l, std::move(route), index);
        crossings.Replace(id, lines[l].points);
    }

    // The run's lines take its points anew: those that leave the strip towards the low end take
    // its low part, the earliest to leave outermost, the others the high part, the earliest to
    // leave outermost there; each runs straight out to where it leaves, and turns off nested.
    // The strip is the run's, then as wide as the tracks its lines then take. Where a line does
    // not leave the strip the run keeps the routes it had.
    void PlanRun(std::vector<stMember>& members, const std::vector<size_t>& run)
    {
        const double gap = router.Rules().trackGap;
        std::vector<double> points;
        for (size_t m : run)
            points.push_back(members[m].exit.along);
        double lo = points.front(), hi = points.back();
        // A line that does not leave the run's own strip (it ends at a box beyond the side)
        // keeps its point and parts the run.
        std::vector<size_t> part;
        bool parted = false;
        for (size_t k = 0; k <= run.size(); ++k) {
            stMember* x = k < run.size() ? &members[run[k]] : nullptr;
            const double strip[2] = {lo, hi};
            if (x && StripExit(router, lines[x->line], x->line, x->end, strip, strip, x->exit,
                               x->far)) {
                part.push_back(run[k]);
                continue;
            }
            if (x) {
                parted = true;
                Take(x->line, x->now);
            }
            if (parted && part.size() >= 2)
                PlanRun(members, part);
            else if (parted)
                for (size_t m : part)
                    Take(members[m].line, members[m].now);
            part.clear();
        }
        if (parted)
            return;
        std::vector<size_t> order;
        std::vector<stFanEnd> placed;
        std::vector<double> tracks;
        size_t low = 0;
        for (int pass = 0; pass < 3; ++pass) {
            for (size_t m : run) {
                stMember& x = members[m];
                const double strip[2] = {lo, hi}, near[2] = {points.front(), points.back()};
                if (!StripExit(router, lines[x.line], x.line, x.end, strip, near, x.exit, x.far)) {
                    for (size_t k : run)
                        Take(members[k].line, members[k].now);
                    return;
                }
            }
            order = run;
            std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                const stFanEnd &fa = members[a].exit, &fb = members[b].exit;
                if (fa.turn != fb.turn)
                    return fa.turn < fb.turn;
                if (fa.stub != fb.stub)
                    return fa.turn < 0 ? fa.stub < fb.stub : fa.stub > fb.stub;
                return fa.line < fb.line;
            });
            placed.clear();
            low = 0;
            for (size_t k = 0; k < order.size(); ++k) {
                stFanEnd f = members[order[k]].exit;
                f.along = points[k];
                low += f.turn < 0 ? 1 : 0;
                placed.push_back(f);
            }
            tracks = WingTracks(placed, low, gap);
            const double wider[2] = {std::min(lo, tracks.front() - gap),
                                     std::max(hi, tracks.back() + gap)};
            if (wider[0] == lo && wider[1] == hi)
                break;
            lo = wider[0];
            hi = wider[1];
        }
        for (size_t k = 0; k < order.size(); ++k) {
            const stMember& m = members[order[k]];
            TPoints route = Collapsed(lines[m.line], m, points[k]);
            if (route != lines[m.line].points)
                Take(m.line, std::move(route));
        }
        // The outermost of each wing turns off first, after a stub as long as its place needs
        // where the crossings the run saved pay for what its jog crosses, else after the
        // shortest one from which it crosses no more.
        std::vector<std::pair<size_t, int>> jogs;
        for (size_t k = 0; k < low; ++k)
            jogs.emplace_back(k, static_cast<int>(k));
        for (size_t k = placed.size(); k-- > low;)
            jogs.emplace_back(k, static_cast<int>(placed.size() - 1 - k));
        const int most = router.Rules().fanTries + static_cast<int>(run.size());
        for (const auto& [k, place] : jogs) {
            // A line whose track is its own point stays: the innermost of the other wing still
            // runs beside it.
            if (tracks[k] == placed[k].along)
                continue;
            // Turning off at the stub, onto the turn's own track, first: a track of the wing
            // beyond the box's corner runs beside the lines of the side round it.
            const std::vector<double> starts{
                placed[k].turn * std::numeric_limits<double>::infinity(), tracks[k]};
            std::optional<int> jogged = JogFanEnd(lines, placed[k], starts, router, index,
                                                  cells, 0, place, std::max(0, -change));
            if (!jogged)
                jogged = JogFanEnd(lines, placed[k], starts, router, index, cells, place + 1,
                                   most, 0);
            if (jogged)
                change += *jogged;
        }
    }

    // The lines the plan moved that run through a box, beside another line as one or meet
    // themselves, or bend too often.
    std::vector<size_t> Unclean(const std::vector<stMember>& members) const
    {
        const stRoutingRules& rules = router.Rules();
        std::vector<int> others;
        std::vector<size_t> unclean;
        for (size_t i = 0; i < members.size(); ++i) {
            const stMember& m = members[i];
            const TPoints& route = lines[m.line].points;
            if (route == m.now)
                continue;
            stLine was = lines[m.line];
            was.points = m.now;
            if (Elbows(route) > rules.mostBends ||
                !CleanInstead(was, static_cast<int>(m.line), route, router, index, false)) {
                unclean.push_back(i);
                continue;
            }
            // Its stubs may run closer than the track gap beside those of its side.
            ReadAsOneWith(rules, lines, m.line, index, others);
            if (!others.empty())
                unclean.push_back(i);
        }
        return unclean;
    }

    // The unclean lines jogged onto the nearest free track from their points, where that keeps
    // clear of the others; whether one moved.
    bool Repair(const std::vector<stMember>& members, const std::vector<size_t>& unclean)
    {
        const int most = router.Rules().fanTries + static_cast<int>(members.size());
        bool moved = false;
        for (size_t i : unclean) {
            const stMember& m = members[i];
            stFanEnd f;
            if (!FanEnd(lines[m.line], m.line, m.end, f))
                continue;
            if (const std::optional<int> jogged = JogFanEnd(lines, f, {}, router, index, cells,
                                                            0, most, std::max(0, -change))) {
                change += *jogged;
                moved = true;
            }
        }
        return moved;
    }

    // Every line back on the route it had as the plan began.
    void Undo(const std::vector<stMember>& members)
    {
        for (const stMember& m : members)
            if (lines[m.line].points != m.now) {
                SetRoute(lines, m.line, m.now, index);
                crossings.Replace(static_cast<int>(m.line), lines[m.line].points);
            }
        change = 0;
    }
};

} // namespace

bool PlanCrowdedSide(std::vector<stLine>& lines, const std::vector<TSideEnd>& side,
                     const std::vector<std::pair<size_t, TPoints>>& before, int tooLong,
                     const COrthogonalRouter& router, CTrackIndex& index, stFanCells& cells)
{
    const stRoutingRules& rules = router.Rules();
    stSidePlan plan{lines, router, index, cells, cells.Get(lines)};
    // The lines of the side's fans, each once: a line with both ends on the side stays as it is.
    std::vector<stMember> members;
    for (const auto& [l, route] : before) {
        const auto ends = std::count_if(side.begin(), side.end(),
                                        [l = l](const TSideEnd& s) { return s.first == l; });
        if (ends != 1 || std::any_of(members.begin(), members.end(),
                                     [l = l](const stMember& m) { return m.line == l; }))
            continue;
        const auto at = std::find_if(side.begin(), side.end(),
                                     [l = l](const TSideEnd& s) { return s.first == l; });
        stLine was = lines[l];
        was.points = route;
        members.push_back({l, at->second, {}, 0, lines[l].points, std::move(was)});
    }
    std::vector<std::tuple<double, size_t, int>> order;
    for (const auto& [l, e] : side)
        order.emplace_back(Along(FromEnd(lines[l].points, e, 0), lines[l].sides[e]), l, e);
    std::sort(order.begin(), order.end());
    // A line the plan leaves unclean keeps its route, and the plan is made again without it.
    std::vector<char> kept(members.size(), 0);
    for (int attempt = 0; attempt < kPlanAttempts; ++attempt) {
        // Runs of the side's ends between those of the lines that keep theirs, the lines back
        // on the routes they had before the fans were parted.
        std::vector<std::vector<size_t>> runs(1);
        for (const auto& [along, l, e] : order) {
            const auto m = std::find_if(members.begin(), members.end(),
                                        [l = l](const stMember& x) { return x.line == l; });
            const size_t i = static_cast<size_t>(m - members.begin());
            if (m != members.end() && !kept[i] && FanEnd(m->before, l, e, m->exit)) {
                runs.back().push_back(i);
                plan.Take(l, m->before.points);
            } else if (!runs.back().empty()) {
                runs.emplace_back();
            }
        }
        for (const std::vector<size_t>& run : runs) {
            if (run.size() >= 2)
                plan.PlanRun(members, run);
            else
                for (size_t i : run)
                    plan.Take(members[i].line, members[i].now);
        }
        std::vector<size_t> unclean = plan.Unclean(members);
        if (!unclean.empty() && plan.Repair(members, unclean))
            unclean = plan.Unclean(members);
        if (unclean.empty()) {
            // The plan stands where it leaves fewer fans too long and crosses no more lines.
            const bool stands = plan.change <= 0 && FansTooLong(rules, lines, side) < tooLong;
            if (!stands)
                plan.Undo(members);
            return stands;
        }
        plan.Undo(members);
        for (size_t i : unclean)
            kept[i] = 1;
    }
    return false;
}

} // namespace RoutePlanning

} // namespace Diagram
