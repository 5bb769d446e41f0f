// The orthogonal router on hand-made boxes: shortest clean routes, few elbows, straight stubs,
// and no route where the boxes leave none.
#include <Diagram/Relation/orthogonalrouter.h>

#include "../geometryprinters.h"

#include <gtest/gtest.h>

using Diagram::COrthogonalRouter;
using Diagram::CPosition;
using Diagram::CRectangle;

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
