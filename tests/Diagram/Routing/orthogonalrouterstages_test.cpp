// The router's stages one by one (ends onto the grid, search window, search, walk back, elbows
// kept), the clearance kept in a gap, the cost of crowded channels against the length of a
// detour, and ties between routes of one cost decided alike whatever order the boxes come in.
#include <Diagram/Routing/orthogonalrouter.h>

#include "../geometryprinters.h"
#include "boxfield.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

using Diagram::COrthogonalRouter;
using Diagram::CPosition;
using Diagram::CRectangle;
using RoutingTest::BoxField;

namespace
{

const CRectangle kStageBounds(-1000, -1000, 3000, 3000);

// Two boxes facing each other 300 apart: their channels run 20 off every edge.
const CRectangle kLeft(0, 0, 100, 60), kRight(400, 0, 500, 60);

// Where a crossing of the router's grid lies, by its number.
CPosition Crossing(COrthogonalRouter& router, int64_t id)
{
    const std::vector<double>& xs = router.ChannelXs();
    const std::vector<double>& ys = router.ChannelYs();
    const int64_t nx = static_cast<int64_t>(xs.size());
    return CPosition(xs[static_cast<size_t>(id % nx)], ys[static_cast<size_t>(id / nx)]);
}

bool OnLine(const std::vector<double>& lines, double v)
{
    return std::binary_search(lines.begin(), lines.end(), v);
}

} // namespace

// An end's tip lies on the channel line in front of its side, at the stub's ideal length, and
// leads to the crossings on both sides of it along that line; an end without a side, or whose
// stub runs into a box, has no tip.
TEST(OrthogonalRouterStages, PutsEachEndOntoTheChannelInFrontOfItsSide)
{
    // A thin box 10 left of the left box stands on the stub of that box's left side.
    const CRectangle close(-30, 0, -10, 60);
    COrthogonalRouter router({kLeft, kRight, close}, {}, kStageBounds);
    struct stCase {
        const char* what;
        COrthogonalRouter::stEnd end;
        bool tip;
        CPosition at;
        // The crossings it leads to, and how far along the line they lie.
        CPosition towards[2];
        double distance[2];
    };
    const stCase cases[] = {
        {"right side", {CPosition(100, 30), 0}, true, CPosition(120, 30),
         {CPosition(120, -20), CPosition(120, 80)}, {50, 50}},
        {"top side", {CPosition(50, 0), 90}, true, CPosition(50, -20),
         {CPosition(10, -20), CPosition(120, -20)}, {40, 70}},
        {"bottom side of the right box", {CPosition(450, 60), 270}, true, CPosition(450, 80),
         {CPosition(380, 80), CPosition(520, 80)}, {70, 70}},
        {"left side, a box on the stub", {CPosition(0, 30), 180}, false, CPosition(), {}, {}},
        {"no side", {CPosition(100, 30), -1}, false, CPosition(), {}, {}},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        COrthogonalRouter::stTip tip;
        ASSERT_EQ(c.tip, router.EndOntoGrid(c.end, true, tip));
        if (!c.tip)
            continue;
        EXPECT_EQ(c.end.point, tip.point);
        EXPECT_EQ(c.at, tip.tip);
        EXPECT_EQ(c.end.side, tip.side);
        EXPECT_TRUE(tip.source);
        for (int s = 0; s < 2; ++s) {
            ASSERT_GE(tip.neighbour[s], 0) << s;
            EXPECT_EQ(c.towards[s], Crossing(router, tip.neighbour[s])) << s;
            EXPECT_DOUBLE_EQ(c.distance[s], tip.distance[s]) << s;
        }
        // One crossing on each side of the tip.
        EXPECT_NE(tip.dir[0], tip.dir[1]);
    }
}

// The sources' tips come first, the targets' from the first target on; ends without a tip leave
// no gap.
TEST(OrthogonalRouterStages, OrdersTheTipsSourcesFirst)
{
    COrthogonalRouter router({kLeft, kRight}, {}, kStageBounds);
    size_t firstTarget = 99;
    const std::vector<COrthogonalRouter::stTip> tips = router.EndsOntoGrid(
        {{CPosition(100, 30), -1}, {CPosition(100, 30), 0}, {CPosition(50, 60), 270}},
        {{CPosition(400, 30), 180}}, firstTarget);
    ASSERT_EQ(3u, tips.size());
    EXPECT_EQ(2u, firstTarget);
    EXPECT_TRUE(tips[0].source && tips[1].source);
    EXPECT_FALSE(tips[2].source);
    EXPECT_EQ(0, tips[0].side);
    EXPECT_EQ(270, tips[1].side);
    EXPECT_EQ(CPosition(380, 30), tips[2].tip);
}

