// The route planner's adapter between the diagram and the route plan: the diagram's boxes,
// frames and tabs become obstacles and its relations lines between numbered boxes; the plan's
// widening moves the tables, and its routes go to the relations.
#include <Diagram/Relation/routeplanner.h>

#include <Diagram/AreaArranger/gapwidener.h>
#include <Diagram/Base/diagram.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelationcenter.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Relation/objectrelationsingle.h>
#include <Diagram/Routing/lineplan.h>
#include <Diagram/Routing/routeobstacle.h>
#include <Diagram/Routing/routephaseclock.h>
#include <Diagram/Routing/routeplannerinternal.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

namespace {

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

void CollectObstacles(CObject* object, std::vector<stRouteObstacle>& obstacles)
{
    auto* children = Quenta::CachedCast<IObjectChildren<CObjectArea>>(object);
    if (!children)
        return;
    for (CObjectArea* area : children->GetChildren()) {
        area->CollectRouteObstacles(obstacles);
        CollectObstacles(area, obstacles);
    }
}

// Every relation with a plain route between two boxes becomes a line on that route, its boxes
// numbered in the order the lines first meet them; drawn holds each line's relation.
void CollectLines(const std::vector<CObjectRelationSingle*>& relations, std::vector<stLine>& lines,
                  std::vector<CObjectRelationSingle*>& drawn)
{
    std::unordered_map<const CObjectRectangle*, int32_t> numbers;
    for (CObjectRelationSingle* relation : relations) {
        relation->ClearPlannedRoute();
        CObjectRelationConnection* ends[2] = {relation->GetSource(), relation->GetTarget()};
        if (!ends[0] || !ends[1] || relation->IsSplitted())
            continue;
        stLine line;
        line.points = relation->GetPlainRoute();
        if (line.points.empty())
            continue;
        bool boxes = true;
        for (int e = 0; e < 2; ++e) {
            CPosition p;
            relation->GetDrawnEnd(ends[e], p, line.sides[e]);
            CObjectRectangle* box = ends[e]->GetTargetRectangle();
            if (!box) {
                boxes = false;
                break;
            }
            line.owners[e] =
                numbers.emplace(box, static_cast<int32_t>(numbers.size())).first->second;
            line.boxes[e] = Normalised(box->GetAbsoluteRectangle());
        }
        if (!boxes)
            continue;
        line.centreOffset =
            relation->GetCenter() ? relation->GetCenter()->GetOffset() : CPosition::Zero;
        line.margin = relation->GetMargin();
        // A self relation keeps the route the rule gives it.
        line.movable = !relation->IsSelfRelation();
        lines.push_back(std::move(line));
        drawn.push_back(relation);
    }
}

// What a plan of the diagram starts from: its obstacles and relations.
struct stDiagramPlan {
    std::vector<stRouteObstacle> obstacles;
    std::vector<CObjectRelationSingle*> relations;
    // Each line's relation.
    std::vector<CObjectRelationSingle*> drawn;
    std::unique_ptr<CLinePlan> lines;
};

// The boxes and the lines of the diagram; no plan where nothing the routes depend on has moved
// since the plan of the stamp.
std::unique_ptr<stDiagramPlan> CollectBoxes(CDiagram& diagram, const stRoutingRules& rules,
                                            uint64_t stamp)
{
    auto plan = std::make_unique<stDiagramPlan>();
    CollectObstacles(&diagram, plan->obstacles);
    for (CObjectRelation* relation : diagram.GetRelations().GetChildren()) {
        if (auto* single = Quenta::CachedCast<CObjectRelationSingle>(relation))
            plan->relations.push_back(single);
    }
    if (PlanStamp(diagram, plan->obstacles, plan->relations) == stamp)
        return nullptr;
    std::vector<stLine> lines;
    CollectLines(plan->relations, lines, plan->drawn);
    const double size[2] = {diagram.GetWidth(), diagram.GetHeight()};
    plan->lines = std::make_unique<CLinePlan>(rules, plan->obstacles, std::move(lines),
                                              Normalised(diagram.GetAbsoluteRectangle()), size);
    return plan;
}

// The tables move by the rounds' widenings, and the relations take their routes where they
// differ from the ones they draw by themselves. Answers the stamp of what the routes now depend
// on.
uint64_t MoveTablesAndSetRoutes(CDiagram& diagram, stDiagramPlan& plan)
{
    plan.lines->CutLoops();
    const CGapShift& widened = plan.lines->Widened();
    if (widened.Width() > 0 || widened.Height() > 0) {
        WidenGaps(diagram, widened);
        plan.obstacles.clear();
        CollectObstacles(&diagram, plan.obstacles);
    }
    const std::vector<stLine>& lines = plan.lines->Lines();
    for (size_t l = 0; l < lines.size(); ++l) {
        const stLine& line = lines[l];
        CObjectRelationSingle* relation = plan.drawn[l];
        if (line.points != relation->GetPlainRoute())
            relation->SetPlannedRoute(line.points, line.sides[0], line.sides[1]);
    }
    return PlanStamp(diagram, plan.obstacles, plan.relations);
}

} // namespace

} // namespace RoutePlanning

void CRoutePlanner::Plan(CDiagram& diagram, IRoutePhaseObserver* observer)
{
    using namespace RoutePlanning;
    CPhaseClock clock(m_phaseTimes, observer);
    const std::unique_ptr<stDiagramPlan> plan = clock.Run(
        ERoutePhase::CollectingBoxes, [&] { return CollectBoxes(diagram, m_rules, m_stamp); });
    if (!plan)
        return;
    plan->lines->Lay(clock);
    m_widenedGaps += plan->lines->WidenedGaps();
    m_routedAgain += plan->lines->RoutedAgain();
    m_stamp = clock.Run(ERoutePhase::SettingRoutes,
                        [&] { return MoveTablesAndSetRoutes(diagram, *plan); });
}

} // namespace Diagram
