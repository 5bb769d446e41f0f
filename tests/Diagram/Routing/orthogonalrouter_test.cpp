// The orthogonal router on hand-made boxes: shortest clean routes, few elbows, straight stubs,
// and no route where the boxes leave none.
#include <Diagram/Routing/orthogonalrouter.h>

#include "../geometryprinters.h"
#include "boxfield.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <thread>
#include <memory>

using Diagram::COrthogonalRouter;
using Diagram::CPosition;
using Diagram::CRectangle;
using RoutingTest::BoxField;

namespace
{

double Length(const std::vector<CPosition>& p)
{
    double length = 0;
    for (size_t i = 1; i < p.size(); ++i)
        length += std::abs(p[i].GetX() - p[i - 1].GetX()) + std::abs(p[i].GetY() - p[i - 1].GetY());
    return length;
}

void ExpectOrthogonal(const std::vector<CPosition>& p)
{
    for (size_t i = 1; i < p.size(); ++i)
        EXPECT_TRUE(p[i].GetX() == p[i - 1].GetX() || p[i].GetY() == p[i - 1].GetY()) << i;
}

const CRectangle kBounds(-1000, -1000, 3000, 3000);

} // namespace

TEST(OrthogonalRouter, GoesAroundTheBoxBetweenTheEndsTheShortestWay)
{
    const CRectangle a(0, 0, 100, 60), blocker(200, 0, 300, 100), b(400, 0, 500, 60);
    COrthogonalRouter router({a, blocker, b}, {}, kBounds);
    // The straight line between the facing sides runs under the blocker.
    EXPECT_FALSE(router.IsSegmentClean(CPosition(100, 30), CPosition(400, 30), 0));
    COrthogonalRouter::stRoute route;
    ASSERT_TRUE(router.Route({{CPosition(100, 30), 0}}, {{CPosition(400, 30), 180}}, route));
    ExpectOrthogonal(route.points);
    EXPECT_TRUE(router.IsPathClean(route.points, 0));
    EXPECT_EQ(CPosition(100, 30), route.points.front());
    EXPECT_EQ(CPosition(400, 30), route.points.back());
    // Out, over or under the blocker in its side channels, and in: 300 across, twice the
    // climb from 30 to 20 beyond the blocker's edge.
    EXPECT_EQ(0, route.sourceSide);
    EXPECT_EQ(180, route.targetSide);
    EXPECT_DOUBLE_EQ(300 + 2 * 50, Length(route.points));
    // Same boxes, same route.
    COrthogonalRouter::stRoute again;
    ASSERT_TRUE(router.Route({{CPosition(100, 30), 0}}, {{CPosition(400, 30), 180}}, again));
    EXPECT_EQ(route.points, again.points);
}

// Channels the routes take cost the next search more: the counts a route leaves on its
// stretches are those the search reads, on a grid of many tiles across and down (small boxes
// far off add channel lines between those of the boxes the route passes).
TEST(OrthogonalRouter, ATakenChannelTurnsTheNextRouteToAnother)
{
    std::vector<CRectangle> boxes{CRectangle(0, 0, 100, 60), CRectangle(200, 0, 300, 100),
                                  CRectangle(400, 0, 500, 60)};
    for (int k = 0; k < 40; ++k) {
        boxes.emplace_back(2000, -300 + 17.0 * k, 2005, -295 + 17.0 * k);
        boxes.emplace_back(-300 + 23.0 * k, 2000, -295 + 23.0 * k, 2005);
    }
    const COrthogonalRouter::stEnd from{CPosition(100, 30), 0}, to{CPosition(400, 30), 180};
    auto route = [&](COrthogonalRouter& router) {
        COrthogonalRouter::stRoute r;
        EXPECT_TRUE(router.Route({from}, {to}, r));
        ExpectOrthogonal(r.points);
        EXPECT_TRUE(router.IsPathClean(r.points, 0));
        return r.points;
    };
    COrthogonalRouter router(boxes, {}, kBounds);
    const std::vector<CPosition> free = route(router);
    router.Occupy(free, 4);
    const std::vector<CPosition> crowded = route(router);
    EXPECT_NE(free, crowded);
    // Counts taken in steps or at once, on a fresh router, give the same route.
    COrthogonalRouter again(boxes, {}, kBounds);
    EXPECT_EQ(free, route(again));
    for (int i = 0; i < 4; ++i)
        again.Occupy(free);
    EXPECT_EQ(crowded, route(again));
}

