#pragma once

#include <Diagram/Routing/routephasetimes.h>

namespace Diagram {

// Told of each phase of a route plan as it ends, so that a long plan can show its progress.
// The caller above the diagram library implements it; the planner holds none past a plan.
class IRoutePhaseObserver
{
public:
    virtual ~IRoutePhaseObserver() = default;
    // The round counts from 1; 0 for the phases before and after the rounds.
    virtual void PhaseEnded(ERoutePhase phase, int round, double seconds) = 0;
};

} // namespace Diagram