// Without a reach the window holds every channel line; with one, exactly the lines within it
// of the box round the tips.
TEST(OrthogonalRouterStages, NarrowsTheWindowToTheReachRoundTheTips)
{
    COrthogonalRouter router(BoxField(8, 8), {}, kStageBounds);
    size_t firstTarget = 0;
    const std::vector<COrthogonalRouter::stTip> tips = router.EndsOntoGrid(
        {{CPosition(400, 250), 0}}, {{CPosition(600, 470), 180}}, firstTarget);
    ASSERT_EQ(2u, tips.size());
    const std::vector<double>& xs = router.ChannelXs();
    const std::vector<double>& ys = router.ChannelYs();

    const COrthogonalRouter::stWindow all = router.SearchWindow(tips, 0);
    EXPECT_EQ(0, all.iLo);
    EXPECT_EQ(static_cast<int64_t>(xs.size()) - 1, all.iHi);
    EXPECT_EQ(0, all.jLo);
    EXPECT_EQ(static_cast<int64_t>(ys.size()) - 1, all.jHi);

    for (double reach : {1.0, 75.0, 200.0}) {
        SCOPED_TRACE("reach " + std::to_string(reach));
        const COrthogonalRouter::stWindow w = router.SearchWindow(tips, reach);
        const double l = std::min(tips[0].tip.GetX(), tips[1].tip.GetX()) - reach;
        const double r = std::max(tips[0].tip.GetX(), tips[1].tip.GetX()) + reach;
        const double t = std::min(tips[0].tip.GetY(), tips[1].tip.GetY()) - reach;
        const double b = std::max(tips[0].tip.GetY(), tips[1].tip.GetY()) + reach;
        for (int64_t i = 0; i < static_cast<int64_t>(xs.size()); ++i) {
            const double x = xs[static_cast<size_t>(i)];
            EXPECT_EQ(x >= l && x <= r, i >= w.iLo && i <= w.iHi) << "x " << x;
        }
        for (int64_t j = 0; j < static_cast<int64_t>(ys.size()); ++j) {
            const double y = ys[static_cast<size_t>(j)];
            EXPECT_EQ(y >= t && y <= b, j >= w.jLo && j <= w.jHi) << "y " << y;
        }
    }
}

// The stages run by hand give what Route gives: the walk back passes every crossing on the way,
// from the source's point through its tip to the target's tip and point, and keeping the elbows
// of it is the route.
TEST(OrthogonalRouterStages, RunByHandGiveTheRouteOfRoute)
{
    const std::vector<CRectangle> boxes = BoxField(5, 5);
    struct stCase {
        COrthogonalRouter::stEnd from, to;
    };
    const stCase cases[] = {
        {{CPosition(100, 30), 0}, {CPosition(500, 440), 90}},
        {{CPosition(300, 250), 180}, {CPosition(0, 470), 180}},
        {{CPosition(650, 0), 90}, {CPosition(50, 500), 270}},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.from.point));
        COrthogonalRouter expected(boxes, {}, kStageBounds);
        COrthogonalRouter::stRoute route;
        ASSERT_TRUE(expected.Route({c.from}, {c.to}, route));

        COrthogonalRouter router(boxes, {}, kStageBounds);
        size_t firstTarget = 0;
        const std::vector<COrthogonalRouter::stTip> tips =
            router.EndsOntoGrid({c.from}, {c.to}, firstTarget);
        ASSERT_EQ(2u, tips.size());
        ASSERT_TRUE(router.Search(tips, firstTarget, router.SearchWindow(tips, 0)));
        EXPECT_EQ(expected.LastSteps(), router.LastSteps());
        COrthogonalRouter::stRoute walked;
        ASSERT_TRUE(router.WalkBack(tips, walked));

        const std::vector<CPosition>& p = walked.points;
        ASSERT_GE(p.size(), 4u);
        EXPECT_EQ(c.from.point, p.front());
        EXPECT_EQ(tips[0].tip, p[1]);
        EXPECT_EQ(tips[1].tip, p[p.size() - 2]);
        EXPECT_EQ(c.to.point, p.back());
        for (size_t k = 2; k + 2 < p.size(); ++k) {
            EXPECT_TRUE(OnLine(router.ChannelXs(), p[k].GetX()) &&
                        OnLine(router.ChannelYs(), p[k].GetY()))
                << testing::PrintToString(p[k]) << " is no crossing";
        }
        for (size_t k = 1; k < p.size(); ++k)
            EXPECT_TRUE(p[k].GetX() == p[k - 1].GetX() || p[k].GetY() == p[k - 1].GetY()) << k;
        EXPECT_EQ(route.points, COrthogonalRouter::KeepElbows(p));
        EXPECT_EQ(route.sourceSide, walked.sourceSide);
        EXPECT_EQ(route.targetSide, walked.targetSide);
    }
}