TEST(OrthogonalRouter, TakesTheSidesThatGiveTheShortestRouteWithTheFewestElbows)
{
    const CRectangle a(0, 0, 100, 60), b(400, 300, 500, 360);
    COrthogonalRouter router({a, b}, {}, kBounds);
    COrthogonalRouter::stRoute route;
    const std::vector<COrthogonalRouter::stEnd> from{
        {CPosition(100, 30), 0}, {CPosition(50, 60), 270}, {CPosition(0, 30), 180}, {CPosition(50, 0), 90}};
    const std::vector<COrthogonalRouter::stEnd> to{
        {CPosition(400, 330), 180}, {CPosition(450, 300), 90}, {CPosition(500, 330), 0}, {CPosition(450, 360), 270}};
    ASSERT_TRUE(router.Route(from, to, route));
    ExpectOrthogonal(route.points);
    // A monotone route: no longer than the distance between the two points it joins.
    const CPosition& p = route.points.front();
    const CPosition& q = route.points.back();
    EXPECT_DOUBLE_EQ(std::abs(q.GetX() - p.GetX()) + std::abs(q.GetY() - p.GetY()), Length(route.points));
    // Stub, elbow to the channel, one elbow across, stub: never a staircase.
    EXPECT_LE(route.points.size(), 6u);
}

TEST(OrthogonalRouter, FindsNoRouteOutOfAClosedRing)
{
    const CRectangle inner(200, 200, 300, 300), outer(800, 800, 900, 900);
    // Four walls around the inner box, closer than a channel apart.
    std::vector<CRectangle> boxes{inner, outer,        CRectangle(150, 150, 350, 180),
                                  CRectangle(150, 320, 350, 350), CRectangle(150, 150, 180, 350),
                                  CRectangle(320, 150, 350, 350)};
    COrthogonalRouter router(boxes, {}, kBounds);
    COrthogonalRouter::stRoute route;
    EXPECT_FALSE(router.Route({{CPosition(300, 250), 0}}, {{CPosition(800, 850), 180}}, route));
}

TEST(OrthogonalRouter, KeepsOffFrameEdgesAndInsideTheBounds)
{
    // A frame's left edge lies where the channel beside the right box would be.
    const CRectangle a(0, 0, 100, 60), blocker(200, 0, 300, 100), b(400, 0, 500, 60);
    const CRectangle frame(380, -40, 600, 200);
    COrthogonalRouter router({a, blocker, b}, {frame}, CRectangle(-50, -50, 700, 400));
    COrthogonalRouter::stRoute route;
    ASSERT_TRUE(router.Route({{CPosition(100, 30), 0}}, {{CPosition(400, 30), 180}}, route));
    for (size_t i = 1; i < route.points.size(); ++i)
        EXPECT_FALSE(router.RunsAlongFrame(route.points[i - 1], route.points[i], 4.0)) << i;
    for (const CPosition& p : route.points) {
        EXPECT_GE(p.GetY(), -50);
        EXPECT_LE(p.GetY(), 400);
    }
}

TEST(OrthogonalRouter, TellsASegmentOnAFrameEdgeFromOneBesideOrPastIt)
{
    const CRectangle frame(100, 100, 500, 400);
    COrthogonalRouter router({}, {frame, CRectangle(800, 100, 900, 200)}, kBounds);
    struct stCase {
        CPosition a, b;
        bool along;
    };
    const stCase cases[] = {
        {CPosition(102, 150), CPosition(102, 300), true},  // on the left edge, within 4
        {CPosition(497, 390), CPosition(497, 120), true},  // on the right edge
        {CPosition(150, 103), CPosition(450, 103), true},  // on the top edge
        {CPosition(50, 398), CPosition(120, 398), true},   // reaching onto the bottom edge
        {CPosition(104, 150), CPosition(104, 300), false}, // 4 away is beside it
        {CPosition(100, 400), CPosition(100, 450), false}, // past the edge's end
        {CPosition(520, 150), CPosition(520, 300), false}, // outside, off the edge
        {CPosition(300, 50), CPosition(300, 450), false},  // across the frame
        {CPosition(100, 150), CPosition(110, 160), false}, // not orthogonal
        {CPosition(798, 150), CPosition(798, 160), true},  // the other frame
    };
    for (const stCase& c : cases)
        EXPECT_EQ(c.along, router.RunsAlongFrame(c.a, c.b, 4.0)) << testing::PrintToString(c.a) << " " << testing::PrintToString(c.b);
}

