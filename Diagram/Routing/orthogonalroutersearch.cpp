// The router's search: the cheapest way from a source's tip to a target's across the grid of
// channel lines, and the steps it is made of.
#include <Diagram/Routing/orthogonalrouter.h>

#include <Diagram/Routing/orthogonalroutergrid.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

namespace Diagram {

bool COrthogonalRouter::Search(const std::vector<stTip>& tips, size_t firstTarget,
                               const stWindow& window, double reach, uint32_t steps,
                               CWorkspace* workspace)
{
    return SearchIn(WorkspaceOf(workspace), tips, firstTarget, window, reach, steps, stCosts{});
}

namespace {

// A first search only leans away from crowded channels; one that routes a line again off a
// shared track also pays for a channel past its tracks: beyond them a channel holds no more
// routes a track gap apart, and each further one costs as much as a detour twice its length,
// so that the search takes another gap.
double CrowdingFactor(const stRoutingRules& rules, int used, bool again)
{
    const double factor = 1.0 + rules.crowding * std::min(used, rules.mostCrowded);
    if (!again)
        return factor;
    return std::min(factor + rules.overcrowding * std::max(used - rules.ChannelTracks(), 0),
                    rules.mostCrowdingFactor);
}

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
                                     router.Rules().clearance)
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
uint32_t MostExpanded(const stRoutingRules& rules, bool uncrowded, double reach, uint32_t steps)
{
    return uncrowded ? std::numeric_limits<uint32_t>::max()
           : reach > 0 ? (steps > 0 ? std::min(steps, rules.mostExpanded) : rules.mostExpanded)
                       : rules.patience;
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
    const double elbow = costs.elbow > 0 ? costs.elbow : m_rules.elbow;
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

    const stEstimate heuristic(tips, firstTarget, elbow > m_rules.elbow ? elbow : 0.0);

    CSearchQueue& queue = workspace.queue;
    double focus = m_rules.focus;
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
        crowding[used] = uncrowded ? 1.0 : CrowdingFactor(m_rules, used, reach > 0);
    // A first search that has not arrived after its patience runs in crowded channels where the
    // focus no longer outweighs the crowding and would flood them: it starts again leaning
    // harder towards the targets. A search that routes a line again keeps its focus, which
    // finds the free tracks a sharper one passes by.
    bool found = false;
    uint32_t expanded = 0;
    uint32_t mostExpanded = MostExpanded(m_rules, uncrowded, reach, steps);
    const ETries only = tries && !uncrowded && reach <= 0 ? tries->tries : ETries::Both;
    const std::atomic<bool>* stop = tries ? tries->stop : nullptr;
    if (only == ETries::Sharp) {
        focus = m_rules.sharpFocus;
        mostExpanded = m_rules.mostExpandedFirst;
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
            if (focus != m_rules.focus || reach > 0)
                break;
            if (only == ETries::Patient) {
                tries->gaveUp = true;
                break;
            }
            focus = m_rules.sharpFocus;
            expanded = 0;
            mostExpanded = m_rules.mostExpandedFirst;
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

} // namespace Diagram