// A window too narrow to pass round a wall between the ends holds no route; the whole grid does.
TEST(OrthogonalRouterStages, FindsNoRouteOutsideItsWindow)
{
    const CRectangle wall(200, -500, 300, 500);
    COrthogonalRouter router({kLeft, wall, kRight}, {}, kStageBounds);
    size_t firstTarget = 0;
    const std::vector<COrthogonalRouter::stTip> tips = router.EndsOntoGrid(
        {{CPosition(100, 30), 0}}, {{CPosition(400, 30), 180}}, firstTarget);
    ASSERT_EQ(2u, tips.size());
    EXPECT_FALSE(router.Search(tips, firstTarget, router.SearchWindow(tips, 100), 100));
    ASSERT_TRUE(router.Search(tips, firstTarget, router.SearchWindow(tips, 0)));
    COrthogonalRouter::stRoute route;
    ASSERT_TRUE(router.WalkBack(tips, route));
    // Round the wall's foot, 490 below the ends: its head lies 550 above them.
    const auto far = std::max_element(route.points.begin(), route.points.end(),
                                      [](const CPosition& a, const CPosition& b) {
                                          return std::abs(a.GetY() - 30) < std::abs(b.GetY() - 30);
                                      });
    EXPECT_DOUBLE_EQ(490, std::abs(far->GetY() - 30));
}

TEST(OrthogonalRouterStages, KeepsOnlyTheElbows)
{
    struct stCase {
        const char* what;
        std::vector<CPosition> points, kept;
    };
    const stCase cases[] = {
        {"nothing", {}, {}},
        {"one point", {CPosition(1, 2)}, {CPosition(1, 2)}},
        {"repeated points", {CPosition(0, 0), CPosition(0, 0), CPosition(10, 0), CPosition(10, 0)},
         {CPosition(0, 0), CPosition(10, 0)}},
        {"a straight run",
         {CPosition(0, 0), CPosition(5, 0), CPosition(7, 0), CPosition(20, 0)},
         {CPosition(0, 0), CPosition(20, 0)}},
        {"an L with points along both legs",
         {CPosition(0, 0), CPosition(0, 5), CPosition(0, 10), CPosition(4, 10), CPosition(9, 10)},
         {CPosition(0, 0), CPosition(0, 10), CPosition(9, 10)}},
        {"a staircase",
         {CPosition(0, 0), CPosition(5, 0), CPosition(5, 5), CPosition(10, 5), CPosition(10, 10)},
         {CPosition(0, 0), CPosition(5, 0), CPosition(5, 5), CPosition(10, 5), CPosition(10, 10)}},
    };
    for (const stCase& c : cases) {
        const std::vector<CPosition> kept = COrthogonalRouter::KeepElbows(c.points);
        EXPECT_EQ(c.kept, kept) << c.what;
        // The planner keeps such paths by the thousand.
        EXPECT_EQ(kept.size(), kept.capacity()) << c.what;
    }
}