// Ten thousand boxes: a grid of every channel line would hold 400 million crossings; the
// router only visits those near the way, also where the channels on the straight way are full.
TEST(OrthogonalRouter, RoutesAcrossAFieldOfTenThousandBoxesThroughCrowdedChannels)
{
    const std::vector<CRectangle> boxes = BoxField(100, 100);
    const CRectangle bounds(-200, -200, 15200, 11200);
    const COrthogonalRouter::stEnd from{CPosition(100, 30), 0};
    const COrthogonalRouter::stEnd to{CPosition(99 * 150.0, 99 * 110.0 + 30), 180};
    auto route = [&](COrthogonalRouter& router) {
        COrthogonalRouter::stRoute r;
        EXPECT_TRUE(router.Route({from}, {to}, r));
        return r;
    };
    COrthogonalRouter router(boxes, {}, bounds);
    const COrthogonalRouter::stRoute free = route(router);
    ASSERT_GE(free.points.size(), 2u);
    // The straight way's channels fill up: the next routes pay for them and still arrive.
    for (int i = 0; i < 6; ++i)
        router.Occupy(free.points);
    const COrthogonalRouter::stRoute crowded = route(router);
    for (const COrthogonalRouter::stRoute* r : {&free, &crowded}) {
        ASSERT_GE(r->points.size(), 2u);
        ExpectOrthogonal(r->points);
        EXPECT_TRUE(router.IsPathClean(r->points, 0));
        EXPECT_EQ(from.point, r->points.front());
        EXPECT_EQ(to.point, r->points.back());
        EXPECT_EQ(0, r->sourceSide);
        EXPECT_EQ(180, r->targetSide);
        const double direct = std::abs(to.point.GetX() - from.point.GetX()) +
                              std::abs(to.point.GetY() - from.point.GetY());
        EXPECT_LE(Length(r->points), 1.5 * direct);
    }
    // The same boxes and counts give the same route.
    COrthogonalRouter again(boxes, {}, bounds);
    EXPECT_EQ(free.points, route(again).points);
    for (int i = 0; i < 6; ++i)
        again.Occupy(free.points);
    EXPECT_EQ(crowded.points, route(again).points);
}

// A route across a field passes a crossing of every channel line on its way; the planner keeps
// thousands of routes, so each holds no room for more than its elbows, however it was searched.
TEST(OrthogonalRouter, ARouteHoldsNoRoomForTheCrossingsItPassed)
{
    const std::vector<CRectangle> boxes = BoxField(20, 20);
    const CRectangle bounds(-200, -200, 3200, 2400);
    const std::vector<COrthogonalRouter::stEnd> from{{CPosition(100, 30), 0}};
    const std::vector<COrthogonalRouter::stEnd> to{{CPosition(19 * 150.0, 19 * 110.0 + 30), 180}};
    COrthogonalRouter router(boxes, {}, bounds);
    router.Prepare();
    COrthogonalRouter::TWorkspace workspace = router.NewWorkspace();
    struct stCase {
        const char* what;
        std::function<bool(COrthogonalRouter::stRoute&)> search;
    };
    const stCase cases[] = {
        {"unbounded", [&](auto& r) { return router.Route(from, to, r); }},
        {"with a reach", [&](auto& r) { return router.Route(from, to, r, 300.0); }},
        {"uncrowded", [&](auto& r) { return router.RouteUncrowded(from, to, r); }},
        {"in a workspace",
         [&](auto& r) { return router.Route(from, to, r, 0, 0, workspace.get()); }},
    };
    for (const stCase& c : cases) {
        COrthogonalRouter::stRoute r;
        ASSERT_TRUE(c.search(r)) << c.what;
        ASSERT_GE(r.points.size(), 2u) << c.what;
        EXPECT_EQ(r.points, COrthogonalRouter::KeepElbows(r.points)) << c.what;
        EXPECT_EQ(r.points.size(), r.points.capacity()) << c.what;
    }
}

