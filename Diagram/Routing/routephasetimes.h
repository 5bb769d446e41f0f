#pragma once

#include <array>
#include <cstddef>

namespace Diagram {

// The phases of a route plan, in the order a plan runs them: one before the rounds, those of
// each round (a round's last passes only where the widening ends or a rule breaker is routed
// again), and one after the rounds.
enum class ERoutePhase {
    CollectingBoxes,
    BuildingGrid,
    FirstRoutes,
    MovedRoutes,
    IndexingTracks,
    SeparatingCrowded,
    ReroutingCrowded,
    GapNeeds,
    FewerCrossingShapes,
    FewerCrossingRoutes,
    OrderingEnds,
    Straightening,
    FewerElbows,
    Untangling,
    PartingReadAsOne,
    PartingFans,
    SearchingFewerElbows,
    RepairingCrossings,
    RuleBreakers,
    ShiftingLines,
    SettingRoutes,
};

constexpr int kRoutePhases = static_cast<int>(ERoutePhase::SettingRoutes) + 1;

// What the phase does, in a few lowercase words for a progress line.
const char* RoutePhaseName(ERoutePhase phase);

// Each phase's wall time, summed over the rounds of the plans that ran it.
class CRoutePhaseTimes
{
public:
    void Add(ERoutePhase phase, double seconds) { m_seconds[Index(phase)] += seconds; }
    double Seconds(ERoutePhase phase) const { return m_seconds[Index(phase)]; }

private:
    static size_t Index(ERoutePhase phase) { return static_cast<size_t>(phase); }

    std::array<double, kRoutePhases> m_seconds{};
};

} // namespace Diagram