// A crowded channel is dearer, but a first search keeps it where the free way is more than
// twice as long; a search that routes a line again pays for a channel past its tracks and takes
// the detour; a search that ignores crowding takes the shorter way whatever it holds.
TEST(OrthogonalRouterStages, WeighsACrowdedChannelAgainstTheDetourAroundIt)
{
    // A ceiling and a wall leave one channel between the boxes; the other ways go round the
    // wall's foot or over the ceiling, more than twice as long.
    const CRectangle ceiling(200, -300, 300, 20), wall(200, 60, 300, 300);
    const COrthogonalRouter::stEnd from{CPosition(100, 30), 0}, to{CPosition(400, 30), 180};
    auto between = [](const COrthogonalRouter::stRoute& r) {
        return std::all_of(r.points.begin(), r.points.end(),
                           [](const CPosition& p) { return p.GetY() > 20 && p.GetY() < 60; });
    };
    COrthogonalRouter router({kLeft, ceiling, wall, kRight}, {}, kStageBounds);
    COrthogonalRouter::stRoute free;
    ASSERT_TRUE(router.Route({from}, {to}, free));
    ASSERT_TRUE(between(free)) << testing::PrintToString(free.points);

    router.Occupy(free.points, 20);
    COrthogonalRouter::stRoute first, again, uncrowded;
    ASSERT_TRUE(router.Route({from}, {to}, first));
    EXPECT_EQ(free.points, first.points);
    ASSERT_TRUE(router.Route({from}, {to}, again, 1000));
    EXPECT_FALSE(between(again)) << testing::PrintToString(again.points);
    EXPECT_TRUE(router.IsPathClean(again.points, 0));
    ASSERT_TRUE(router.RouteUncrowded({from}, {to}, uncrowded));
    EXPECT_EQ(free.points, uncrowded.points);
}

// Over the box between the ends or under it: one length, one number of elbows. The tie goes the
// same way on every router, whatever order the boxes are listed in.
TEST(OrthogonalRouterStages, BreaksTiesAlikeWhateverTheOrderOfTheBoxes)
{
    // Everything lies mirrored about y = 140, the ends on it.
    std::vector<CRectangle> boxes = BoxField(3, 3);
    boxes.push_back(CRectangle(-400, 90, -300, 190));
    boxes.push_back(CRectangle(700, 90, 800, 190));
    const COrthogonalRouter::stEnd from{CPosition(-300, 140), 0}, to{CPosition(700, 140), 180};
    COrthogonalRouter::stRoute first;
    {
        COrthogonalRouter router(boxes, {}, kStageBounds);
        ASSERT_TRUE(router.Route({from}, {to}, first));
    }
    for (int turn = 0; turn < 3; ++turn) {
        if (turn == 1)
            std::reverse(boxes.begin(), boxes.end());
        if (turn == 2)
            std::rotate(boxes.begin(), boxes.begin() + 4, boxes.end());
        COrthogonalRouter router(boxes, {}, kStageBounds);
        COrthogonalRouter::stRoute route;
        ASSERT_TRUE(router.Route({from}, {to}, route));
        EXPECT_EQ(first.points, route.points) << "order " << turn;
    }
}

// A wall between the ends with a gap in it: a line passes through the gap where a channel in it
// keeps the clearance from both sides, and goes round the wall where the gap is too narrow.
TEST(OrthogonalRouterStages, PassesAGapInAWallOnlyWithItsClearance)
{
    const COrthogonalRouter::stEnd from{CPosition(100, 30), 0}, to{CPosition(400, 30), 180};
    struct stCase {
        double top, bottom;
        bool through;
    };
    // Channels run 20 off the gap's sides: 10 off the other side in a gap of 30, 2 in one of 22.
    for (const stCase& c : {stCase{15, 45, true}, stCase{19, 41, false}}) {
        SCOPED_TRACE("gap " + std::to_string(c.bottom - c.top));
        const CRectangle upper(200, -400, 300, c.top), lower(200, c.bottom, 300, 400);
        COrthogonalRouter router({kLeft, upper, lower, kRight}, {}, kStageBounds);
        COrthogonalRouter::stRoute route;
        ASSERT_TRUE(router.Route({from}, {to}, route));
        EXPECT_TRUE(router.IsPathClean(route.points, router.Rules().clearance))
            << testing::PrintToString(route.points);
        const bool round = std::any_of(route.points.begin(), route.points.end(),
                                       [](const CPosition& p) { return std::abs(p.GetY()) > 400; });
        EXPECT_EQ(c.through, !round) << testing::PrintToString(route.points);
    }
}