// A search with a reach stops after the steps it is given: too few find nothing and spend no
// more than given; enough find the route an unbounded search finds.
TEST(OrthogonalRouter, ASearchWithAReachSpendsNoMoreStepsThanItIsGiven)
{
    const std::vector<CRectangle> boxes = BoxField(10, 10);
    const CRectangle bounds(-200, -200, 1700, 1300);
    const COrthogonalRouter::stEnd from{CPosition(100, 30), 0};
    const COrthogonalRouter::stEnd to{CPosition(9 * 150.0, 9 * 110.0 + 30), 180};
    COrthogonalRouter router(boxes, {}, bounds);
    COrthogonalRouter::stRoute unbounded;
    ASSERT_TRUE(router.Route({from}, {to}, unbounded, 300.0));
    const uint32_t needed = router.LastSteps();
    ASSERT_GT(needed, 10u);
    struct stCase {
        uint32_t steps;
        bool found;
    };
    for (const stCase c : {stCase{1, false}, stCase{needed / 2, false}, stCase{needed - 1, false},
                           stCase{needed, true}, stCase{needed * 4, true}}) {
        COrthogonalRouter::stRoute r;
        EXPECT_EQ(c.found, router.Route({from}, {to}, r, 300.0, c.steps)) << c.steps;
        EXPECT_LE(router.LastSteps(), c.steps + 1) << c.steps;
        if (c.found) {
            EXPECT_EQ(unbounded.points, r.points) << c.steps;
            EXPECT_EQ(needed, router.LastSteps()) << c.steps;
        }
    }
}

// A search leaves nothing behind that the next one could take for its own: searches of other
// ends, with and without a reach, in any order on one router find what a fresh router finds.
TEST(OrthogonalRouter, SearchesOnOneRouterFindWhatAFreshRouterFinds)
{
    const std::vector<CRectangle> boxes = BoxField(10, 10);
    const CRectangle bounds(-200, -200, 1700, 1300);
    struct stCase {
        COrthogonalRouter::stEnd from, to;
        double reach;
    };
    const stCase cases[] = {
        {{CPosition(100, 30), 0}, {CPosition(1350, 1020), 180}, 0},   // corner to corner
        {{CPosition(1400, 60), 270}, {CPosition(50, 990), 90}, 300},  // the other diagonal
        {{CPosition(700, 470), 0}, {CPosition(1350, 30), 180}, 0},    // from the middle
        {{CPosition(100, 30), 0}, {CPosition(1350, 1020), 180}, 300}, // the first, held near
    };
    std::vector<COrthogonalRouter::stRoute> fresh;
    for (const stCase& c : cases) {
        COrthogonalRouter router(boxes, {}, bounds);
        COrthogonalRouter::stRoute r;
        ASSERT_TRUE(router.Route({c.from}, {c.to}, r, c.reach));
        fresh.push_back(r);
    }
    COrthogonalRouter shared(boxes, {}, bounds);
    for (int round = 0; round < 2; ++round) {
        for (size_t i = 0; i < std::size(cases); ++i) {
            const size_t k = round == 0 ? i : std::size(cases) - 1 - i;
            COrthogonalRouter::stRoute r;
            ASSERT_TRUE(shared.Route({cases[k].from}, {cases[k].to}, r, cases[k].reach)) << k;
            EXPECT_EQ(fresh[k].points, r.points) << k;
            EXPECT_EQ(fresh[k].sourceSide, r.sourceSide) << k;
            EXPECT_EQ(fresh[k].targetSide, r.targetSide) << k;
        }
    }
}

