#pragma once

#include <cstddef>
#include <cstdint>

namespace Diagram {

// The distances, costs and search budgets that decide a route, in one value that the router and
// the planner are given: the thresholds that follow from them are computed, so that changing one
// rule moves every figure that depends on it. A value made with no changes holds the rules every
// diagram is routed by.
struct stRoutingRules {
    // Parallel segments of two lines keep at least this distance, so that each line of a bundle
    // can be told apart at 100%.
    double trackGap = 6.0;
    // How far the channel beside a box's edge lies from it: half the gap the arranger leaves
    // between two tables.
    double channel = 20.0;
    // The shortest straight stretch with which a route leaves or enters a box: room for the
    // end mark and a bit of line.
    double minimumStub = 14.0;
    // How close a routed segment may run beside a box it does not end at.
    double clearance = 4.0;
    // An elbow costs as much as this much length, two channels' width: a route takes a short
    // detour rather than two more elbows, so that it does not staircase from channel to channel.
    double elbow = 40.0;

    // A search that routes a line again gives up after this many states: the line keeps its route.
    uint32_t mostExpanded = 40000;
    // A first search that meets this many states has flooded far beyond any route it could still
    // find: the line keeps its plain route.
    uint32_t mostExpandedFirst = 2000000;
    // States a first search takes before it starts again leaning harder towards its targets.
    uint32_t patience = 5000;

    // Connection points keep this far from a side's corners and from each other.
    double corner = 8.0;
    double spacing = 10.0;
    // A side that many lines meet packs its points closer; their straight stubs then part to the
    // track gap as they leave it.
    double crowdedSpacing = 4.0;
    // A table that more lines join than its sides hold at that spacing takes the others between
    // them: a line without an end would keep a route through the tables in its way.
    double fullSpacing = 2.0;
    // A line of a fan tries stubs of up to so many track gaps more than the shortest, and hops
    // that many times at most past the lines in the way of its track.
    int fanTries = 40;
    // Internal segments of a route keep this far from the boxes they pass.
    double passClearance = 2.0;
    // Moves tried for a segment that shares a track: this many track gaps to either side.
    int trackTries = 10;
    // And once the rounds that mend are spent, for the few lines still on another's track: in a
    // gap that dozens of lines cross, the nearest free track may lie a few hundred units away.
    int lastTrackTries = 80;
    // How far a route that is laid again may stray outside its ends' bounding box.
    double rerouteReach = 300.0;
    // The searches that route lines again expand at most this many states a line all together, so
    // that a large diagram whose crowded channels let few lines apart does not flood them for each.
    uint64_t rerouteStepsPerLine = 5000;
    // The states each search of the first round may take on a large diagram.
    uint32_t firstRoundStepsEach = 2000;
    // A line crossed weighs as much as half an elbow.
    double crossingLength = 20.0;
    // The searches for routes that cross fewer lines keep near the line and give up soon: the
    // routes they find are near ones, and most lines have none.
    double crossingReach = 100.0;
    uint32_t crossingSteps = 2000;
    // The steps of all those searches, so that the pass takes no longer on a large diagram: there
    // the lines cross hundreds of others each, and a near way round a few of them rarely shows.
    uint64_t crossingBudget = 250000;
    // The last repair of what the lines cross: each line that crosses others is searched anew
    // with every line crossed weighing as much as an elbow, then as four, with its own ends and
    // with free points on its boxes' other sides, in a few passes while the steps last. A
    // diagram of manyLines lines or more is left out: at 200 entities two million steps gave two
    // lines routes that crossed 16 fewer of 7,493, for twice the routing time.
    double repairCrossing[2] = {40.0, 160.0};
    uint32_t repairSteps = 20000;
    uint64_t repairBudget = 250000;
    int repairPasses = 3;

