// The rounds of a route plan over the lines between boxes: each phase a function of its own, in
// the order Lay runs them.
#include <Diagram/Routing/lineplan.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routeobstacle.h>
#include <Diagram/Routing/routephaseclock.h>
#include <Diagram/Routing/routeplannerinternal.h>
#include <Diagram/Routing/routesearchers.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// The router of a round: the obstacles where the widenings so far put them, inside the bounds
// grown by as much.
std::unique_ptr<COrthogonalRouter> RoundRouter(const stRoutingRules& rules,
                                               const std::vector<stRouteObstacle>& obstacles,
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
                   bounds.GetBottom() + widened.Height()),
        rules);
}

// The first round may route every line again; each later one, which starts from routes moved
// apart already, half as many as the one before and no more than the rules' most round reroutes.
// Before any
// gap is widened every channel of a large diagram is crowded, and a search there that has not
// arrived soon floods its window: it gives way to the lines after it, and its line is routed
// again once the gaps have widened.
// A diagram of many lines routes none again in the first round: most searches there give way
// (seven in eight at 5,000 entities), and the routes the others find take detours round lines
// the widened gaps part anyway. Left to the widened gaps, its lines need fewer gaps widened and
// the plan takes a tenth to a third less time from 200 to 2,000 entities. A diagram of few lines
// routes them again at once: it would otherwise widen more gaps for them.
stRerouteBudget RoundBudget(const stRoutingRules& rules, size_t lines, int round)
{
    stRerouteBudget budget;
    if (round > 0)
        budget.searches = std::min(lines >> std::min(round + 1, 62), rules.mostRoundReroutes);
    else
        budget.searches = lines < rules.manyLines ? lines : 0;
    budget.steps = rules.rerouteStepsPerLine * budget.searches;
    budget.stepsEach = round == 0 ? rules.firstRoundStepsEach : 0;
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
                                                            router.Rules().trackGap) ||
                                            router.RunsAlongFrame(a, b, router.Rules().trackGap));
        }
    });
    for (size_t i = 0; i < grown.size(); ++i)
        if (conflicts[i])
            now.push_back(grown[i].line);
    SortUnique(now);
    return now;
}


// What a plan's rounds hand on to each other.
struct stPlan {
    stPlan(const stRoutingRules& rules, const CRectangle& bounds, const double size[2])
        : rules(rules), room{rules.mostGrowth * size[0], rules.mostGrowth * size[1]},
          bounds(bounds), cellsCache(&searchers.Workers())
    {
    }

    CPlanWorkers* Workers() { return &searchers.Workers(); }

    const stRoutingRules rules;
    std::vector<stRouteObstacle> obstacles;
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
    // Each line's route as the last straightening of every line left it; none before.
    std::vector<uint64_t> straightened;
};

namespace {

// What one round works on.
struct stRound {
    // From 0.
    int number = 0;
    std::unique_ptr<COrthogonalRouter> router;
    std::optional<CTrackIndex> index;
    // The gaps the round widens.
    std::vector<stGapNeed> needs;
};

// The boxes of the round, the widenings so far taken, begun for the searches in the memory of
// the round before's.
void BuildGrid(stPlan& plan, stRound& round)
{
    round.router = RoundRouter(plan.rules, plan.obstacles, plan.widened, plan.bounds);
    plan.searchers.Begin(*round.router, plan.lastRouter.get());
    plan.lastRouter.reset();
}

// Each line on its two-elbow route, or on a route searched round the boxes where that is not
// clean; every line counts as crowded.
void FirstRoutes(stPlan& plan, stRound& round)
{
    std::vector<size_t> unclean, unrouted;
    COccupancy occupancy(plan.rules);
    TakePlainRoutes(plan.lines, *round.router, occupancy, unclean, plan.Workers());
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
                HasStubs(route.points, line.sides[0], line.sides[1], router.Rules().minimumStub)) {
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
        WithNeighbours(plan.rules, plan.lines,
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
    stRerouteBudget budget = RoundBudget(plan.rules, plan.lines.size(), round.number);
    RerouteCrowded(plan.lines, *round.router, *round.index, budget, plan.crowded, plan.searchers,
                   plan.since, plan.cellsCache);
}

// The gaps the crowded lines need widened, within the room left; whether the widening ends
// here: nothing to widen, the most rounds run, or the same room asked for the same segments as
// in the round before, which widened the gaps by as much then to no avail.
bool NeedGaps(stPlan& plan, stRound& round)
{
    round.needs = WithinRoom(
        GapNeeds(plan.rules, plan.lines, plan.crowded, *round.index, plan.Workers()), plan.room,
        plan.rules.trackGap);
    const uint64_t asked = NeedsStamp(round.needs);
    const bool stalled = asked == plan.lastAsked;
    plan.lastAsked = asked;
    return round.needs.empty() || stalled || round.number >= plan.rules.mostWidenings;
}

// Lines the mending could not part or straighten are routed again, and the plan goes on for a
// round that moves apart and widens round them: a few times at most. Whether the plan ends here.
bool RerouteRuleBreakers(stPlan& plan, stRound& round, int& routedAgain)
{
    CTrackIndex& index = *round.index;
    const std::vector<size_t> breakers = RuleBreakers(plan.rules, plan.lines, index, plan.Workers());
    if (breakers.empty())
        return true;
    if (plan.mendedAgain == plan.rules.mostMendings) {
        PartBreakersCleanly(plan.lines, breakers, *round.router, index);
        return true;
    }
    ++plan.mendedAgain;
    routedAgain +=
        static_cast<int>(RerouteBreakers(plan.lines, breakers, *round.router, index).size());
    plan.crowded.insert(plan.crowded.end(), breakers.begin(), breakers.end());
    SortUnique(plan.crowded);
    round.needs = WithinRoom(GapNeeds(plan.rules, plan.lines, plan.crowded, index, plan.Workers()),
                             plan.room, plan.rules.trackGap);
    plan.lastAsked = NeedsStamp(round.needs);
    return false;
}

// Each line's route as it now lies, side by side.
void HashRoutes(stPlan& plan, std::vector<uint64_t>& hashes)
{
    hashes.resize(plan.lines.size());
    RunInParts(plan.Workers(), plan.lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l)
            hashes[l] = HashOf(plan.lines[l].points);
    });
}

