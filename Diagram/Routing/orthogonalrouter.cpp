/*
 * Finds routes made of horizontal and vertical segments around blocking boxes, using a grid whose
 * lines are offset from the edges of boxes and frames. A search first turns each end into a tip on
 * a grid line, then picks a window of lines, runs over the crossings inside it, and walks the
 * recorded parents back into points that are reduced to elbows. The grid is shared by all searches
 * of a router and also holds how often each stretch between crossings is taken, while the states
 * of a search live in a workspace. Grid and workspace have to match in size, and the tips given to
 * the search must be given unchanged to the walk back. The grid is built on first use without a
 * lock, so it has to exist before searches run side by side.
 */
#include <Diagram/Routing/orthogonalrouter.h>

#include <Diagram/Routing/orthogonalroutergrid.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace Diagram {

namespace {

// Sorts the values and keeps one when it lies at least merge past the last one kept, not past its
// direct neighbour. With a merge of 4, the values 10, 13 and 15 give 10 and 15: 13 is 3 away and
// dropped, 15 is 5 away from 10 and stays. The result is ascending, which every binary search on
// the lines relies on.
std::vector<double> MergedLines(std::vector<double> values, double merge)
{
    std::sort(values.begin(), values.end());
    std::vector<double> lines;
    for (double v : values) {
        if (lines.empty() || v - lines.back() >= merge)
            lines.push_back(v);
    }
    return lines;
}

} // namespace

// The index is built from m_blocking in the body, because the parameter has been moved from by
// then. The channel grid is not built here but on the first call that needs it.
COrthogonalRouter::COrthogonalRouter(std::vector<CRectangle> blocking,
                                     const std::vector<CRectangle>& frames,
                                     const CRectangle& bounds, const stRoutingRules& rules)
    : m_rules(rules), m_blocking(std::move(blocking)), m_frames(frames), m_bounds(bounds),
      m_index(std::make_unique<stIndex>()), m_frameEdges(std::make_unique<stFrameEdges>(frames))
{
    m_index->Build(m_blocking);
}

// Defined here, where the grid, index and frame edge types are complete; the header only declares
// them, and unique_ptr needs the full type to delete.
COrthogonalRouter::~COrthogonalRouter() = default;

// Y grows downwards, so the top side (90) faces (0, -1). An unknown side, such as the default -1,
// gives the zero vector, which EndOntoGrid takes as a refusal.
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

// The index is asked with a box slightly larger than the segment grown by the clearance, and the
// exact test then runs on each candidate. The coordinates are read up front because the lambda's b
// is a box and hides the point b. A segment of no length works as a test of a single point, which
// EndOntoGrid uses for crossings.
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
        // A path of two or three points has end segments only, so the clearance first matters from
        // four points on. A path of fewer than two points has no segment and passes.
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
    // Both are true for a single point and both false for a slanted segment; neither can run along
    // an edge.
    if (vertical == horizontal)
        return false;
    const std::vector<stFrameEdges::stEdge>& edges =
        vertical ? m_frameEdges->vertical : m_frameEdges->horizontal;
    const double c = vertical ? a.GetX() : a.GetY();
    const double lo = vertical ? std::min(a.GetY(), b.GetY()) : std::min(a.GetX(), b.GetX());
    const double hi = vertical ? std::max(a.GetY(), b.GetY()) : std::max(a.GetX(), b.GetX());
    // Needs the edges sorted by c. The range is one unit wider than the tolerance on both sides,
    // and the strict comparison in the loop decides.
    auto it = std::lower_bound(edges.begin(), edges.end(), c - tolerance - 1,
                               [](const stFrameEdges::stEdge& e, double v) { return e.c < v; });
    for (; it != edges.end() && it->c <= c + tolerance + 1; ++it) {
        // The overlap is strict, so meeting an edge at its end point does not count. For a
        // vertical edge at x 100 from y 0 to 50 and a tolerance of 5, a segment at x 103 from y 40
        // to 80 runs along it, while one from y 50 to 80 does not.
        if (std::abs(c - it->c) < tolerance && hi > it->lo && lo < it->hi)
            return true;
    }
    return false;
}