    // Rounds of widening gaps and routing again at most.
    int mostWidenings = 16;
    // Rounds more at most where the last passes left lines breaking a rule of the routes.
    int mostMendings = 2;
    // The widenings grow each side of the diagram by at most this many times its length: the
    // lines of the largest diagrams need more than its length again (5,000 entities: 1.4 times
    // with tables of many fields, 2.4 to 3.9 with small tables whose lines reach anywhere), and
    // a diagram whose lines cannot all part still does not grow without bound. Lines left on
    // one track once the room is spent go to the last passes, which cost tens of milliseconds
    // each: thousands of them took minutes.
    double mostGrowth = 4.0;

    // The search's costs: a route along a channel others take already pays the crowding a unit
    // of length for each of them up to the most, and, routed again, the overcrowding for each
    // beyond the channel's tracks, up to the most factor.
    double crowding = 0.25;
    int mostCrowded = 4;
    double overcrowding = 2.0;
    // Past this factor a search towards its target would flood the grid.
    double mostCrowdingFactor = 6.0;
    // How far the search leans towards its targets, and how far once its patience ran out.
    double focus = 1.5;
    double sharpFocus = 3.0;
    // Channel lines closer than this are one line.
    double merge = 2.0;
    // A channel that falls on a frame's edge moves this far off it; the free margin of a frame
    // offers a channel this far out.
    double frameOffset = 10.0;
    double frameChannel = 25.0;

    // The planner's passes: rounds of parting shared tracks, of routing the lines left on one
    // again, of ordering side by side segments, and the moves tried to uncross two lines.
    int trackPasses = 4;
    int reroutePasses = 10;
    // Rounds of swapping ends at most: a swap can put another pair out of order.
    int orderPasses = 3;
    // Slides across, a track gap at a time, that an inner segment tries to cross fewer lines.
    int uncrossTries = 8;
    // Where lines meet: round a table both of them join, round their ends, and the end marks'
    // length that a stub keeps.
    // Lines that meet at a box close up as they near it: a segment within this of a box both its
    // line and the other join may run closer to the other.
    double meetingRound = 30.0;
    double endRoom = 8.0;
    double endMark = 12.0;
    // A line routed again makes its own channels as dear as this many lines more, so that the
    // search leaves them, and, kept away from some others, theirs as dear as that many.
    int ownDear = 4;
    int othersDear = 16;
    // How much longer a route that crosses fewer lines may be, and how many more elbows.
    double longer = 1.25;
    int moreElbows = 2;
    // Elbows past which a line is hard to follow, and past which it is searched anew.
    int mostElbows = 16;
    int mostBends = 20;
    // What an elbow costs, in elbows, in the searches anew of a line that still bends more than
    // that, dearer each time: a line that weaves along a column of boxes and tabs keeps few
    // elbows only on a way round that is much longer. And in the search of a line the passes
    // left breaking a rule.
    double fewerElbowCosts[4] = {10.0, 25.0, 50.0, 125.0};
    double breakerElbowCost = 10.0;
    // A diagram of this many lines or more leaves its crowded lines to the widened gaps; a round
    // after the first routes at most this many lines again.
    size_t manyLines = 256;
    // Past that many, the routes found take detours round lines that the widened gaps part
    // anyway, and each needs moving apart again: at 2,000 and 5,000 entities the plan takes a
    // tenth to a fifth less time, and widens up to a tenth fewer gaps.
    size_t mostRoundReroutes = 64;

    // How many routes the gap between two tables (two channels wide) holds a track gap apart.
    constexpr int ChannelTracks() const
    {
        // Both are positive: the cast rounds down.
        return static_cast<int>(2 * channel / trackGap);
    }
    // How far from a segment the moves that part it and the segments that stop them lie.
    constexpr double MoveReach() const { return (trackTries + 2) * trackGap; }
    // How far from a line's ends a search that routes it again looks.
    constexpr double SearchReach() const { return rerouteReach + 2 * channel; }
};

} // namespace Diagram
