#include <Diagram/Relation/routeplanner.h>

#include <Diagram/AreaArranger/gapwidener.h>
#include <Diagram/Base/diagram.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Relation/objectrelationsingle.h>
#include <Diagram/Relation/crossingcells.h>
#include <Diagram/Relation/routesearchers.h>
#include <Diagram/Relation/routeplannerinternal.h>
#include <Diagram/Relation/routephaseobserver.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/routeobstacle.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

// What the plan depends on: the diagram's bounds, the obstacles, the lines' ends and middles.
uint64_t PlanStamp(CDiagram& diagram, const std::vector<stRouteObstacle>& obstacles,
                   const std::vector<CObjectRelationSingle*>& relations)
{
    uint64_t stamp = 1469598103934665603ULL;
    stamp = Mix(stamp, diagram.GetAbsoluteRectangle());
    for (const stRouteObstacle& o : obstacles)
        stamp = Mix(Mix(stamp, o.rectangle), static_cast<double>(o.kind));
    for (CObjectRelationSingle* r : relations) {
        stamp = Mix(stamp, static_cast<double>(reinterpret_cast<uintptr_t>(r)));
        stamp = Mix(stamp, r->IsSplitted() ? 1.0 : 0.0);
        for (CObjectRelationConnection* c : {r->GetSource(), r->GetTarget()}) {
            if (!c)
                continue;
            stamp = Mix(Mix(stamp, c->GetLocalPosition()), static_cast<double>(c->GetSide()));
        }
        stamp = Mix(stamp, r->GetRouteMiddle());
    }
    return stamp;
}

// The router of a round: the obstacles where the widenings so far put them, inside the bounds
// grown by as much.
std::unique_ptr<COrthogonalRouter> RoundRouter(const std::vector<stRouteObstacle>& obstacles,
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
                   bounds.GetBottom() + widened.Height()));
}

// The first round may route every line again; each later one, which starts from routes moved
// apart already, half as many as the one before and no more than kRoutingRules.mostRoundReroutes. Before any
// gap is widened every channel of a large diagram is crowded, and a search there that has not
// arrived soon floods its window: it gives way to the lines after it, and its line is routed
// again once the gaps have widened.
// A diagram of many lines routes none again in the first round: most searches there give way
// (seven in eight at 5,000 entities), and the routes the others find take detours round lines
// the widened gaps part anyway. Left to the widened gaps, its lines need fewer gaps widened and
// the plan takes a tenth to a third less time from 200 to 2,000 entities. A diagram of few lines
// routes them again at once: it would otherwise widen more gaps for them.
stRerouteBudget RoundBudget(size_t lines, int round)
{
    stRerouteBudget budget;
    if (round > 0)
        budget.searches = std::min(lines >> std::min(round + 1, 62), kRoutingRules.mostRoundReroutes);
    else
        budget.searches = lines < kRoutingRules.manyLines ? lines : 0;
    budget.steps = kRoutingRules.rerouteStepsPerLine * budget.searches;
    budget.stepsEach = round == 0 ? kRoutingRules.firstRoundStepsEach : 0;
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
                                                            kRoutingRules.trackGap) ||
                                            router.RunsAlongFrame(a, b, kRoutingRules.trackGap));
        }
    });
    for (size_t i = 0; i < grown.size(); ++i)
        if (conflicts[i])
            now.push_back(grown[i].line);
    SortUnique(now);
    return now;
}

// Gives the relations their planned routes: loops cut out, side by side, and only where the route
// differs from the one the relation draws by itself.
void SetRoutes(std::vector<stLine>& lines, CPlanWorkers* workers)
{
    RunInParts(workers, lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l) {
            stLine& line = lines[l];
            // A loop cut close to a box may leave a shorter stub, as long as the end mark.
            if (!line.movable)
                continue;
            TPoints points = line.points;
            if (CutLoops(points) && EndStubs(points, line.sides[0], line.sides[1], kRoutingRules.endMark) == 3)
                line.points = std::move(points);
        }
    });
    for (stLine& line : lines) {
        if (line.points != line.relation->GetPlainRoute())
            line.relation->SetPlannedRoute(line.points, line.sides[0], line.sides[1]);
    }
}

namespace {

// Times the phases of one plan into the planner's sums and tells the observer of each as it ends.
class CPhaseClock
{
public:
    CPhaseClock(CRoutePhaseTimes& times, IRoutePhaseObserver* observer)
        : m_times(times), m_observer(observer)
    {
    }

