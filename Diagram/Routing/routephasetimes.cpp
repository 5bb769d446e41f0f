/*
 * Maps each route phase to a fixed English phrase through a single switch, with no state of its
 * own, so it can be called from any thread and in any order.
 */
#include <Diagram/Routing/routephasetimes.h>

namespace Diagram {

// The pointer returned is to a string literal, so it stays valid for the whole run and the caller
// must not free it.
const char* RoutePhaseName(ERoutePhase phase)
{
    // There is no default case, so that compilers which check switches over enums can report a
    // phase added without a phrase. Cases match by name, so their order here need not follow the
    // enum's.
    switch (phase) {
    case ERoutePhase::CollectingBoxes:
        return "collecting the boxes";
    case ERoutePhase::BuildingGrid:
        return "building the grid";
    case ERoutePhase::FirstRoutes:
        return "laying the first routes";
    case ERoutePhase::MovedRoutes:
        return "searching anew the routes the widening moved";
    case ERoutePhase::IndexingTracks:
        return "indexing the tracks";
    case ERoutePhase::SeparatingCrowded:
        return "separating crowded lines";
    case ERoutePhase::ReroutingCrowded:
        return "rerouting crowded lines";
    case ERoutePhase::GapNeeds:
        return "finding the gaps to widen";
    case ERoutePhase::FewerCrossingShapes:
        return "shapes that cross fewer lines";
    case ERoutePhase::FewerCrossingRoutes:
        return "routes that cross fewer lines";
    case ERoutePhase::OrderingEnds:
        return "ordering the ends";
    case ERoutePhase::Straightening:
        return "straightening";
    case ERoutePhase::FewerElbows:
        return "taking out elbows";
    case ERoutePhase::Untangling:
        return "untangling";
    case ERoutePhase::PartingFans:
        return "parting fans";
    case ERoutePhase::PartingReadAsOne:
        return "parting lines read as one";
    case ERoutePhase::SearchingFewerElbows:
        return "searching routes with fewer elbows";
    case ERoutePhase::RepairingCrossings:
        return "repairing crossings";
    case ERoutePhase::RuleBreakers:
        return "rerouting rule breakers";
    case ERoutePhase::ShiftingLines:
        return "shifting the lines by the widening";
    case ERoutePhase::SettingRoutes:
        return "moving the tables and setting the routes";
    }
    // Reached only by a value that names no phase, such as kRoutePhases (21) cast to the enum;
    // callers still get a printable string, not null.
    return "?";
}

} // namespace Diagram