// A plan's rounds build each router over the memory of the one before, and the workspaces go
// from router to router: what one then finds is what a router of its own finds, on a grid held
// dense after a sparse one and the other way round, with the stretches taken counted anew.
TEST(OrthogonalRouter, ARouterOverThePreviousOnesMemoryFindsWhatAFreshOneFinds)
{
    std::vector<CRectangle> staircase;
    for (int i = 0; i < 3000; ++i)
        staircase.emplace_back(i * 40.0, i * 40.0, i * 40.0 + 30, i * 40.0 + 30);
    struct stRound {
        std::vector<CRectangle> boxes;
        CRectangle bounds;
        COrthogonalRouter::stEnd from, to;
    };
    // A second staircase whose boxes lie a little apart from the first one's, so that the
    // crossings of one number are others than before.
    std::vector<CRectangle> shifted;
    for (int i = 0; i < 3000; ++i)
        shifted.emplace_back(i * 40.0 + 5, i * 40.0, i * 40.0 + 35, i * 40.0 + 30);
    // The field, then a row taller (a few more crossings, within the memory taken before), the
    // field widened (many more), the staircases (sparse), the field again.
    std::vector<CRectangle> wider;
    for (const CRectangle& r : BoxField(10, 10))
        wider.emplace_back(r.GetLeft() * 1.5, r.GetTop() * 1.2, r.GetLeft() * 1.5 + 100,
                           r.GetTop() * 1.2 + 60);
    const stRound rounds[] = {
        {BoxField(10, 10),
         CRectangle(-200, -200, 1700, 1300),
         {CPosition(100, 30), 0},
         {CPosition(1350, 1020), 180}},
        {BoxField(11, 10),
         CRectangle(-200, -200, 1700, 1400),
         {CPosition(100, 30), 0},
         {CPosition(1350, 1020), 180}},
        {wider,
         CRectangle(-200, -200, 2500, 1500),
         {CPosition(100, 30), 0},
         {CPosition(2025, 1206), 180}},
        {staircase,
         CRectangle(-200, -200, 120200, 120200),
         {CPosition(30, 15), 0},
         {CPosition(135, 120), 90}},
        {shifted,
         CRectangle(-200, -200, 120200, 120200),
         {CPosition(35, 15), 0},
         {CPosition(140, 120), 90}},
        {BoxField(10, 10),
         CRectangle(-200, -200, 1700, 1300),
         {CPosition(1400, 60), 270},
         {CPosition(50, 990), 90}},
    };
    std::unique_ptr<COrthogonalRouter> previous;
    COrthogonalRouter::TWorkspace carried;
    for (size_t k = 0; k < std::size(rounds); ++k) {
        const stRound& round = rounds[k];
        COrthogonalRouter fresh(round.boxes, {}, round.bounds);
        auto router = std::make_unique<COrthogonalRouter>(round.boxes, std::vector<CRectangle>{},
                                                          round.bounds);
        router->Prepare(previous.get());
        carried = router->NewWorkspace(std::move(carried));
        // Each route is counted as taken, so that the next search weighs it: both ways.
        for (int twice = 0; twice < 2; ++twice) {
            COrthogonalRouter::stRoute expected, own, inCarried;
            ASSERT_TRUE(fresh.Route({round.from}, {round.to}, expected, 300.0)) << k;
            ASSERT_TRUE(router->Route({round.from}, {round.to}, own, 300.0)) << k;
            ASSERT_TRUE(router->Route({round.from}, {round.to}, inCarried, 300.0, 0, carried.get()))
                << k;
            EXPECT_EQ(expected.points, own.points) << k;
            EXPECT_EQ(expected.points, inCarried.points) << k;
            EXPECT_EQ(fresh.LastSteps(), router->LastSteps(carried.get())) << k;
            fresh.Occupy(expected.points, 3);
            router->Occupy(own.points, 3);
        }
        if (previous) {
            // Searched again after all, the router before builds its grid anew, with no stretch
            // taken.
            COrthogonalRouter again(rounds[k - 1].boxes, {}, rounds[k - 1].bounds);
            COrthogonalRouter::stRoute expected, found;
            ASSERT_TRUE(again.Route({rounds[k - 1].from}, {rounds[k - 1].to}, expected));
            ASSERT_TRUE(previous->Route({rounds[k - 1].from}, {rounds[k - 1].to}, found));
            EXPECT_EQ(expected.points, found.points) << k;
        }
        previous = std::move(router);
    }
}

// Boxes on a staircase, none sharing a channel line with another: a grid of 36 million
// crossings, more than the router holds dense; it still routes, around the boxes, and again alike.
TEST(OrthogonalRouter, RoutesOnAGridTooLargeToHoldDense)
{
    std::vector<CRectangle> boxes;
    for (int i = 0; i < 3000; ++i)
        boxes.emplace_back(i * 40.0, i * 40.0, i * 40.0 + 30, i * 40.0 + 30);
    const CRectangle bounds(-200, -200, 120200, 120200);
    COrthogonalRouter router(boxes, {}, bounds);
    const COrthogonalRouter::stEnd from{CPosition(30, 15), 0};
    const COrthogonalRouter::stEnd to{CPosition(135, 120), 90};
    COrthogonalRouter::stRoute first, again;
    ASSERT_TRUE(router.Route({from}, {to}, first));
    ExpectOrthogonal(first.points);
    EXPECT_TRUE(router.IsPathClean(first.points, 0));
    EXPECT_EQ(from.point, first.points.front());
    EXPECT_EQ(to.point, first.points.back());
    ASSERT_TRUE(router.Route({from}, {to}, again, 300.0));
    EXPECT_EQ(first.points, again.points);
}

