// The route plan's passes and helpers on lines built by hand: plain routes taken or listed as
// unclean, unclean lines routed anew, two-elbow shapes that cross fewer lines, the crowded lines
// of a round, lines on one track parted, the lines near changed ones, widenings kept within the
// room, the obstacles and the router of a widened round, an interleaved side's fans planned as
// one, and a whole plan laid.
#include <Diagram/Routing/lineplan.h>
#include <Diagram/Routing/routeplannerinternal.h>

#include <Diagram/Routing/crossingcells.h>
#include <Diagram/Routing/orthogonalrouter.h>
#include <Diagram/Routing/planworkers.h>
#include <Diagram/Routing/routephaseclock.h>
#include <Diagram/Routing/routesearchers.h>
#include <Diagram/Routing/trackindex.h>

#include "../geometryprinters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Diagram::COrthogonalRouter;
using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::CTrackIndex;
using Diagram::RoutePlanning::CCrossingCells;
using Diagram::RoutePlanning::CCrossingCellsCache;
using Diagram::RoutePlanning::COccupancy;
using Diagram::RoutePlanning::CPlanWorkers;
using Diagram::RoutePlanning::CRouteSearchers;
using Diagram::RoutePlanning::stLine;
using Diagram::RoutePlanning::TPoints;

namespace
{

// The rules every router and pass here works by: the expected distances follow from them.
const Diagram::stRoutingRules kPassRules;

// A line between the numbered boxes, leaving the first through one side and entering the second
// through the other.
stLine PassLine(const CRectangle& from, int32_t fromBox, int32_t fromSide, const CRectangle& to,
                int32_t toBox, int32_t toSide, TPoints points)
{
    stLine line;
    line.boxes[0] = from;
    line.boxes[1] = to;
    line.owners[0] = fromBox;
    line.owners[1] = toBox;
    line.sides[0] = fromSide;
    line.sides[1] = toSide;
    line.points = std::move(points);
    return line;
}

// The lines' boxes, each once, and the other obstacles given.
std::vector<CRectangle> PassBoxes(const std::vector<stLine>& lines,
                                  std::vector<CRectangle> others = {})
{
    for (const stLine& line : lines)
        for (const CRectangle& box : line.boxes)
            if (std::find(others.begin(), others.end(), box) == others.end())
                others.push_back(box);
    return others;
}

// A router round the boxes and frames with room all round.
COrthogonalRouter PassRouter(const std::vector<CRectangle>& boxes,
                             const std::vector<CRectangle>& frames = {})
{
    return COrthogonalRouter(boxes, frames, CRectangle(-300, -300, 1200, 900), kPassRules);
}

// Whether the point lies on the side of the box (0 right, 90 top, 180 left, 270 bottom).
bool PassOnSide(const CRectangle& box, int32_t side, const CPosition& p)
{
    const bool acrossX = p.GetX() >= box.GetLeft() && p.GetX() <= box.GetRight();
    const bool acrossY = p.GetY() >= box.GetTop() && p.GetY() <= box.GetBottom();
    switch (side) {
    case 0:
        return p.GetX() == box.GetRight() && acrossY;
    case 90:
        return p.GetY() == box.GetTop() && acrossX;
    case 180:
        return p.GetX() == box.GetLeft() && acrossY;
    case 270:
        return p.GetY() == box.GetBottom() && acrossX;
    default:
        return false;
    }
}

// Where along its side a point lies: x on the top and bottom, y on the left and right.
double PassAlong(const CPosition& p, int32_t side)
{
    return side == 90 || side == 270 ? p.GetX() : p.GetY();
}

// The route of a line fit to draw: its ends on its boxes' sides, straight stubs, every segment
// clean of the boxes.
void ExpectPassRouteFits(const stLine& line, const COrthogonalRouter& router, const char* name)
{
    ASSERT_GE(line.points.size(), 2u) << name;
    EXPECT_TRUE(PassOnSide(line.boxes[0], line.sides[0], line.points.front()))
        << name << ": " << ::testing::PrintToString(line.points);
    EXPECT_TRUE(PassOnSide(line.boxes[1], line.sides[1], line.points.back()))
        << name << ": " << ::testing::PrintToString(line.points);
    EXPECT_TRUE(Diagram::RoutePlanning::HasStubs(line.points, line.sides[0], line.sides[1],
                                                 kPassRules.minimumStub))
        << name << ": " << ::testing::PrintToString(line.points);
    EXPECT_TRUE(router.IsPathClean(line.points, 0.0))
        << name << ": " << ::testing::PrintToString(line.points);
}

// The crossings between the lines, each pair's once.
int PassCrossings(const std::vector<stLine>& lines)
{
    int crossings = 0;
    for (size_t a = 0; a < lines.size(); ++a)
        for (size_t b = a + 1; b < lines.size(); ++b)
            crossings += Diagram::RoutePlanning::CrossingsBetween(lines[a].points, lines[b].points);
    return crossings;
}

// The movable lines with a segment on another line's track or along a frame, asked of an index
// built anew.
std::vector<size_t> PassCrowdedAnew(const std::vector<stLine>& lines,
                                    const COrthogonalRouter& router)
{
    const CTrackIndex index(lines);
    std::vector<size_t> crowded;
    for (size_t l = 0; l < lines.size(); ++l) {
        const TPoints& p = lines[l].points;
        bool on = false;
        for (size_t k = 0; lines[l].movable && k + 1 < p.size(); ++k)
            on = on || index.Conflicts(static_cast<int>(l), p[k], p[k + 1], kPassRules.trackGap) ||
                 router.RunsAlongFrame(p[k], p[k + 1], kPassRules.trackGap);
        if (on)
            crowded.push_back(l);
    }
    return crowded;
}

// Two lines from boxes on the left to boxes on the right whose middle segments share the track
// x = 120 from y = 80 to y = 120.
std::vector<stLine> PassTwoOnOneTrack()
{
    return {PassLine(CRectangle(0, 0, 40, 40), 0, 0, CRectangle(200, 100, 240, 140), 1, 180,
                     {{40, 20}, {120, 20}, {120, 120}, {200, 120}}),
            PassLine(CRectangle(0, 60, 40, 100), 2, 0, CRectangle(200, 160, 240, 200), 3, 180,
                     {{40, 80}, {120, 80}, {120, 180}, {200, 180}})};
}

} // namespace

