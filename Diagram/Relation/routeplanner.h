#pragma once

#include <Diagram/Routing/routephasetimes.h>
#include <Diagram/Routing/routingrules.h>

#include <cstdint>

namespace Diagram {

class CDiagram;
class IRoutePhaseObserver;

// Lays the routes of a diagram's lines so that they tell the truth: a line whose two-elbow
// route stays clear of the other boxes and caption tabs keeps it; any other is routed around
// them; then lines that would share a track are moved apart; where a gap holds more lines than
// tracks, the gap is widened and the routes laid again. The routes are laid again only when a
// box, a line end or a line's middle has moved since the last time.
class CRoutePlanner
{
public:
    explicit CRoutePlanner(const stRoutingRules& rules = stRoutingRules()) : m_rules(rules) {}

    // The rules the routes are laid by.
    const stRoutingRules& Rules() const { return m_rules; }
    // The observer, where given, is told of each phase as it ends.
    void Plan(CDiagram& diagram, IRoutePhaseObserver* observer = nullptr);
    // Forgets the last plan, so that the next one is laid whatever has changed.
    void Invalidate() { m_stamp = 0; }
    // How many gaps the plans widened so far.
    int WidenedGaps() const { return m_widenedGaps; }
    // How many lines the plans routed again where the last passes left them breaking a rule.
    int RoutedAgain() const { return m_routedAgain; }
    // Each phase's time in the plans so far.
    const CRoutePhaseTimes& PhaseTimes() const { return m_phaseTimes; }

private:
    stRoutingRules m_rules;
    uint64_t m_stamp = 0;
    int m_widenedGaps = 0;
    int m_routedAgain = 0;
    CRoutePhaseTimes m_phaseTimes;
};

} // namespace Diagram