// A search that weighs crossings goes round the routes counted across its way where that costs
// less than crossing them, and across them where it costs more.
TEST(OrthogonalRouter, ASearchThatWeighsCrossingsGoesRoundTheRoutesItWouldCross)
{
    // The small box far above adds channel lines above the others, so that a route can run down
    // across the channel over the blocker.
    const CRectangle a(0, 0, 100, 60), blocker(200, 0, 300, 100), b(400, 0, 500, 60),
        far(1000, -400, 1010, -390);
    COrthogonalRouter router({a, blocker, b, far}, {}, kBounds);
    const COrthogonalRouter::stEnd from{CPosition(100, 30), 0}, to{CPosition(400, 30), 180};
    auto over = [](const std::vector<CPosition>& points) {
        for (const CPosition& p : points)
            if (p.GetY() < 0)
                return true;
        return false;
    };
    // Over the blocker is 400 long, under it 480.
    auto across = [&](double crossing) {
        COrthogonalRouter::stRoute r;
        EXPECT_TRUE(router.RouteAcross({from}, {to}, r, 300.0, 0, crossing));
        ExpectOrthogonal(r.points);
        EXPECT_TRUE(router.IsPathClean(r.points, 0));
        return r.points;
    };
    EXPECT_TRUE(over(across(1000)));
    // A route down across the channel over the blocker, beside the channel line at x = 180:
    // counted only on the nearest line.
    const std::vector<CPosition> down{CPosition(183, -420), CPosition(183, 80)};
    router.Occupy(down);
    EXPECT_TRUE(over(across(1000)));
    router.Occupy(down, 1, true);
    EXPECT_FALSE(over(across(1000)));
    // Crossing one line for 20 costs less than the longer way under the blocker.
    EXPECT_TRUE(over(across(20)));
    COrthogonalRouter::stRoute plain;
    ASSERT_TRUE(router.Route({from}, {to}, plain, 300.0));
    EXPECT_TRUE(over(plain.points));
    // Counts taken back, or all cleared.
    router.Occupy(down, -1, true);
    EXPECT_TRUE(over(across(1000)));
    router.Occupy(down, 2, true);
    EXPECT_FALSE(over(across(1000)));
    router.ClearOccupancy();
    EXPECT_TRUE(over(across(1000)));
}

// Route's two tries each on its own: where the patient one gives up in channels all taken, the
// sharp one alone gives Route's route; one told to stop finds nothing.
TEST(OrthogonalRouter, TheTriesOnTheirOwnGiveWhatRouteGives)
{
    const std::vector<CRectangle> boxes = BoxField(40, 40);
    const CRectangle bounds(-200, -200, 6200, 4600);
    const std::vector<COrthogonalRouter::stEnd> from{{CPosition(100, 30), 0}};
    const std::vector<COrthogonalRouter::stEnd> to{{CPosition(39 * 150.0, 39 * 110.0 + 30), 180}};
    COrthogonalRouter router(boxes, {}, bounds);
    const std::vector<double> xs = router.ChannelXs(), ys = router.ChannelYs();
    for (double x : xs)
        router.Occupy({CPosition(x, ys.front()), CPosition(x, ys.back())}, 4);
    for (double y : ys)
        router.Occupy({CPosition(xs.front(), y), CPosition(xs.back(), y)}, 4);
    COrthogonalRouter::stRoute both, patient, sharp, stopped;
    ASSERT_TRUE(router.Route(from, to, both));
    EXPECT_EQ(COrthogonalRouter::EOutcome::GaveUp,
              router.RouteTry(COrthogonalRouter::ETry::Patient, from, to, patient, nullptr));
    EXPECT_TRUE(patient.points.empty());
    router.Prepare();
    COrthogonalRouter::TWorkspace workspace = router.NewWorkspace();
    EXPECT_EQ(COrthogonalRouter::EOutcome::Found,
              router.RouteTry(COrthogonalRouter::ETry::Sharp, from, to, sharp, workspace.get()));
    EXPECT_EQ(both.points, sharp.points);
    const std::atomic<bool> stop{true};
    EXPECT_EQ(COrthogonalRouter::EOutcome::None,
              router.RouteTry(COrthogonalRouter::ETry::Sharp, from, to, stopped, workspace.get(),
                              &stop));
    EXPECT_TRUE(stopped.points.empty());
}