    // The phases after this one count in the round given, from 1; 0 outside the rounds.
    void Round(int round) { m_round = round; }

    // Runs the phase's work and answers what the work answers.
    template <class TWork> auto Run(ERoutePhase phase, TWork&& work) -> decltype(work())
    {
        const auto start = std::chrono::steady_clock::now();
        if constexpr (std::is_void_v<decltype(work())>) {
            work();
            Ended(phase, start);
        } else {
            auto result = work();
            Ended(phase, start);
            return result;
        }
    }

private:
    void Ended(ERoutePhase phase, std::chrono::steady_clock::time_point start)
    {
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        m_times.Add(phase, seconds);
        if (m_observer)
            m_observer->PhaseEnded(phase, m_round, seconds);
    }

    CRoutePhaseTimes& m_times;
    IRoutePhaseObserver* m_observer;
    int m_round = 0;
};

// What a plan's rounds hand on to each other.
struct stPlan {
    explicit stPlan(CDiagram& diagram)
        : room{CRoutePlanner::kMostGrowth * diagram.GetWidth(),
               CRoutePlanner::kMostGrowth * diagram.GetHeight()},
          bounds(Normalised(diagram.GetAbsoluteRectangle())), cellsCache(&searchers.Workers())
    {
    }

    CPlanWorkers* Workers() { return &searchers.Workers(); }

    std::vector<stRouteObstacle> obstacles;
    std::vector<CObjectRelationSingle*> relations;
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
};

// What one round works on.
struct stRound {
    // From 0.
    int number = 0;
    std::unique_ptr<COrthogonalRouter> router;
    std::optional<CTrackIndex> index;
    // The gaps the round widens.
    std::vector<stGapNeed> needs;
};

// The boxes and the lines of the diagram; no plan where nothing the routes depend on has moved
// since the plan of the stamp.
std::unique_ptr<stPlan> CollectBoxes(CDiagram& diagram, uint64_t stamp)
{
    std::vector<stRouteObstacle> obstacles;
    CollectObstacles(&diagram, obstacles);
    std::vector<CObjectRelationSingle*> relations;
    for (CObjectRelation* relation : diagram.GetRelations().GetChildren()) {
        if (auto* single = Quenta::CachedCast<CObjectRelationSingle>(relation))
            relations.push_back(single);
    }
    if (PlanStamp(diagram, obstacles, relations) == stamp)
        return nullptr;
    auto plan = std::make_unique<stPlan>(diagram);
    plan->obstacles = std::move(obstacles);
    plan->relations = std::move(relations);
    return plan;
}

// The router of the round's boxes, the widenings so far taken, begun for the searches in the
// memory of the round before's.
void BuildGrid(stPlan& plan, stRound& round)
{
    round.router = RoundRouter(plan.obstacles, plan.widened, plan.bounds);
    plan.searchers.Begin(*round.router, plan.lastRouter.get());
    plan.lastRouter.reset();
}

// Each line on its two-elbow route, or on a route searched round the boxes where that is not
// clean; every line counts as crowded.
void FirstRoutes(stPlan& plan, stRound& round)
{
    std::vector<size_t> unclean, unrouted;
    COccupancy occupancy;
    CollectLines(plan.relations, *round.router, occupancy, plan.lines, unclean, plan.Workers());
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
                HasStubs(route.points, line.sides[0], line.sides[1])) {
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
        WithNeighbours(plan.lines,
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
    stRerouteBudget budget = RoundBudget(plan.lines.size(), round.number);
    RerouteCrowded(plan.lines, *round.router, *round.index, budget, plan.crowded, plan.searchers,
                   plan.since, plan.cellsCache);
}

// The gaps the crowded lines need widened, within the room left; whether the widening ends
// here: nothing to widen, the most rounds run, or the same room asked for the same segments as
// in the round before, which widened the gaps by as much then to no avail.
bool NeedGaps(stPlan& plan, stRound& round)
{
    round.needs = WithinRoom(GapNeeds(plan.lines, plan.crowded, *round.index, plan.Workers()),
                             plan.room);
    const uint64_t asked = NeedsStamp(round.needs);
    const bool stalled = asked == plan.lastAsked;
    plan.lastAsked = asked;
    return round.needs.empty() || stalled || round.number >= CRoutePlanner::kMostWidenings;
}

// Lines the mending could not part or straighten are routed again, and the plan goes on for a
// round that moves apart and widens round them: a few times at most. Whether the plan ends here.
bool RerouteRuleBreakers(stPlan& plan, stRound& round, int& routedAgain)
{
    CTrackIndex& index = *round.index;
    const std::vector<size_t> breakers = RuleBreakers(plan.lines, index, plan.Workers());
    if (breakers.empty() || plan.mendedAgain == CRoutePlanner::kMostMendings)
        return true;
    ++plan.mendedAgain;
    routedAgain +=
        static_cast<int>(RerouteBreakers(plan.lines, breakers, *round.router, index).size());
    plan.crowded.insert(plan.crowded.end(), breakers.begin(), breakers.end());
    SortUnique(plan.crowded);
    round.needs = WithinRoom(GapNeeds(plan.lines, plan.crowded, index, plan.Workers()), plan.room);
    plan.lastAsked = NeedsStamp(round.needs);
    return false;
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
    // A second straightening takes what the lines moved in the first one left free.
    clock.Run(ERoutePhase::Straightening, [&] {
        for (int pass = 0; pass < 2; ++pass)
            Straighten(lines, router, index, true, plan.Workers(), nullptr, cache);
    });
    clock.Run(ERoutePhase::FewerElbows, [&] { FewerElbows(lines, router, index, cache); });
    clock.Run(ERoutePhase::Untangling, [&] { Untangle(lines, router, index, cache); });
    clock.Run(ERoutePhase::PartingFans, [&] { PartFans(lines, router, index, cache); });
    clock.Run(ERoutePhase::PartingReadAsOne, [&] { PartReadAsOne(lines, router, index, cache); });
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
    plan.since.resize(plan.lines.size());
    RunInParts(plan.Workers(), plan.lines.size(), [&](size_t first, size_t end) {
        for (size_t l = first; l < end; ++l)
            plan.since[l] = HashOf(plan.lines[l].points);
    });
    plan.widened = plan.widened.Then(shift);
    for (stGapNeed& need : round.needs) {
        stGapWidening& w = need.widening;
        w.at = w.vertical ? shift.X(w.at) : shift.Y(w.at);
    }
    plan.spread = std::move(round.needs);
    plan.lastRouter = std::move(round.router);
    return static_cast<int>(widenings.size());
}

// The tables move by the rounds' widenings, and the relations take their routes. Answers the
// stamp of what the routes now depend on.
uint64_t MoveTablesAndSetRoutes(CDiagram& diagram, stPlan& plan)
{
    if (plan.widened.Width() > 0 || plan.widened.Height() > 0) {
        WidenGaps(diagram, plan.widened);
        plan.obstacles.clear();
        CollectObstacles(&diagram, plan.obstacles);
    }
    SetRoutes(plan.lines, plan.Workers());
    return PlanStamp(diagram, plan.obstacles, plan.relations);
}

} // namespace

} // namespace RoutePlanning