// A plain route clean of the boxes and with straight stubs takes its connection points and its
// channels at once; one through a box or with a stub too short is listed as unclean and takes
// nothing. A line that keeps its route counts as clean whatever it runs through.
TEST(RoutePlanPasses, TakePlainRoutesTakesTheCleanRoutesAndListsTheOthers)
{
    const CRectangle wall(100, 250, 140, 290);
    std::vector<stLine> lines{
        // Clean, its middle on the channel beside its first box.
        PassLine(CRectangle(0, 0, 40, 40), 0, 0, CRectangle(200, 100, 240, 140), 1, 180,
                 {{40, 20}, {60, 20}, {60, 120}, {200, 120}}),
        // Through the wall.
        PassLine(CRectangle(0, 200, 40, 240), 2, 0, CRectangle(200, 300, 240, 340), 3, 180,
                 {{40, 220}, {120, 220}, {120, 320}, {200, 320}}),
        // A first stub shorter than the rules' shortest.
        PassLine(CRectangle(0, 400, 40, 440), 4, 0, CRectangle(200, 400, 240, 440), 5, 180,
                 {{40, 420},
                  {40 + kPassRules.minimumStub - 4, 420},
                  {40 + kPassRules.minimumStub - 4, 430},
                  {200, 430}}),
        // Kept as it is, with stubs as short.
        PassLine(CRectangle(300, 200, 340, 240), 6, 0, CRectangle(300, 300, 340, 340), 7, 0,
                 {{340, 220}, {345, 220}, {345, 320}, {340, 320}}),
    };
    lines[3].movable = false;
    const std::vector<stLine> before = lines;
    COrthogonalRouter router = PassRouter(PassBoxes(lines, {wall}));
    ASSERT_EQ(0, router.Taken({60, 20}, {60, 120}));
    COccupancy occupancy(kPassRules);
    std::vector<size_t> unclean;

    Diagram::RoutePlanning::TakePlainRoutes(lines, router, occupancy, unclean, nullptr);

    EXPECT_EQ((std::vector<size_t>{1, 2}), unclean);
    for (size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(before[l].points, lines[l].points) << "line " << l;
    EXPECT_LE(1, router.Taken({60, 20}, {60, 120}));
    // A taken end leaves the next point on its side the spacing away; a free one is offered at
    // once.
    for (size_t l = 0; l < lines.size(); ++l) {
        const bool taken = l == 0 || l == 3;
        for (int e = 0; e < 2; ++e) {
            const stLine& line = lines[l];
            const CPosition& end = e == 0 ? line.points.front() : line.points.back();
            const double wanted = PassAlong(end, line.sides[e]);
            double along = 0;
            ASSERT_TRUE(occupancy.Choose(line.owners[e], line.boxes[e], line.sides[e], wanted,
                                         kPassRules.spacing, along))
                << "line " << l << " end " << e;
            if (taken) {
                EXPECT_LE(kPassRules.spacing, std::abs(along - wanted))
                    << "line " << l << " end " << e;
            } else {
                EXPECT_EQ(wanted, along) << "line " << l << " end " << e;
            }
        }
    }
}

// An unclean line takes a clean route between free points of its boxes, apart from the points
// the lines before it took; a line whose box no route leaves is listed as unrouted and keeps
// its route.
TEST(RoutePlanPasses, RouteUncleanGivesEachLineACleanRouteOrListsItUnrouted)
{
    const CRectangle from(0, 200, 40, 240), to(200, 300, 240, 340), wall(100, 250, 140, 290);
    // A box in a ring of walls closer to it than a channel.
    const CRectangle ringed(400, 0, 500, 100), outside(700, 0, 740, 40);
    const std::vector<CRectangle> obstacles{
        wall, CRectangle(350, -50, 550, -20), CRectangle(350, 120, 550, 150),
        CRectangle(350, -50, 380, 150), CRectangle(520, -50, 550, 150)};
    std::vector<stLine> lines{
        PassLine(from, 0, 0, to, 1, 180, {{40, 220}, {120, 220}, {120, 320}, {200, 320}}),
        PassLine(from, 0, 0, to, 1, 180, {{40, 230}, {120, 230}, {120, 330}, {200, 330}}),
        PassLine(ringed, 2, 0, outside, 3, 180, {{500, 50}, {600, 50}, {600, 20}, {700, 20}}),
    };
    const std::vector<stLine> before = lines;
    COrthogonalRouter router = PassRouter(PassBoxes(lines, obstacles));
    for (const stLine& line : lines)
        ASSERT_FALSE(router.IsPathClean(line.points, 0.0));
    CRouteSearchers searchers(1);
    searchers.Begin(router);
    COccupancy occupancy(kPassRules);
    std::vector<size_t> unrouted;

    Diagram::RoutePlanning::RouteUnclean(lines, {0, 1, 2}, router, occupancy, unrouted, searchers);

    EXPECT_EQ(std::vector<size_t>{2}, unrouted);
    EXPECT_EQ(before[2].points, lines[2].points);
    ExpectPassRouteFits(lines[0], router, "the first line");
    ExpectPassRouteFits(lines[1], router, "the second line");
    // The two lines meet the same boxes: where they leave or enter one side, their points keep
    // the spacing between them.
    for (int e = 0; e < 2; ++e) {
        if (lines[0].sides[e] != lines[1].sides[e])
            continue;
        const int32_t side = lines[0].sides[e];
        const CPosition& a = e == 0 ? lines[0].points.front() : lines[0].points.back();
        const CPosition& b = e == 0 ? lines[1].points.front() : lines[1].points.back();
        EXPECT_LE(kPassRules.spacing, std::abs(PassAlong(a, side) - PassAlong(b, side)))
            << "end " << e;
    }
    // The points the lines took are taken.
    for (size_t l = 0; l < 2; ++l)
        for (int e = 0; e < 2; ++e) {
            const stLine& line = lines[l];
            const double wanted =
                PassAlong(e == 0 ? line.points.front() : line.points.back(), line.sides[e]);
            double along = 0;
            if (occupancy.Choose(line.owners[e], line.boxes[e], line.sides[e], wanted,
                                 kPassRules.crowdedSpacing, along)) {
                EXPECT_NE(wanted, along) << "line " << l << " end " << e;
            }
        }
}

// A line that detours across another takes the two-elbow shape that crosses fewer lines; the
// cells and the track index follow. A line that keeps its route is not weighed, and one on a
// clean two-elbow shape that crosses nothing stays. Weighed side by side, the lines take the
// shapes they take one after the other.
TEST(RoutePlanPasses, FewerCrossingShapesTakesAShapeThatCrossesFewerLines)
{
    // Fixed: a line from left to right across the diagram at y = 130.
    stLine across = PassLine(CRectangle(-60, 110, -20, 150), 2, 0, CRectangle(260, 110, 300, 150),
                             3, 180, {{-20, 130}, {260, 130}});
    across.movable = false;
    // Down across it and back up into its box on the right: two crossings.
    const stLine detour =
        PassLine(CRectangle(0, 0, 40, 40), 0, 0, CRectangle(200, 60, 240, 100), 1, 180,
                 {{40, 20}, {60, 20}, {60, 150}, {160, 150}, {160, 80}, {200, 80}});
    // From the same box as the detour down across the fixed line into a box below it: any
    // shape into that box crosses it.
    const stLine below = PassLine(CRectangle(0, 0, 40, 40), 0, 0, CRectangle(200, 160, 240, 200), 4,
                                  180, {{40, 32}, {80, 32}, {80, 180}, {200, 180}});
    // Far above, crossing nothing on a two-elbow shape.
    const stLine alone =
        PassLine(CRectangle(0, -200, 40, -160), 5, 0, CRectangle(200, -140, 240, -100), 6, 180,
                 {{40, -180}, {120, -180}, {120, -120}, {200, -120}});
    const std::vector<stLine> start{across, detour, below, alone};
    ASSERT_EQ(2, Diagram::RoutePlanning::CrossingsBetween(across.points, detour.points));
    const int crossingsBefore = PassCrossings(start);

    std::vector<stLine> oneByOne;
    for (unsigned count : {1u, 4u}) {
        std::vector<stLine> lines = start;
        COrthogonalRouter router = PassRouter(PassBoxes(lines));
        CTrackIndex index(lines);
        CCrossingCells cells(lines);
        CPlanWorkers workers(count);

        Diagram::RoutePlanning::FewerCrossingShapes(lines, router, index, cells, &workers);

        const std::string name = std::to_string(count) + " workers";
        EXPECT_EQ(start[0].points, lines[0].points) << name;
        EXPECT_EQ(start[3].points, lines[3].points) << name;
        EXPECT_EQ(0, Diagram::RoutePlanning::CrossingsBetween(lines[0].points, lines[1].points))
            << name << ": " << ::testing::PrintToString(lines[1].points);
        EXPECT_LE(Diagram::RoutePlanning::Elbows(lines[1].points), 2) << name;
        EXPECT_GT(crossingsBefore, PassCrossings(lines)) << name;
        for (size_t l : {1u, 2u}) {
            ExpectPassRouteFits(lines[l], router, name.c_str());
            EXPECT_TRUE(router.IsPathClean(lines[l].points, kPassRules.passClearance)) << name;
        }
        // The cells and the index hold the routes as they now are.
        const CCrossingCells anew(lines);
        const CTrackIndex indexAnew(lines);
        for (size_t l = 0; l < lines.size(); ++l) {
            const int id = static_cast<int>(l);
            EXPECT_EQ(anew.Crossings(id, lines[l].points, {}),
                      cells.Crossings(id, lines[l].points, {}))
                << name << " line " << l;
            for (size_t k = 0; k + 1 < lines[l].points.size(); ++k)
                EXPECT_EQ(indexAnew.Conflicts(id, lines[l].points[k], lines[l].points[k + 1],
                                              kPassRules.trackGap),
                          index.Conflicts(id, lines[l].points[k], lines[l].points[k + 1],
                                          kPassRules.trackGap))
                    << name << " line " << l << " segment " << k;
        }
        if (count == 1) {
            oneByOne = lines;
            continue;
        }
        for (size_t l = 0; l < lines.size(); ++l) {
            EXPECT_EQ(oneByOne[l].points, lines[l].points) << name << " line " << l;
            EXPECT_EQ(oneByOne[l].sides[0], lines[l].sides[0]) << name << " line " << l;
            EXPECT_EQ(oneByOne[l].sides[1], lines[l].sides[1]) << name << " line " << l;
        }
    }
}

// The crowded lines of a round: of those the last round left crowded, the ones still on
// another's track or along a frame, and the movable lines with a segment the widening grew
// onto such a place; in order, each once.
TEST(RoutePlanPasses, RoundCrowdedListsTheCrowdedLinesAndThoseWhoseGrownSegmentsConflict)
{
    using Diagram::RoutePlanning::stGrown;
    std::vector<stLine> lines = PassTwoOnOneTrack();
    // Alone below them.
    lines.push_back(PassLine(CRectangle(0, 300, 40, 340), 4, 0, CRectangle(200, 400, 240, 440), 5,
                             180, {{40, 320}, {100, 320}, {100, 420}, {200, 420}}));
    // Two more on one track, the first of them fixed.
    lines.push_back(PassLine(CRectangle(300, 0, 340, 40), 6, 0, CRectangle(500, 100, 540, 140), 7,
                             180, {{340, 20}, {420, 20}, {420, 120}, {500, 120}}));
    lines[3].movable = false;
    lines.push_back(PassLine(CRectangle(300, 60, 340, 100), 8, 0, CRectangle(500, 160, 540, 200), 9,
                             180, {{340, 80}, {420, 80}, {420, 180}, {500, 180}}));
    // Along the right edge of a frame.
    const CRectangle frame(600, 0, 800, 300);
    lines.push_back(PassLine(CRectangle(840, 0, 880, 40), 10, 180, CRectangle(840, 200, 880, 240),
                             11, 180, {{840, 20}, {800, 20}, {800, 220}, {840, 220}}));
    COrthogonalRouter router = PassRouter(PassBoxes(lines), {frame});
    CTrackIndex index(lines);
    ASSERT_EQ((std::vector<size_t>{0, 1, 4, 5}), PassCrowdedAnew(lines, router));

    const std::vector<stGrown> manyOfOne(100, stGrown{1, 1});
    struct {
        const char* name;
        std::vector<size_t> crowded;
        std::vector<stGrown> grown;
        std::vector<size_t> expected;
    } cases[] = {
        {"crowded lines still so, one no longer", {2, 1, 0}, {}, {0, 1}},
        {"a grown segment on another's track", {0}, {{1, 1}}, {0, 1}},
        {"a grown stub clear of the others", {}, {{1, 0}, {2, 1}}, {}},
        {"a fixed line's grown segment", {}, {{3, 1}}, {}},
        {"a movable line's grown segment on a fixed line's track", {}, {{4, 1}}, {4}},
        {"a grown segment along a frame", {}, {{5, 1}}, {5}},
        {"a line crowded and grown", {5, 5}, {{5, 1}, {0, 1}}, {0, 5}},
        {"many grown segments", {}, manyOfOne, {1}},
    };
    CPlanWorkers workers(4);
    for (const auto& c : cases)
        for (CPlanWorkers* w : {static_cast<CPlanWorkers*>(nullptr), &workers})
            EXPECT_EQ(c.expected, Diagram::RoutePlanning::RoundCrowded(lines, c.crowded, c.grown,
                                                                       router, index, w))
                << c.name << (w ? " with workers" : "");
}

// Two crowded lines on one track part a track gap apart and are no longer crowded; a line
// boxed in beside a fixed one on its track stays crowded. What the pass answers is what an
// index built anew tells is crowded.
TEST(RoutePlanPasses, SeparateCrowdedPartsLinesOnOneTrackAndAnswersThoseStillCrowded)
{
    // Below the two, a line alone.
    std::vector<stLine> parted = PassTwoOnOneTrack();
    parted.push_back(PassLine(CRectangle(0, 300, 40, 340), 4, 0, CRectangle(200, 400, 240, 440), 5,
                              180, {{40, 320}, {100, 320}, {100, 420}, {200, 420}}));
    // A line whose middle runs down between two boxes a track gap either side of it, on the
    // track of a fixed line, the boxes as wide as the moves tried: every move runs into one.
    std::vector<stLine> boxedIn{
        PassLine(CRectangle(0, 0, 40, 40), 0, 0, CRectangle(200, 100, 240, 140), 1, 180,
                 {{40, 20}, {120, 20}, {120, 120}, {200, 120}}),
        PassLine(CRectangle(100, -100, 140, -60), 2, 270, CRectangle(100, 200, 140, 240), 3, 90,
                 {{120, -60}, {120, 200}}),
    };
    boxedIn[1].movable = false;
    const double gap = kPassRules.trackGap;
    const double reach = (kPassRules.trackTries + 1) * gap;
    const std::vector<CRectangle> walls{CRectangle(120 - reach, 45, 120 - gap, 95),
                                        CRectangle(120 + gap, 45, 120 + reach, 95)};
    struct {
        const char* name;
        std::vector<stLine> lines;
        std::vector<CRectangle> walls;
        std::vector<size_t> crowded;
        std::vector<size_t> expected;
    } cases[] = {
        {"two on one track", parted, {}, {0, 1, 2}, {}},
        {"one boxed in", boxedIn, walls, {0, 1}, {0}},
    };
    for (auto& c : cases) {
        std::vector<stLine>& lines = c.lines;
        const std::vector<stLine> before = lines;
        COrthogonalRouter router = PassRouter(PassBoxes(lines, c.walls));
        CTrackIndex index(lines);
        CCrossingCellsCache cache;

        const std::vector<size_t> crowded = Diagram::RoutePlanning::SeparateCrowded(
            lines, router, index, c.crowded, cache, nullptr);

        EXPECT_EQ(c.expected, crowded) << c.name;
        EXPECT_EQ(PassCrowdedAnew(lines, router), crowded) << c.name;
        for (size_t l = 0; l < lines.size(); ++l) {
            EXPECT_EQ(before[l].points.front(), lines[l].points.front()) << c.name << " " << l;
            EXPECT_EQ(before[l].points.back(), lines[l].points.back()) << c.name << " " << l;
            EXPECT_TRUE(router.IsPathClean(lines[l].points, 0.0)) << c.name << " " << l;
        }
    }
    // The two parted: one moved its middle a track gap off the other's, the third stayed.
    const std::vector<stLine>& lines = cases[0].lines;
    EXPECT_EQ(kPassRules.trackGap, std::abs(lines[0].points[1].GetX() - lines[1].points[1].GetX()));
    EXPECT_EQ(parted[2].points, lines[2].points);
    EXPECT_EQ(boxedIn[0].points, cases[1].lines[0].points);
}

// The set gains the changed lines and every line one of them runs closer than the track gap
// beside, each once and in order; a line a track gap away or only crossing stays out.
TEST(RoutePlanPasses, WithNeighboursAddsTheLinesTheChangedOnesRunTooCloseTo)
{
    const CRectangle box(-100, -100, -80, -80);
    auto loose = [&](TPoints points) {
        return PassLine(box, 9, 0, box, 9, 180, std::move(points));
    };
    const double gap = kPassRules.trackGap;
    const std::vector<stLine> lines{
        // The changed line: down x = 120 from y = 20 to y = 120.
        loose({{40, 20}, {120, 20}, {120, 120}, {200, 120}}),
        loose({{200, 60}, {120 + gap / 2, 60}, {120 + gap / 2, 100}, {200, 100}}),
        loose({{300, 60}, {120 + gap, 60}, {120 + gap, 100}, {300, 100}}),
        loose({{80, 70}, {160, 70}}),
        loose({{500, 500}, {600, 500}}),
        // Close beside the fourth line, which did not change.
        loose({{500, 500 + gap / 2}, {600, 500 + gap / 2}}),
    };
    CTrackIndex index(lines);
    CPlanWorkers workers(4);
    for (CPlanWorkers* w : {static_cast<CPlanWorkers*>(nullptr), &workers}) {
        std::vector<size_t> set{4, 0, 4};
        Diagram::RoutePlanning::WithNeighbours(kPassRules, lines, {0}, index, set, w);
        EXPECT_EQ((std::vector<size_t>{0, 1, 4}), set) << (w ? "with workers" : "alone");
        // Enough changed lines to be asked about side by side.
        std::vector<size_t> many;
        for (int i = 0; i < 100; ++i)
            many.push_back(i % 2 == 0 ? 0 : 3);
        set.clear();
        Diagram::RoutePlanning::WithNeighbours(kPassRules, lines, many, index, set, w);
        EXPECT_EQ((std::vector<size_t>{0, 1, 3}), set) << (w ? "with workers" : "alone");
    }
}

// The widenings that give the most crowded segments room for each unit of growth come first and
// whole; the first that no longer fits takes what is left in whole track gaps, and the others
// wait. Each axis spends its own room.
TEST(RoutePlanPasses, WithinRoomKeepsTheBestPayingWideningsWithinTheRoom)
{
    using Diagram::RoutePlanning::stGapNeed;
    using Diagram::RoutePlanning::stGrown;
    const double gap = kPassRules.trackGap;
    auto need = [](bool vertical, double at, double by, size_t segments) {
        stGapNeed n;
        n.widening.vertical = vertical;
        n.widening.at = at;
        n.widening.by = by;
        n.segments.assign(segments, stGrown{0, 0});
        return n;
    };
    struct stWidened {
        bool vertical;
        double at, by;
        bool operator==(const stWidened& o) const
        {
            return vertical == o.vertical && at == o.at && by == o.by;
        }
    };
    struct {
        const char* name;
        std::vector<stGapNeed> needs;
        double room[2];
        std::vector<stWidened> expected;
        double left[2];
    } cases[] = {
        {"all fit",
         {need(true, 100, 2 * gap, 2), need(true, 300, 3 * gap, 1)},
         {100, 100},
         {{true, 100, 2 * gap}, {true, 300, 3 * gap}},
         {100 - 5 * gap, 100}},
        {"the denser first, the other takes what is left",
         {need(true, 100, 3 * gap, 1), need(true, 300, 2 * gap, 4)},
         {3 * gap, 0},
         {{true, 100, gap}, {true, 300, 2 * gap}},
         {0, 0}},
        {"what is left in whole track gaps, the others wait",
         {need(true, 100, 5 * gap, 5), need(true, 300, 2 * gap, 1)},
         {3.5 * gap, 0},
         {{true, 100, 3 * gap}},
         {0.5 * gap, 0}},
        {"less than a track gap left", {need(true, 100, gap, 1)}, {gap - 1, 50}, {}, {gap - 1, 50}},
        {"each axis its own room",
         {need(false, 100, 2 * gap, 1), need(true, 200, 2 * gap, 1), need(false, 300, gap, 3)},
         {10 * gap, 2 * gap},
         {{false, 100, gap}, {true, 200, 2 * gap}, {false, 300, gap}},
         {8 * gap, 0}},
    };
    for (auto& c : cases) {
        double room[2] = {c.room[0], c.room[1]};
        const std::vector<stGapNeed> kept = Diagram::RoutePlanning::WithinRoom(c.needs, room, gap);
        std::vector<stWidened> widened;
        for (const stGapNeed& n : kept) {
            widened.push_back({n.widening.vertical, n.widening.at, n.widening.by});
            // Each keeps the segments it was asked for.
            for (const stGapNeed& asked : c.needs)
                if (asked.widening.at == n.widening.at) {
                    EXPECT_EQ(asked.segments.size(), n.segments.size()) << c.name;
                }
        }
        EXPECT_TRUE(c.expected == widened) << c.name;
        EXPECT_EQ(c.left[0], room[0]) << c.name;
        EXPECT_EQ(c.left[1], room[1]) << c.name;
    }
}

// A widening moves the boxes with their left and top edges, grows the frames that the cuts run
// through, keeps a caption tab in its frame's corner with its width (one as wide as its frame
// grows with it) and moves a tab without a frame as a box.
TEST(RoutePlanPasses, ShiftedObstaclesKeepATabInItsFramesCornerWithItsWidth)
{
    using Diagram::stRouteObstacle;
    // Any addresses tell the owners apart.
    const char owners[3] = {};
    const auto* first = reinterpret_cast<const Diagram::CObject*>(&owners[0]);
    const auto* second = reinterpret_cast<const Diagram::CObject*>(&owners[1]);
    const auto* none = reinterpret_cast<const Diagram::CObject*>(&owners[2]);
    const std::vector<stRouteObstacle> obstacles{
        {CRectangle(100, 100, 400, 300), first, stRouteObstacle::Frame},
        {CRectangle(100, 100, 160, 120), first, stRouteObstacle::Tab},
        {CRectangle(140, 150, 200, 200), first, stRouteObstacle::Box},
        {CRectangle(500, 400, 700, 500), second, stRouteObstacle::Frame},
        {CRectangle(500, 400, 700, 420), second, stRouteObstacle::Tab},
        {CRectangle(20, 20, 60, 40), none, stRouteObstacle::Tab},
        // Given the wrong way round.
        {CRectangle(800, 300, 760, 260), none, stRouteObstacle::Box},
    };
    // A cut through the first tab and both frames, one between the first frame's top and the
    // box in it, one above everything.
    const Diagram::CGapShift shift(
        {{true, 130, 30}, {true, 600, 20}, {false, 130, 10}, {false, 0, 5}});
    const std::vector<stRouteObstacle> shifted =
        Diagram::RoutePlanning::ShiftedObstacles(obstacles, shift);

    const std::vector<CRectangle> expected{
        CRectangle(100, 105, 430, 315), CRectangle(100, 105, 160, 125),
        CRectangle(170, 165, 230, 215), CRectangle(530, 415, 750, 515),
        CRectangle(530, 415, 750, 435), CRectangle(20, 25, 60, 45),
        CRectangle(810, 275, 850, 315),
    };
    ASSERT_EQ(obstacles.size(), shifted.size());
    for (size_t i = 0; i < shifted.size(); ++i) {
        EXPECT_EQ(expected[i], shifted[i].rectangle) << "obstacle " << i;
        EXPECT_EQ(obstacles[i].kind, shifted[i].kind) << "obstacle " << i;
        EXPECT_EQ(obstacles[i].owner, shifted[i].owner) << "obstacle " << i;
    }
}

// The router of a widened round keeps the lines out of the shifted boxes and tabs, offers the
// shifted frames' edges as channels only, and reaches as far beyond the old bounds as the
// widening grew the diagram.
TEST(RoutePlanPasses, RoundRouterShiftsTheObstaclesAndGrowsTheBoundsByTheWidening)
{
    using Diagram::stRouteObstacle;
    const char owners[1] = {};
    const auto* frameOwner = reinterpret_cast<const Diagram::CObject*>(&owners[0]);
    const CRectangle bounds(0, 0, 300, 200);
    const CRectangle left(20, 50, 60, 90), right(200, 50, 240, 90);
    const std::vector<stRouteObstacle> obstacles{
        {left, nullptr, stRouteObstacle::Box},
        {right, nullptr, stRouteObstacle::Box},
        {CRectangle(100, 120, 180, 180), frameOwner, stRouteObstacle::Frame},
        {CRectangle(100, 120, 130, 130), frameOwner, stRouteObstacle::Tab},
    };
    const double by = 60;
    const Diagram::CGapShift widened({{true, 150, by}, {false, 110, by}});
    const std::unique_ptr<COrthogonalRouter> router =
        Diagram::RoutePlanning::RoundRouter(kPassRules, obstacles, widened, bounds);
    ASSERT_TRUE(router);

    // The right box moved beyond the cut, the left one stayed.
    const CRectangle moved(right.GetLeft() + by, right.GetTop(), right.GetRight() + by,
                           right.GetBottom());
    EXPECT_TRUE(router->IsSegmentClean({210, 70}, {230, 70}, 0));
    EXPECT_FALSE(router->IsSegmentClean({270, 70}, {290, 70}, 0));
    EXPECT_FALSE(router->IsSegmentClean({30, 70}, {50, 70}, 0));
    // The frame grew across the cut and down by the cut below its top; its tab stayed in its
    // corner, as an obstacle; the frame only keeps the routes off its edges.
    EXPECT_FALSE(router->IsSegmentClean({110, 185}, {120, 185}, 0));
    EXPECT_TRUE(router->IsSegmentClean({110, 125}, {120, 125}, 0));
    EXPECT_TRUE(router->IsSegmentClean({140, 200}, {200, 200}, 0));
    EXPECT_TRUE(router->RunsAlongFrame({240, 200}, {240, 230}, kPassRules.trackGap));
    EXPECT_TRUE(router->RunsAlongFrame({120, 240}, {200, 240}, kPassRules.trackGap));
    EXPECT_FALSE(router->RunsAlongFrame({180, 200}, {180, 230}, kPassRules.trackGap));

    // Round the far side of the moved box: past the old bounds, within the grown ones.
    COrthogonalRouter::stRoute route;
    ASSERT_TRUE(router->Route({{CPosition(left.GetRight(), 70), 0}},
                              {{CPosition(moved.GetRight(), 70), 0}}, route));
    double rightmost = 0;
    for (const CPosition& p : route.points)
        rightmost = std::max(rightmost, p.GetX());
    EXPECT_GT(rightmost, bounds.GetRight());
    EXPECT_LE(rightmost, bounds.GetRight() + widened.Width());
    // Within the old bounds there is no such way.
    COrthogonalRouter narrow({left, moved}, {}, bounds, kPassRules);
    EXPECT_FALSE(narrow.Route({{CPosition(left.GetRight(), 70), 0}},
                              {{CPosition(moved.GetRight(), 70), 0}}, route));
}

namespace
{

// Records each phase a plan tells of, with its round.
class CPassPhases : public Diagram::IRoutePhaseObserver
{
public:
    void PhaseEnded(Diagram::ERoutePhase phase, int round, double seconds) override
    {
        phases.emplace_back(phase, round);
        EXPECT_LE(0.0, seconds);
    }
    std::vector<std::pair<Diagram::ERoutePhase, int>> phases;
};

} // namespace

// Five lines leave the top of a box 2 units apart and turn right, left, left, right and left
// after stubs of 50, 40, 150, 120 and 90 into boxes on either hand: the jogs of the fan would
// cross the neighbours' stubs. Planned as one, the side's points go to the lines that turn left
// on its left part and to those that turn right on its right part, the earliest to turn
// outermost, and each turns off nested onto tracks a track gap apart.
TEST(RoutePlanPasses, PartFansPlansAnInterleavedSideAsOne)
{
    const CRectangle hub(200, 200, 400, 300);
    const double top = hub.GetTop();
    const double ys[5] = {150, 160, 50, 80, 110};
    const int turns[5] = {1, -1, -1, 1, -1};
    std::vector<stLine> lines;
    for (int i = 0; i < 5; ++i) {
        const double x = 294 + 2 * i, y = ys[i];
        if (turns[i] < 0)
            lines.push_back(PassLine(hub, 0, 90, CRectangle(0, y - 5, 40, y + 5), i + 1, 0,
                                     {{x, top}, {x, y}, {40, y}}));
        else
            lines.push_back(PassLine(hub, 0, 90, CRectangle(560, y - 5, 600, y + 5), i + 1, 180,
                                     {{x, top}, {x, y}, {560, y}}));
    }
    const COrthogonalRouter router = PassRouter(PassBoxes(lines));
    CTrackIndex index(lines);
    std::vector<Diagram::RoutePlanning::TSideEnd> side;
    for (size_t l = 0; l < lines.size(); ++l)
        side.emplace_back(l, 0);
    ASSERT_LT(0, Diagram::RoutePlanning::FansTooLong(kPassRules, lines, side));
    ASSERT_LT(0, PassCrossings(lines));

    const std::vector<size_t> moved = Diagram::RoutePlanning::PartFans(lines, router, index);

    // The left turners take x 294 to 298 as they turn, the right turners 300 and 302 the other
    // way round. The innermost left turner keeps its point, each further out takes a track a
    // track gap further out; the right turners start a track gap above it. The outermost of each
    // wing turns off first, the next a track gap later, so that its jog passes the stub before.
    const double gap = kPassRules.trackGap, stub = kPassRules.minimumStub;
    const double inner = 298;
    EXPECT_EQ((std::vector<size_t>{0, 1, 2, 3, 4}), moved);
    EXPECT_EQ((TPoints{{294, top}, {294, top - stub}, {inner - 2 * gap, top - stub},
                       {inner - 2 * gap, 160}, {40, 160}}),
              lines[1].points);
    EXPECT_EQ((TPoints{{296, top}, {296, top - stub - gap}, {inner - gap, top - stub - gap},
                       {inner - gap, 110}, {40, 110}}),
              lines[4].points);
    EXPECT_EQ((TPoints{{inner, top}, {inner, 50}, {40, 50}}), lines[2].points);
    EXPECT_EQ((TPoints{{300, top}, {300, top - stub - gap}, {inner + gap, top - stub - gap},
                       {inner + gap, 80}, {560, 80}}),
              lines[3].points);
    EXPECT_EQ((TPoints{{302, top}, {302, top - stub}, {inner + 2 * gap, top - stub},
                       {inner + 2 * gap, 150}, {560, 150}}),
              lines[0].points);
    EXPECT_EQ(0, Diagram::RoutePlanning::FansTooLong(kPassRules, lines, side));
    EXPECT_EQ(0, PassCrossings(lines));
    // Only the stubs run closer than the track gap, as those of one side may.
    std::vector<int> others;
    for (size_t l = 0; l < lines.size(); ++l) {
        ExpectPassRouteFits(lines[l], router, "fan");
        Diagram::RoutePlanning::ReadAsOneWith(kPassRules, lines, l, index, others);
        EXPECT_TRUE(others.empty()) << "line " << l;
    }
    // Parted, the side stays as it is.
    const std::vector<stLine> parted = lines;
    EXPECT_TRUE(Diagram::RoutePlanning::PartFans(lines, router, index).empty());
    for (size_t l = 0; l < lines.size(); ++l)
        EXPECT_EQ(parted[l].points, lines[l].points) << "line " << l;
}

// A plan laid on two columns of boxes with a corridor between them too narrow for the lines
// that cross it, each between a box of its own on either side: the corridor widens, the boxes
// move with the widening, every route ends on its boxes as they moved, clean of them and off
// the other lines' tracks, and the phases are told in the order the rounds run them.
TEST(RoutePlanPasses, LinePlanWidensANarrowCorridorAndLeavesEveryLineClean)
{
    using Diagram::ERoutePhase;
    using Diagram::stRouteObstacle;
    // The corridor between x = 100 and x = 140 is two channels wide; the boxes of a column lie
    // too close for a line to pass between them.
    constexpr int kRows = 8;
    const double pitch = 70, height = 60;
    const CRectangle bounds(-60, -60, 300, kRows * pitch + 50);
    const double size[2] = {bounds.GetWidth(), bounds.GetHeight()};
    std::vector<CRectangle> left, right;
    std::vector<stRouteObstacle> obstacles;
    for (int row = 0; row < kRows; ++row) {
        left.emplace_back(0, pitch * row, 100, pitch * row + height);
        right.emplace_back(140, pitch * row, 240, pitch * row + height);
        obstacles.push_back({left.back(), nullptr, stRouteObstacle::Box});
        obstacles.push_back({right.back(), nullptr, stRouteObstacle::Box});
    }
    ASSERT_GT(kRows, kPassRules.ChannelTracks());
    // Each line from a box on the left to the box on the right in the row mirrored: their
    // middles all run down the corridor side by side across its middle rows.
    std::vector<stLine> lines;
    for (int row = 0; row < kRows; ++row) {
        const int other = kRows - 1 - row;
        const double y0 = pitch * row + height / 2, y1 = pitch * other + height / 2;
        lines.push_back(PassLine(left[row], row, 0, right[other], kRows + other, 180,
                                 {{100, y0}, {120, y0}, {120, y1}, {140, y1}}));
    }
    const std::vector<stLine> start = lines;
    Diagram::RoutePlanning::CLinePlan plan(kPassRules, obstacles, lines, bounds, size);
    Diagram::CRoutePhaseTimes times;
    CPassPhases phases;
    Diagram::RoutePlanning::CPhaseClock clock(times, &phases);

    plan.Lay(clock);

    // The corridor widened: the right column moved right, the left one stayed.
    const Diagram::CGapShift& widened = plan.Widened();
    EXPECT_LT(0, plan.WidenedGaps());
    EXPECT_EQ(100, widened.X(100));
    const double shiftX = widened.X(140) - 140;
    EXPECT_LT(0, shiftX);
    // Every line ends on its boxes where they now lie, clean of them and off the others' tracks.
    const std::vector<stLine>& laid = plan.Lines();
    ASSERT_EQ(start.size(), laid.size());
    const std::unique_ptr<COrthogonalRouter> router =
        Diagram::RoutePlanning::RoundRouter(kPassRules, obstacles, widened, bounds);
    CTrackIndex index(laid);
    for (size_t l = 0; l < laid.size(); ++l) {
        const stLine& line = laid[l];
        const CRectangle& to = start[l].boxes[1];
        const double dy = widened.Y(to.GetTop()) - to.GetTop();
        EXPECT_EQ(CRectangle(to.GetLeft() + shiftX, to.GetTop() + dy, to.GetRight() + shiftX,
                             to.GetBottom() + dy),
                  line.boxes[1])
            << "line " << l;
        ExpectPassRouteFits(line, *router, ("line " + std::to_string(l)).c_str());
        EXPECT_FALSE(Diagram::RoutePlanning::MeetsItself(line.points)) << "line " << l;
        for (size_t k = 0; k + 1 < line.points.size(); ++k)
            EXPECT_FALSE(index.Conflicts(static_cast<int>(l), line.points[k], line.points[k + 1],
                                         kPassRules.trackGap))
                << "line " << l << " segment " << k << ": "
                << ::testing::PrintToString(line.points);
    }
    EXPECT_TRUE(Diagram::RoutePlanning::RuleBreakers(kPassRules, laid, index).empty());

    // The phases: each round from the grid to the gaps it needs, the last passes where the
    // widening ends, the shifting where another round follows; the rounds count from 1.
    const auto& told = phases.phases;
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(ERoutePhase::RuleBreakers, told.back().first);
    int round = 0;
    size_t i = 0;
    while (i < told.size()) {
        ++round;
        const bool first = round == 1;
        std::vector<ERoutePhase> expected{
            ERoutePhase::BuildingGrid,
            first ? ERoutePhase::FirstRoutes : ERoutePhase::MovedRoutes,
            ERoutePhase::IndexingTracks,
            ERoutePhase::SeparatingCrowded,
            ERoutePhase::ReroutingCrowded,
            ERoutePhase::GapNeeds};
        std::vector<ERoutePhase> got;
        for (; i < told.size() && told[i].second == round; ++i)
            got.push_back(told[i].first);
        ASSERT_LE(expected.size(), got.size()) << "round " << round;
        const bool lastPasses = got.size() > expected.size() &&
                                got[expected.size()] == ERoutePhase::FewerCrossingShapes;
        if (lastPasses)
            for (int p = static_cast<int>(ERoutePhase::FewerCrossingShapes);
                 p <= static_cast<int>(ERoutePhase::RuleBreakers); ++p)
                expected.push_back(static_cast<ERoutePhase>(p));
        const bool last = i == told.size();
        if (!last)
            expected.push_back(ERoutePhase::ShiftingLines);
        EXPECT_EQ(expected, got) << "round " << round;
        EXPECT_TRUE(lastPasses || !last) << "round " << round;
    }
    EXPECT_LT(1, round);
    // The clock sums the phases the plan ran, none of those before and after it.
    EXPECT_EQ(0.0, times.Seconds(ERoutePhase::CollectingBoxes));
    EXPECT_EQ(0.0, times.Seconds(ERoutePhase::SettingRoutes));
}