// Collects candidate lines beside boxes and frames, moves them off the frame edges, cuts them to
// the bounds and merges close ones, in that order. The recycled grid must belong to another
// router: this router's own grid is replaced in the first statement, before the recycled memory is
// read.
void COrthogonalRouter::BuildGrid(stGrid* recycled, const TRunParts& run)
{
    m_grid = std::make_unique<stGrid>();
    stGrid& g = *m_grid;
    std::vector<double> xs, ys, frameXs, frameYs;
    for (const CRectangle& r : m_blocking) {
        const stBox b = BoxOf(r, 0.0);
        xs.push_back(b.l - m_rules.channel);
        xs.push_back(b.r + m_rules.channel);
        ys.push_back(b.t - m_rules.channel);
        ys.push_back(b.b + m_rules.channel);
    }
    for (const CRectangle& r : m_frames) {
        const stBox b = BoxOf(r, 0.0);
        xs.push_back(b.l - m_rules.frameChannel);
        xs.push_back(b.r + m_rules.frameChannel);
        ys.push_back(b.t - m_rules.frameChannel);
        ys.push_back(b.b + m_rules.frameChannel);
        frameXs.push_back(b.l);
        frameXs.push_back(b.r);
        frameYs.push_back(b.t);
        frameYs.push_back(b.b);
    }
    // A channel on a frame's edge would read as part of the frame: it moves to both sides.
    auto offFrames = [this](std::vector<double>& values, const std::vector<double>& edges) {
        std::vector<double> edgesSorted = MergedLines(edges, m_rules.merge);
        std::vector<double> kept;
        for (double v : values) {
            // Looks up the first edge that could be too close to v. With a frame offset of 10 and
            // an edge at 100, a channel at 106 searches from 96.5, finds 100 at a distance of 6,
            // under 9.5, and becomes 90 and 110. A channel at 110 searches from 100.5, misses that
            // edge and stays. The half unit keeps channels that already lie at the offset from
            // being moved by rounding.
            auto it = std::lower_bound(edgesSorted.begin(), edgesSorted.end(), v - m_rules.frameOffset + 0.5);
            if (it != edgesSorted.end() && std::abs(*it - v) < m_rules.frameOffset - 0.5) {
                kept.push_back(*it - m_rules.frameOffset);
                kept.push_back(*it + m_rules.frameOffset);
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
    // Cut after the move off the frames, since that move can push a line over the bounds.
    // Undefined bounds leave every line in place.
    if (!m_bounds.IsUndefined()) {
        inside(xs, bounds.l, bounds.r);
        inside(ys, bounds.t, bounds.b);
    }
    // Merged after the cut, so that a line outside the bounds cannot displace one inside: with a
    // lower limit of 100 and a merge of 4, a line at 98 would otherwise swallow one at 101.
    g.xs = MergedLines(xs, m_rules.merge);
    g.ys = MergedLines(ys, m_rules.merge);
    g.nx = static_cast<int64_t>(g.xs.size());
    g.ny = static_cast<int64_t>(g.ys.size());
    g.tiles = CGridTiles(g.nx, g.ny);
    g.slots = g.tiles.Slots();
    // Both arrays are sized by the crossings of the new grid, so the line counts and the tiles
    // have to be set before. Each crossing owns the stretch to its right and the one below it.
    g.right.Reset(g.nx * g.ny, g.slots, recycled ? &recycled->right : nullptr, run);
    g.down.Reset(g.nx * g.ny, g.slots, recycled ? &recycled->down : nullptr, run);
}

// Afterwards the previous router has neither workspace nor grid, and the taken counts it held are
// gone. Dropping the two together matters, as a workspace is sized for one particular grid. If
// this router already has a grid, it is kept and the previous memory is simply released.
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

// The deletion sits in this file because the header only declares CWorkspace.
void COrthogonalRouter::stWorkspaceEnd::operator()(CWorkspace* workspace) const
{
    delete workspace;
}

COrthogonalRouter::TWorkspace COrthogonalRouter::NewWorkspace(TWorkspace recycled)
{
    const stGrid& g = Grid();
    TWorkspace workspace = recycled ? std::move(recycled) : TWorkspace(new CWorkspace);
    // Room for the crossings, the tips and one goal node behind them. With kMostTips at 8 the tips
    // take the numbers from the crossing count up to 7 past it, and the goal 8 past it, hence the
    // extra one. WalkBack uses the same numbering.
    workspace->states.Reset(g.nx * g.ny + static_cast<int64_t>(kMostTips) + 1,
                            g.slots + static_cast<int64_t>(kMostTips) + 1);
    workspace->queue.Clear();
    workspace->lastSteps = 0;
    // Another grid's stretches were open or not.
    workspace->openRight.Clear();
    workspace->openDown.Clear();
    return workspace;
}

// Calls without a workspace share the router's own, made on first use, and so must not overlap in
// time.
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
    // Before the router's own workspace exists no search has run in it, and the answer is 0.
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
        // Without nearest the coordinate must equal a line exactly. This works for route points
        // because EndOntoGrid and the grid hand out the line values themselves, not recomputed
        // ones.
        if (!nearest || lines.empty())
            return it != lines.end() && *it == v ? static_cast<int>(it - lines.begin()) : -1;
        if (it == lines.end() || (it != lines.begin() && v - *(it - 1) <= *it - v))
            --it;
        return static_cast<int>(it - lines.begin());
    };
    // The stretches from the first crossing at or past lo to the last one at or before hi.
    auto stretches = [](const std::vector<double>& lines, double lo, double hi) {
        // Stretch j joins crossings j and j + 1, so only stretches wholly inside the segment
        // count. With lines at 0, 10, 20 and 30, a segment from 5 to 30 gives first 1 and last 3,
        // that is stretches 1 and 2. One from 12 to 18 gives first 2 and last 1, and the loop does
        // nothing.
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
        // Serves as the index into near as well, 1 for vertical. Points and slanted segments may
        // pass this test, but ForEachStretch then visits nothing for them.
        const bool vertical = a.GetX() == b.GetX();
        const double at = vertical ? a.GetX() : a.GetY();
        if (at < near[vertical][0] || at > near[vertical][1])
            continue;
        ForEachStretch(
            g, a, b, nearest,
            [times](uint8_t& count) {
                // The sum is formed as an int and clamped before it is narrowed: 250 plus 10
                // becomes 255 instead of wrapping round to 4, and 3 minus 5 becomes 0.
                count = static_cast<uint8_t>(std::clamp(count + times, 0, 255));
            },
            owns);
    }
}

// Infinite bounds for both axes, so CountTaken passes over no segment; used where one call covers
// all lines.
constexpr double kAnywhere[2][2] = {
    {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()},
    {-std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()}};

} // namespace