void CRoutePlanner::Plan(CDiagram& diagram, IRoutePhaseObserver* observer)
{
    using namespace RoutePlanning;
    CPhaseClock clock(m_phaseTimes, observer);
    const std::unique_ptr<stPlan> plan =
        clock.Run(ERoutePhase::CollectingBoxes, [&] { return CollectBoxes(diagram, m_stamp); });
    if (!plan)
        return;
    for (int number = 0;; ++number) {
        clock.Round(number + 1);
        stRound round;
        round.number = number;
        clock.Run(ERoutePhase::BuildingGrid, [&] { BuildGrid(*plan, round); });
        if (number == 0)
            clock.Run(ERoutePhase::FirstRoutes, [&] { FirstRoutes(*plan, round); });
        else
            clock.Run(ERoutePhase::MovedRoutes, [&] { MovedRoutes(*plan, round); });
        clock.Run(ERoutePhase::IndexingTracks, [&] { IndexTracks(*plan, round); });
        clock.Run(ERoutePhase::SeparatingCrowded, [&] { SeparateCrowdedLines(*plan, round); });
        clock.Run(ERoutePhase::ReroutingCrowded, [&] { RerouteCrowdedLines(*plan, round); });
        const bool wideningEnds =
            clock.Run(ERoutePhase::GapNeeds, [&] { return NeedGaps(*plan, round); });
        if (wideningEnds && LastPasses(*plan, round, clock, m_routedAgain))
            break;
        clock.Run(ERoutePhase::ShiftingLines,
                  [&] { m_widenedGaps += ShiftByWidening(*plan, round); });
    }
    clock.Round(0);
    m_stamp = clock.Run(ERoutePhase::SettingRoutes,
                        [&] { return MoveTablesAndSetRoutes(diagram, *plan); });
}

} // namespace Diagram
