#pragma once

#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Routing/gapshift.h>
#include <Diagram/Routing/routeobstacle.h>
#include <Diagram/Routing/routeplannerstages.h>
#include <Diagram/Routing/routingrules.h>

#include <memory>
#include <vector>

namespace Diagram {

namespace RoutePlanning {

class CPhaseClock;
struct stPlan;

// A route plan over lines between boxes, on the boxes' rectangles and numbers alone: rounds that
// route the lines round the obstacles, move apart those that share a track and widen the gaps
// where they lack tracks, then the passes that take out crossings, jogs and elbows and part the
// lines a reader would take for one. The boxes do not move: the plan answers the widening that
// makes room for the routes, and the routes as they lie once the boxes moved by it.
class CLinePlan
{
public:
    // The lines on their plain routes among the obstacles, inside the bounds; the widenings grow
    // the width and the height (size) by at most the rules' most growth times each.
    CLinePlan(const stRoutingRules& rules, std::vector<stRouteObstacle> obstacles,
              std::vector<stLine> lines, const CRectangle& bounds, const double size[2]);
    ~CLinePlan();
    CLinePlan(const CLinePlan&) = delete;
    CLinePlan& operator=(const CLinePlan&) = delete;

    // Lays the routes; the clock times each phase and tells of it as it ends.
    void Lay(CPhaseClock& clock);
    // The routes as they are drawn: their loops cut out.
    void CutLoops();

    // The lines in the order given, on their routes.
    const std::vector<stLine>& Lines() const;
    // The widening of every round, from where the boxes lay.
    const CGapShift& Widened() const;
    // How many gaps the rounds widened.
    int WidenedGaps() const { return m_widenedGaps; }
    // How many lines were routed again where the last passes left them breaking a rule.
    int RoutedAgain() const { return m_routedAgain; }

private:
    std::unique_ptr<stPlan> m_plan;
    int m_widenedGaps = 0;
    int m_routedAgain = 0;
};

} // namespace RoutePlanning

} // namespace Diagram