// The lines whose routes changed since the last straightening of every line, with the lines
// beside them.
std::vector<size_t> ChangedAndNear(stPlan& plan, CTrackIndex& index)
{
    std::vector<size_t> changed;
    for (size_t l = 0; l < plan.lines.size(); ++l)
        if (HashOf(plan.lines[l].points) != plan.straightened[l])
            changed.push_back(l);
    std::vector<size_t> near;
    WithNeighbours(plan.rules, plan.lines, changed, index, near, plan.Workers());
    SortUnique(near);
    return near;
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
    // A second straightening takes what the lines moved in the first one left free. A round
    // that mends the lines the last passes left breaking a rule straightens only those that
    // changed since, and their neighbours: the others are as straight as they were.
    clock.Run(ERoutePhase::Straightening, [&] {
        std::optional<std::vector<size_t>> only;
        if (plan.straightened.size() == lines.size())
            only = ChangedAndNear(plan, index);
        for (int pass = 0; pass < 2; ++pass)
            Straighten(lines, router, index, true, plan.Workers(), only ? &*only : nullptr, cache);
        HashRoutes(plan, plan.straightened);
    });
    clock.Run(ERoutePhase::FewerElbows, [&] { FewerElbows(lines, router, index, cache); });
    clock.Run(ERoutePhase::Untangling, [&] { Untangle(lines, router, index, cache); });
    clock.Run(ERoutePhase::PartingReadAsOne, [&] { PartReadAsOne(lines, router, index, cache); });
    // After the parting of lines read as one, whose moves a fan's new tracks would stand in.
    clock.Run(ERoutePhase::PartingFans, [&] { PartFans(lines, router, index, cache); });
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
    HashRoutes(plan, plan.since);
    plan.widened = plan.widened.Then(shift);
    for (stGapNeed& need : round.needs) {
        stGapWidening& w = need.widening;
        w.at = w.vertical ? shift.X(w.at) : shift.Y(w.at);
    }
    plan.spread = std::move(round.needs);
    plan.lastRouter = std::move(round.router);
    return static_cast<int>(widenings.size());
}

// The routes as they are drawn: loops cut out, side by side. A loop cut close to a box may leave
// a shorter stub, as long as the end mark.
void CutEveryLoop(stPlan& plan)
{
    RunInParts(plan.Workers(), plan.lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l) {
            stLine& line = plan.lines[l];
            if (!line.movable)
                continue;
            TPoints points = line.points;
            if (CutLoops(points) &&
                EndStubs(points, line.sides[0], line.sides[1], plan.rules.endMark) == 3)
                line.points = std::move(points);
        }
    });
}


} // namespace

CLinePlan::CLinePlan(const stRoutingRules& rules, std::vector<stRouteObstacle> obstacles,
                     std::vector<stLine> lines, const CRectangle& bounds, const double size[2])
    : m_plan(std::make_unique<stPlan>(rules, bounds, size))
{
    m_plan->obstacles = std::move(obstacles);
    m_plan->lines = std::move(lines);
}

CLinePlan::~CLinePlan() = default;

void CLinePlan::Lay(CPhaseClock& clock)
{
    stPlan& plan = *m_plan;
    for (int number = 0;; ++number) {
        clock.Round(number + 1);
        stRound round;
        round.number = number;
        clock.Run(ERoutePhase::BuildingGrid, [&] { BuildGrid(plan, round); });
        if (number == 0)
            clock.Run(ERoutePhase::FirstRoutes, [&] { FirstRoutes(plan, round); });
        else
            clock.Run(ERoutePhase::MovedRoutes, [&] { MovedRoutes(plan, round); });
        clock.Run(ERoutePhase::IndexingTracks, [&] { IndexTracks(plan, round); });
        clock.Run(ERoutePhase::SeparatingCrowded, [&] { SeparateCrowdedLines(plan, round); });
        clock.Run(ERoutePhase::ReroutingCrowded, [&] { RerouteCrowdedLines(plan, round); });
        const bool wideningEnds =
            clock.Run(ERoutePhase::GapNeeds, [&] { return NeedGaps(plan, round); });
        if (wideningEnds && LastPasses(plan, round, clock, m_routedAgain))
            break;
        clock.Run(ERoutePhase::ShiftingLines,
                  [&] { m_widenedGaps += ShiftByWidening(plan, round); });
    }
    clock.Round(0);
}

void CLinePlan::CutLoops() { CutEveryLoop(*m_plan); }

const std::vector<stLine>& CLinePlan::Lines() const { return m_plan->lines; }

const CGapShift& CLinePlan::Widened() const { return m_plan->widened; }

} // namespace RoutePlanning

} // namespace Diagram