// Dearer elbows trade length for fewer of them: down a column of blockers that reach past the
// straight way from the left and the right in turn, the route weaves between them; with elbows
// dear enough it goes round the whole column.
TEST(OrthogonalRouter, DearerElbowsTakeALongerWayWithFewerElbows)
{
    const CRectangle a(0, 0, 40, 40), b(0, 1000, 40, 1040);
    std::vector<CRectangle> boxes{a, b};
    for (int k = 0; k < 6; ++k) {
        const double top = 150 + 130 * k;
        boxes.push_back(k % 2 ? CRectangle(10, top, 240, top + 60)
                              : CRectangle(-200, top, 30, top + 60));
    }
    COrthogonalRouter router(boxes, {}, kBounds);
    const COrthogonalRouter::stEnd from{CPosition(20, 40), 270}, to{CPosition(20, 1000), 90};
    auto elbows = [](const std::vector<CPosition>& p) {
        return static_cast<int>(COrthogonalRouter::KeepElbows(p).size()) - 2;
    };
    COrthogonalRouter::stRoute weave, round, uncrowded;
    ASSERT_TRUE(router.Route({from}, {to}, weave, 300.0));
    ASSERT_TRUE(
        router.Route({from}, {to}, round, 300.0, 0, nullptr, 50 * router.Rules().elbow));
    ASSERT_TRUE(
        router.RouteUncrowded({from}, {to}, uncrowded, nullptr, 50 * router.Rules().elbow));
    for (const auto* route : {&weave, &round, &uncrowded}) {
        ExpectOrthogonal(route->points);
        EXPECT_TRUE(router.IsPathClean(route->points, router.Rules().clearance));
        EXPECT_EQ(from.point, route->points.front());
        EXPECT_EQ(to.point, route->points.back());
    }
    EXPECT_GE(elbows(weave.points), 10);
    EXPECT_LE(elbows(round.points), 4);
    EXPECT_GT(Length(round.points), Length(weave.points));
    EXPECT_EQ(round.points, uncrowded.points);
}

// A search whose elbows cost much is led by the elbows its way still takes at least: across a
// field of channels it goes straight for the route of fewest elbows instead of flooding every
// crossing nearer than an elbow's cost, and finds what the flood would.
TEST(OrthogonalRouter, ASearchWithDearElbowsSpendsFewStepsAcrossAField)
{
    const std::vector<CRectangle> boxes = BoxField(60, 60);
    const CRectangle bounds(-200, -200, 9200, 6800);
    COrthogonalRouter router(boxes, {}, bounds);
    auto elbows = [](const std::vector<CPosition>& p) {
        return static_cast<int>(COrthogonalRouter::KeepElbows(p).size()) - 2;
    };
    struct stCase {
        const char* name;
        COrthogonalRouter::stEnd from, to;
        int elbows;
    };
    const std::vector<stCase> cases{
        // Out of the right side into the channel beside it, down it, across below the target's
        // row and up into its left side.
        {"down and across",
         {CPosition(100, 30), 0},
         {CPosition(45 * 150.0, 50 * 110.0 + 30), 180},
         4},
        // Out of the bottom into the row channel below, across, down and into the left side.
        {"out of the bottom",
         {CPosition(50, 60), 270},
         {CPosition(40 * 150.0, 55 * 110.0 + 30), 180},
         3},
        // Out of the left side of a box right of the target: the way turns back to its right side.
        {"turning back",
         {CPosition(50 * 150.0, 30), 180},
         {CPosition(10 * 150.0 + 100, 40 * 110.0 + 30), 0},
         4},
    };
    for (const stCase& c : cases) {
        for (bool uncrowded : {false, true}) {
            COrthogonalRouter::stRoute route;
            const double elbow = 125 * router.Rules().elbow;
            ASSERT_TRUE(uncrowded ? router.RouteUncrowded({c.from}, {c.to}, route, nullptr, elbow)
                                  : router.Route({c.from}, {c.to}, route, 300.0, 0, nullptr, elbow))
                << c.name;
            ExpectOrthogonal(route.points);
            EXPECT_TRUE(router.IsPathClean(route.points, 0)) << c.name;
            EXPECT_EQ(c.elbows, elbows(route.points)) << c.name;
            // Counting distance alone, each of these searches took 6,800 to 38,700 steps.
            EXPECT_LT(router.LastSteps(), 2000u) << c.name << " " << uncrowded;
        }
    }
}