void COrthogonalRouter::Occupy(const std::vector<CPosition>& route, int times, bool nearest)
{
    CountTaken(
        Grid(), route, times, nearest, [](bool, int) { return true; }, kAnywhere);
}

// Asking this also builds the grid when it is missing, so calling it before the parts start keeps
// them from building it at the same time.
bool COrthogonalRouter::OccupiesApart()
{
    return Grid().right.Dense() && Grid().down.Dense();
}

void COrthogonalRouter::OccupyPart(const std::vector<const std::vector<CPosition>*>& routes,
                                   bool nearest, size_t part, size_t parts,
                                   const std::vector<int>* times)
{
    // Parts must be at least 1 and part below it, the route pointers must not be null, and times,
    // when given, needs an entry for each route.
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

// Takes the maximum over the stretches, not the sum, and looks for an exact channel line even if
// the route was counted with nearest.
int COrthogonalRouter::Taken(const CPosition& a, const CPosition& b)
{
    int most = 0;
    ForEachStretch(Grid(), a, b, false,
                   [&most](const uint8_t& count) { most = std::max<int>(most, count); });
    return most;
}

void COrthogonalRouter::ClearOccupancy()
{
    // A grid that has not been built holds no counts, so it is not built just to be cleared.
    if (m_grid) {
        m_grid->right.ClearUsed();
        m_grid->down.ClearUsed();
    }
}

bool COrthogonalRouter::RouteUncrowded(const std::vector<stEnd>& sources,
                                       const std::vector<stEnd>& targets, stRoute& route,
                                       CWorkspace* workspace, double elbow)
{
    // Zero reach and zero steps select the whole grid and no step limit given by the caller; the
    // first cost switches off the weight of crowding.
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
    // The elbow of 0 stands for the rules' own elbow cost.
    return RouteIn(WorkspaceOf(workspace), sources, targets, route, reach, steps,
                   {false, crossing, 0.0});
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
    // The gaveUp flag is only looked at after a failure. When no source or target gets a tip,
    // RouteIn returns before searching, the flag stays false and the outcome is None.
    if (RouteIn(WorkspaceOf(workspace), sources, targets, route, 0, 0, stCosts{}, &tries))
        return EOutcome::Found;
    return tries.gaveUp ? EOutcome::GaveUp : EOutcome::None;
}

// Runs the stages in order. The route is written only once the walk back has succeeded, so a
// failed call leaves the caller's route as it was.
bool COrthogonalRouter::RouteIn(CWorkspace& workspace, const std::vector<stEnd>& sources,
                                const std::vector<stEnd>& targets, stRoute& route, double reach,
                                uint32_t steps, const stCosts& costs, stTries* tries)
{
    // Reset before the early return below, so that LastSteps does not report the search before
    // this one.
    workspace.lastSteps = 0;
    size_t firstTarget = 0;
    std::vector<stTip> tips = EndsOntoGrid(sources, targets, firstTarget);
    // The first case means that no source reached the grid, the second that no target did.
    if (firstTarget == 0 || firstTarget == tips.size())
        return false;
    // The window holds every end offered, also those past the ones searched from.
    const stWindow window = SearchWindow(tips, reach);
    // The states have room for kMostTips tips and the goal. Surplus tips go from the end of the
    // list, where the targets stand.
    if (tips.size() > kMostTips)
        tips.resize(kMostTips);
    // WalkBack gets the same shortened list, because it derives the goal's number from the count
    // of tips.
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

// Works in two steps: it chooses the channel line that the stub runs out to, then looks along that
// line for the crossing on either side of the tip. The tip is only meaningful when this returns
// true.
bool COrthogonalRouter::EndOntoGrid(const stEnd& end, bool source, stTip& tip)
{
    const stGrid& g = Grid();
    const CPosition d = Direction(end.side);
    if (d.GetX() == 0 && d.GetY() == 0)
        return false;
    // A stub leaving sideways ends on a vertical line, so its length is measured against xs and
    // the crossings beside its tip come from ys; for top and bottom it is the other way round.
    const bool horizontal = d.GetX() != 0;
    const std::vector<double>& across = horizontal ? g.xs : g.ys;
    const std::vector<double>& along = horizontal ? g.ys : g.xs;
    const double start = horizontal ? end.point.GetX() : end.point.GetY();
    const double sign = horizontal ? d.GetX() : d.GetY();
    // The channel nearest to the ideal stub length in front of the side: the stub's error
    // falls and rises along the sorted lines, so only the lines around the ideal one count.
    const int64_t ideal =
        std::lower_bound(across.begin(), across.end(), start + sign * m_rules.channel) - across.begin();
    int64_t best = -1;
    double bestError = 0;
    // With a channel of 20, a right side at x 100 and lines at 108, 118 and 125, the ideal is 120
    // and the lookup gives index 2. The stubs 8, 18 and 25 are off by 12, 2 and 5, so 118 wins. On
    // a tie the lower line stays.
    for (int64_t k = std::max<int64_t>(ideal - 2, 0);
         k <= std::min<int64_t>(ideal + 1, static_cast<int64_t>(across.size()) - 1); ++k) {
        const double stub = (across[static_cast<size_t>(k)] - start) * sign;
        // The sign makes the stub positive in front of the side, also for left and top: from 100
        // to a line at 82 it is 18. With a minimum above zero this also rejects lines behind the
        // side.
        if (stub < m_rules.minimumStub)
            continue;
        const double error = std::abs(stub - m_rules.channel);
        if (best < 0 || error < bestError) {
            best = k;
            bestError = error;
        }
    }
    // Rejects an end whose best line is more than 60 away from the ideal stub length.
    if (best < 0 || bestError > 60.0)
        return false;
    // EndsOntoGrid reuses one tip for all ends, so the crossings found for an earlier end have to
    // be wiped.
    tip = stTip();
    tip.point = end.point;
    tip.side = end.side;
    tip.source = source;
    const double c = across[static_cast<size_t>(best)];
    tip.tip = horizontal ? CPosition(c, end.point.GetY()) : CPosition(end.point.GetX(), c);
    // Tested without clearance, since the stub starts on the outline of its own box.
    if (!IsSegmentClean(tip.point, tip.tip, 0.0))
        return false;
    const double pos = horizontal ? end.point.GetY() : end.point.GetX();
    auto hi = std::lower_bound(along.begin(), along.end(), pos);
    const int64_t upper = hi - along.begin();
    int64_t candidates[2] = {upper - 1, upper};
    // A tip on a crossing is that crossing, entered straight along the stub.
    const bool onCrossing =
        upper < static_cast<int64_t>(along.size()) && along[static_cast<size_t>(upper)] == pos;
    // The crossing at upper is then the tip itself at distance 0; the one before it is left out,
    // as the search can get there from the crossing.
    if (onCrossing)
        candidates[0] = -1;
    for (int s = 0; s < 2; ++s) {
        const int64_t k = candidates[s];
        if (k < 0 || k >= static_cast<int64_t>(along.size()))
            continue;
        const int64_t id = horizontal ? g.Id(best, k) : g.Id(k, best);
        const double other = along[static_cast<size_t>(k)];
        const CPosition crossing = horizontal ? CPosition(c, other) : CPosition(other, c);
        // A blocked crossing keeps its -1, so the end can still be used through the other one.
        if (!IsSegmentClean(crossing, crossing, m_rules.clearance) ||
            !IsSegmentClean(tip.tip, crossing, m_rules.clearance))
            continue;
        tip.neighbour[s] = id;
        tip.distance[s] = std::abs(other - pos);
        // On a crossing the way is that of the stub, so going straight on is no turn: a right side
        // gives 0, a top side 3. Otherwise it is the way along the line: for a right side with its
        // tip at y 50, a crossing at y 40 gives 3 and one at y 60 gives 2.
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
    // Splits the list: tips before this index are sources, those from it on are targets.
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
    // Starts from lowest(), as min() of a double is the smallest positive value and would be wrong
    // for negative coordinates.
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
    // The limits are inclusive. The added 1 keeps a line that lies exactly on the edge of the
    // reach: with lines at 0, 50, 100 and 150, a rightmost tip at 100 and a reach of 50, the
    // lookup of 151 gives 4 and the limit becomes 3, the line at 150.
    window.iHi = first(g.xs, r + reach + 1) - 1;
    window.jLo = first(g.ys, t - reach);
    window.jHi = first(g.ys, b + reach + 1) - 1;
    return window;
}

// Reads the states the search left behind. Each node has four states, one per direction, numbered
// node * 4 + direction. With 100 crossings and 3 tips, the tips are nodes 100 to 102 and the goal
// is node 103 with states 412 to 415.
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
    // The goal may have been reached from several directions; the cheapest state wins, the lowest
    // direction on a tie. Infinite cost marks a state that was not reached.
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
    // A way has at least a source tip and a target tip, which the two lookups below take from its
    // ends.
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

// Compacts in place. The points (0,0), (10,0), (10,0), (20,0), (20,5) become (0,0), (20,0),
// (20,5): the repeated point is skipped, (20,0) takes the place of (10,0) on the same row, and
// (20,5) turns off and is added.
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
                // Moves the end of the straight run on instead of adding a point, so the count
                // stays the same.
                points[kept - 1] = p;
                continue;
            }
        }
        points[kept++] = p;
    }
    // Shrinks the size but not the capacity, which lets a reused buffer keep its memory; callers
    // that store the path trim it themselves.
    points.resize(kept);
}

} // namespace Diagram