// Routes counted as taken in parts side by side, each part the stretches of its own band of
// channel lines, count as routes taken one after another: on the channel lines and, with nearest,
// beside them, a stretch taken more often than a count holds staying at the most. So do routes
// taken a number of times each, given back too, where the counts stop at none and at the most
// in the order the routes come. A part passes over the segments beyond its band before it looks
// their line up: those beside its edges, moved off the lines, still count where they are nearest.
TEST(OrthogonalRouter, RoutesTakenInPartsCountAsTakenOneByOne)
{
    const std::vector<CRectangle> boxes = BoxField(12, 12);
    const CRectangle bounds(-200, -200, 2000, 1500);
    std::mt19937 random(5);
    for (const auto& [nearest, timed] : {std::pair{false, false}, {true, false}, {false, true}}) {
        COrthogonalRouter one(boxes, {}, bounds);
        const std::vector<double> xs = one.ChannelXs(), ys = one.ChannelYs();
        auto pick = [&](const std::vector<double>& from) {
            return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
        };
        // Routes of a few segments along the channel lines, moved off them by a few units
        // now and then.
        std::vector<std::vector<CPosition>> routes;
        for (int r = 0; r < 200; ++r) {
            std::vector<CPosition> points{CPosition(pick(xs), pick(ys))};
            for (int s = 0; s < 4; ++s) {
                CPosition next = points.back();
                if (s % 2 == 0)
                    next.SetX(pick(xs));
                else
                    next.SetY(pick(ys));
                points.push_back(next);
            }
            if (nearest && r % 3 == 0)
                for (CPosition& p : points)
                    p.Offset(3, -2);
            routes.push_back(points);
        }
        routes.insert(routes.end(), 300, routes.front());
        std::vector<const std::vector<CPosition>*> all;
        std::vector<int> times;
        for (size_t r = 0; r < routes.size(); ++r) {
            times.push_back(!timed ? 1 : r < 200 ? static_cast<int>(r % 7) - 2 : r % 2 ? 3 : -1);
            one.Occupy(routes[r], times.back(), nearest);
            all.push_back(&routes[r]);
        }
        // More parts than channel lines leave some parts a band of none.
        for (size_t parts : {1u, 3u, 8u, 64u}) {
            COrthogonalRouter apart(boxes, {}, bounds);
            ASSERT_TRUE(apart.OccupiesApart());
            // Each part on a thread of its own, as the planner's workers run them.
            std::vector<std::thread> threads;
            for (size_t part = 0; part < parts; ++part)
                threads.emplace_back([&, part] {
                    apart.OccupyPart(all, nearest, part, parts, timed ? &times : nullptr);
                });
            for (std::thread& thread : threads)
                thread.join();
            for (size_t i = 0; i + 1 < xs.size(); ++i)
                for (size_t j = 0; j + 1 < ys.size(); ++j) {
                    const CPosition at(xs[i], ys[j]);
                    for (const CPosition& to :
                         {CPosition(xs[i + 1], ys[j]), CPosition(xs[i], ys[j + 1])})
                        ASSERT_EQ(one.Taken(at, to), apart.Taken(at, to))
                            << parts << " parts, nearest " << nearest << ", timed " << timed
                            << " from " << ::testing::PrintToString(at) << " to "
                            << ::testing::PrintToString(to);
                }
        }
        // The first route, taken 301 times, on the channel lines where it was not moved off.
        if (!nearest && !timed) {
            int most = 0;
            for (size_t k = 0; k + 1 < routes.front().size(); ++k)
                most = std::max(most, one.Taken(routes.front()[k], routes.front()[k + 1]));
            EXPECT_EQ(255, most);
        }
    }
}
