/*
 * Checks the geometry of boxes: positions through a chain of parents, anchors, resizing, sides,
 * hits, and the spread of connections along a side. A box keeps a position and four distances from
 * it to its edges, and its rectangle follows from both. Connections attached to a side are sorted
 * by offset key and spaced evenly, so adding, moving or destroying one shifts the others. Roots
 * mostly live on the stack while their children come from new, so the tests end the children
 * explicitly.
 */
#include "../diagramtestobjects.h"

#include <Diagram/Base/callablefunction.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Relation/objectrelationconnection.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

using Diagram::CObjectRectangle;
using Diagram::CPosition;
using Diagram::CRectangle;
using DiagramTest::CBox;

namespace {

// The callback captures this, so a Counter must stay where it was made and outlive its
// subscription; a copy would still count into the original.
struct Counter {
    int calls = 0;
    Function::CCallable<void> callback{[this] { ++calls; }};
};

} // namespace

TEST(CObjectPosition, AbsolutePositionsFollowMovedParents)
{
    CBox root(0, 0, 300, 300);
    CBox* child = root.Add(new CBox(10, 20, 100, 100));
    CBox* grandchild = child->Add(new CBox(5, 5, 30, 30));
    EXPECT_EQ(grandchild->GetAbsolutePosition(), CPosition(15, 25)); // built from the ancestors
    root.UpdateHierarchy();

    // The child goes from (10,20) to (20,20), and the grandchild at (5,5) inside it to (25,25),
    // without another UpdateHierarchy.
    child->MoveBy(10, 0);
    EXPECT_EQ(grandchild->GetAbsolutePosition(), CPosition(25, 25));
    // The root's shift passes through two levels: 100 + 20 + 5 gives the grandchild's x of 125.
    root.SetPosition(100, 0);
    EXPECT_EQ(child->GetAbsolutePosition(), CPosition(120, 20));
    EXPECT_EQ(grandchild->GetAbsolutePosition(), CPosition(125, 25));
    EXPECT_EQ(grandchild->GetBoundingRect(), CRectangle(125, 25, 155, 55));
    // GetRectangle is relative to the parent and so ignores the moves of the ancestors, unlike the
    // bounding and absolute rectangles.
    EXPECT_EQ(grandchild->GetRectangle(), CRectangle(5, 5, 35, 35));
    EXPECT_EQ(grandchild->GetAbsoluteRectangle(), CRectangle(125, 25, 155, 55));

    Counter moved;
    child->GetOwnPosition().AddSubscriber(&moved.callback);
    Counter absolute;
    grandchild->GetAbsolutePositionMember().AddSubscriber(&absolute.callback);
    // Setting the present coordinates is no change and must not notify; otherwise dependants would
    // be updated for nothing.
    child->SetPosition(20, 20); // the current coordinates
    EXPECT_EQ(moved.calls, 0);
    EXPECT_EQ(absolute.calls, 0);
    // One move of the child tells the subscriber of its own position and that of the grandchild's
    // absolute position, once each.
    child->SetPosition(20, 30);
    EXPECT_EQ(moved.calls, 1);
    EXPECT_EQ(absolute.calls, 1);
    // The subscriptions point to callbacks inside locals, so they are taken back while boxes and
    // counters still exist.
    child->GetOwnPosition().RemoveSubscriber(&moved.callback);
    grandchild->GetAbsolutePositionMember().RemoveSubscriber(&absolute.callback);
    DiagramTest::DestroyBelow(&root);
}

TEST(CObjectPosition, OffsetAddsToTheLocalPosition)
{
    CBox box(10, 10, 20, 20);
    box.SetOffset(3, 4);
    EXPECT_EQ(box.GetLocalPosition(), CPosition(13, 14));
    // Adds to the offset, (3,4) to (4,5), and leaves the box's own position alone.
    box.MoveOffsetBy(1, 1);
    EXPECT_EQ(box.GetOffset(), CPosition(4, 5));
}

TEST(CObjectRectangle, StartsAsTwentyByTwentyAndPlacesItselfByAnchor)
{
    CBox box;
    EXPECT_EQ(box.GetRectangle(), CRectangle(0, 0, 20, 20));

    // The four numbers are distances from the position to the edges, not coordinates. With 0x24
    // the position is the middle (60,45) of the rectangle, 50 from the left and right edges and 25
    // from the top and bottom. With 0x48 it is the lower right corner, so right and bottom are 0.
    struct Case {
        uint32_t flags;
        CPosition position;
        double left, top, right, bottom;
    };
    for (const Case& c : {Case{0x01, CPosition(10, 20), 0, 0, 100, 50},
                          Case{0x24, CPosition(60, 45), 50, 25, 50, 25},
                          Case{0x48, CPosition(110, 70), 100, 50, 0, 0},
                          Case{0x12, CPosition(10, 20), 0, 0, 100, 50}}) {
        CBox b;
        // The anchor comes first because SetRectangle derives position and distances from it. The
        // rectangle itself reads back the same for the four anchors.
        b.SetAnchorFlags(c.flags);
        b.SetRectangle(10, 20, 110, 70);
        EXPECT_EQ(b.GetLocalPosition(), c.position) << c.flags;
        EXPECT_EQ(b.GetSize().GetLeft(), c.left) << c.flags;
        EXPECT_EQ(b.GetSize().GetTop(), c.top) << c.flags;
        EXPECT_EQ(b.GetSize().GetRight(), c.right) << c.flags;
        EXPECT_EQ(b.GetSize().GetBottom(), c.bottom) << c.flags;
        EXPECT_EQ(b.GetRectangle(), CRectangle(10, 20, 110, 70)) << c.flags;
    }
}

TEST(CObjectRectangle, ResizeByHandleStopsAtTheMinimumAndAnswersTheRest)
{
    CBox box(0, 0, 100, 50);
    // Both deltas go in as the wish and come out as the part that could not be used. The width may
    // shrink from 100 to the minimum of 20, so 80 of the 150 are used and 70 come back.
    double dx = 150, dy = 0;
    box.ResizeByHandle(dx, dy, 4 | 8); // left handle dragged right
    EXPECT_EQ(box.GetRectangle(), CRectangle(80, 0, 100, 50));
    EXPECT_EQ(dx, 70);
    EXPECT_EQ(dy, 0);
    EXPECT_EQ(box.GetLocalPosition(), CPosition(0, 0)); // the anchor stays

    CBox other(0, 0, 100, 50);
    dx = -100;
    dy = -40;
    // Right and bottom handles together: the width gives 80 of 100 and the height 30 of 40, which
    // leaves -20 and -10.
    other.ResizeByHandle(dx, dy, 32 | 64);
    EXPECT_EQ(other.GetRectangle(), CRectangle(0, 0, 20, 20));
    EXPECT_EQ(dx, -20);
    EXPECT_EQ(dy, -10);
    dx = 10;
    dy = 10;
    other.ResizeByHandle(dx, dy, 16); // top handle down: already minimal
    EXPECT_EQ(dy, 10);
    EXPECT_EQ(dx, 10); // no horizontal handle: untouched
}

TEST(CObjectRectangle, GrowToContainOnlyWhenTheChildReachesOutside)
{
    CBox parent(0, 0, 100, 100);
    CBox* inside = parent.Add(new CBox(10, 10, 20, 20));
    EXPECT_FALSE(parent.GrowToContain(inside, CPosition(0, 0)));
    EXPECT_EQ(parent.GetRectangle(), CRectangle(0, 0, 100, 100));

    CBox* outside = parent.Add(new CBox(90, 90, 20, 20));
    // The child ends at 90 + 20 = 110, and its margin of 5 makes the parent reach to 115.
    outside->SetGrowMargin(5);
    EXPECT_TRUE(parent.GrowToContain(outside, CPosition(0, 0)));
    EXPECT_EQ(parent.GetRectangle(), CRectangle(0, 0, 115, 115));
    Diagram::CObject plain;
    // A bare CObject does not make the box grow, however far outside the given position lies.
    EXPECT_FALSE(parent.GrowToContain(&plain, CPosition(500, 500)));
    DiagramTest::DestroyBelow(&parent);
}

namespace {
// The first four are distances from the box's position, and the point is tested against them.
// Sides are angles with y growing downwards: 0 right, 90 top, 180 left, 270 bottom, and -1 for a
// point inside.
struct SideCase {
    double left, top, right, bottom;
    CPosition point;
    int32_t side;
};
} // namespace

TEST(CObjectRectangle, GetSideForPointTable)
{
    // Beyond the edges the diagonals through the corners decide. For distances 50 and 25 the point
    // (100,-50) gives 100 * 25 = 2500 against 50 * 50 = 2500, a tie that goes to the right side.
    // At y = -50.1 the second product is 2505 and the point faces the top.
    for (const SideCase& c : {
             SideCase{0, 0, 100, 50, CPosition(50, 25), -1},
             SideCase{0, 0, 100, 50, CPosition(100, 50), -1}, // edges are inside
             SideCase{0, 0, 100, 50, CPosition(200, 25), 0},
             SideCase{0, 0, 100, 50, CPosition(150, 0), 0},
             SideCase{0, 0, 100, 50, CPosition(50, -100), 90},
             SideCase{0, 0, 100, 50, CPosition(-50, 25), 180},
             // A box anchored at its top-left corner has no upper-left diagonal: a point
             // left of it and a little above its top still faces the left side.
             SideCase{0, 0, 55, 60, CPosition(-80.5, -2), 180},
             SideCase{0, 0, 100, 50, CPosition(50, 100), 270},
             // Exactly on the corner diagonals the point goes to the left or right side.
             SideCase{50, 25, 50, 25, CPosition(100, -50), 0},
             SideCase{50, 25, 50, 25, CPosition(100, -50.1), 90},
             SideCase{50, 25, 50, 25, CPosition(-100, -50), 180},
             SideCase{50, 25, 50, 25, CPosition(-100, -50.1), 90},
             SideCase{50, 25, 50, 25, CPosition(-100, 50), 180},
             SideCase{50, 25, 50, 25, CPosition(-100, 50.1), 270},
             SideCase{50, 25, 50, 25, CPosition(100, 50), 0},
             SideCase{50, 25, 50, 25, CPosition(100, 50.1), 270},
             SideCase{0, 0, 0, 0, CPosition(0, 0), -1},
         }) {
        CBox box;
        // Lifted so that the last row can have a box without extent, whose single point still
        // counts as inside.
        box.SetMinimumSize(0, 0);
        box.SetExtents(c.left, c.top, c.right, c.bottom);
        EXPECT_EQ(box.GetSideForPoint(c.point), c.side)
            << c.point.GetX() << "," << c.point.GetY() << " on " << c.right;
    }
}

TEST(CObjectRectangle, PointsOnSidesAndCentre)
{
    CBox box(0, 0, 100, 50);
    EXPECT_EQ(box.GetPointOnSide(180, 0.5), CPosition(0, 25));
    EXPECT_EQ(box.GetPointOnSide(0, 0.5), CPosition(100, 25));
    // The second argument is the share of the side's length; on the top it counts from the left,
    // so 0.25 of 100 is 25.
    EXPECT_EQ(box.GetPointOnSide(90, 0.25), CPosition(25, 0));
    EXPECT_EQ(box.GetPointOnSide(270, 0.5), CPosition(50, 50));
    // An angle that is not one of the four sides answers (0,0).
    EXPECT_EQ(box.GetPointOnSide(45, 0.5), CPosition(0, 0));
    // Along the right side the y counts, along the bottom the x, and without a side the offset is
    // 0.
    EXPECT_EQ(box.GetOffsetAlongSide(0, CPosition(3, 7)), 7);
    EXPECT_EQ(box.GetOffsetAlongSide(270, CPosition(3, 7)), 3);
    EXPECT_EQ(box.GetOffsetAlongSide(-1, CPosition(3, 7)), 0);
    EXPECT_EQ(box.GetCenter(), CPosition(50, 25));
    CBox centred;
    centred.SetAnchorFlags(0x24);
    centred.SetSize(40, 20);
    EXPECT_EQ(centred.GetCenter(), CPosition(0, 0));
}

TEST(CObjectArea, ConnectionPointsSpreadEvenlyAlongASide)
{
    CBox box(0, 0, 100, 60);
    using Diagram::CObjectRelationConnection;
    // The constructor ties the connection to the box, but it gets a place on a side from
    // AttachToSide alone.
    auto* first = new CObjectRelationConnection(&box);
    first->SetSide(0);
    box.AttachToSide(first);
    EXPECT_EQ(box.GetConnectionPoint(first), CPosition(100, 30));

    auto* second = new CObjectRelationConnection(&box);
    second->SetSide(0);
    box.AttachToSide(second);
    // With n connections the one at index i sits at (i + 1) / (n + 1) of the side: a single one at
    // 60 / 2 = 30, two at 20 and 40.
    EXPECT_EQ(box.GetConnectionPoint(first), CPosition(100, 20));
    EXPECT_EQ(box.GetConnectionPoint(second), CPosition(100, 40));

    // A larger key moves the first connection below the second.
    first->SetOffsetKey(50);
    // Sorting anew after the key change swaps the two points; the spacing depends on the number of
    // connections and stays.
    box.ResortOnSide(first);
    EXPECT_EQ(box.GetConnectionPoint(first), CPosition(100, 40));

    auto* loose = new CObjectRelationConnection(&box);
    // Attached to the box but to none of its sides, so there is no place to compute.
    EXPECT_EQ(box.GetConnectionPoint(loose), CPosition(0, 0));
    // In the order they were made, whatever their places on the sides.
    using TAttached = std::vector<CObjectRelationConnection*>;
    EXPECT_EQ(box.GetAttachedConnections(), (TAttached{first, second, loose}));
    second->Destroy();
    EXPECT_EQ(box.GetAttachedConnections(), (TAttached{first, loose}));
    loose->Destroy();
    // Destroying the second has freed its place, and the first is back in the middle.
    EXPECT_EQ(box.GetConnectionPoint(first), CPosition(100, 30));
    first->Destroy();
    EXPECT_TRUE(box.GetAttachedConnections().empty());
}

// Many lines on one side: each keeps the place of its key among the others, equal keys in the
// order the connections were made, through moves and removals.
TEST(CObjectArea, ManyConnectionsOnASideKeepTheirPlaceByKey)
{
    using Diagram::CObjectRelationConnection;
    CBox box(0, 0, 100, 1200);
    std::vector<CObjectRelationConnection*> connections;
    for (int i = 0; i < 40; ++i) {
        auto* connection = new CObjectRelationConnection(&box);
        connection->SetSide(0);
        // Forty connections share the ten keys 0 to 9, four each, so ties are tested throughout.
        connection->SetOffsetKey((i * 7) % 10);
        box.AttachToSide(connection);
        connections.push_back(connection);
    }
    auto expectPlaces = [&]() {
        std::vector<CObjectRelationConnection*> sorted = connections;
        // The vector is in creation order, so a stable sort by key gives the expected order for
        // ties too.
        std::stable_sort(sorted.begin(), sorted.end(), [](auto* a, auto* b) {
            return a->GetOffsetKey() < b->GetOffsetKey();
        });
        const double n = static_cast<double>(sorted.size());
        for (size_t i = 0; i < sorted.size(); ++i) {
            SCOPED_TRACE(i);
            const CPosition point = box.GetConnectionPoint(sorted[i]);
            EXPECT_DOUBLE_EQ(100, point.GetX());
            EXPECT_DOUBLE_EQ(1200 * ((i + 1.0) / (n + 1.0)), point.GetY());
        }
    };
    expectPlaces();
    for (int i = 0; i < 40; i += 3) {
        // The new keys end in .5 and fall between the whole ones, so a moved connection ties just
        // with other moved ones.
        connections[i]->SetOffsetKey(9.5 - i % 4);
        box.ResortOnSide(connections[i]);
    }
    expectPlaces();
    // One move at a time, asked after each: a key set again keeps the place, a new one moves
    // it at once.
    for (int i = 0; i < 40; i += 5) {
        SCOPED_TRACE(i);
        box.ResortOnSide(connections[i]);
        expectPlaces();
        // Borrows the key of another connection, 35 taking that of 46 % 40 = 6. In the tie,
        // creation order must decide and not the time of the move.
        connections[i]->SetOffsetKey(connections[(i + 11) % 40]->GetOffsetKey());
        box.ResortOnSide(connections[i]);
        expectPlaces();
    }
    // Takes one from each end per round, down to twenty. The vector has to shrink with the box,
    // since the check asks for the point of each pointer in it.
    for (int i = 0; i < 10; ++i) {
        connections.back()->Destroy();
        connections.pop_back();
        connections.front()->Destroy();
        connections.erase(connections.begin());
        expectPlaces();
    }
    for (CObjectRelationConnection* connection : connections)
        connection->Destroy();
    EXPECT_TRUE(box.GetAttachedConnections().empty());
}

TEST(CObjectArea, DestroyedAreaLeavesItsConnectionsDetached)
{
    auto* box = new CBox(50, 50, 100, 60);
    auto* connection = new Diagram::CObjectRelationConnection(box);
    EXPECT_EQ(connection->GetTarget(), box);
    box->Destroy();
    // The connection outlives its box and forgets it, so its offset alone now makes its local
    // position.
    EXPECT_EQ(connection->GetTarget(), nullptr);
    connection->SetOffset(7, 8);
    EXPECT_EQ(connection->GetLocalPosition(), CPosition(7, 8));
    connection->Destroy();
}

TEST(CObjectRectangle, PointHitsIncludeTheEdges)
{
    CBox box(10, 10, 100, 50);
    // The box spans 10 to 110 and 10 to 60, so this point is exactly its lower right corner.
    Diagram::CHitTestInfo edge(CPosition(110, 60), Diagram::CHitTestInfo::ModePoint);
    EXPECT_EQ(box.HitTest(edge), 1u);
    Diagram::CHitTestInfo outside(CPosition(111, 60), Diagram::CHitTestInfo::ModePoint);
    EXPECT_EQ(box.HitTest(outside), 0u);
    Diagram::CHitTestInfo band(CRectangle(0, 0, 200, 200), Diagram::CHitTestInfo::ModeEnclose);
    EXPECT_EQ(box.HitTest(band), 1u);
    Diagram::CHitTestInfo small(CRectangle(0, 0, 20, 20), Diagram::CHitTestInfo::ModeEnclose);
    EXPECT_EQ(box.HitTest(small), 0u);
    // The same rectangle that fails to enclose the box is enough when touching counts.
    Diagram::CHitTestInfo touch(CRectangle(0, 0, 20, 20), Diagram::CHitTestInfo::ModeIntersect);
    EXPECT_EQ(box.HitTest(touch), 1u);
}

TEST(CObjectArea, AdoptChildRefusesAnObjectThatCannotBeReparented)
{
    CBox from(0, 0, 100, 100);
    CBox to(200, 0, 100, 100);
    CBox* child = from.Add(new CBox(10, 10, 20, 20));
    EXPECT_FALSE(static_cast<Diagram::IObjectChildrenBase&>(to).AdoptChild(child));
    EXPECT_EQ(child->GetParent(), &from);
    to.SetAdoptionEnabled(false);
    // Now the child would allow the change, so this refusal comes from the new parent alone.
    child->SetReparentable(true);
    EXPECT_FALSE(static_cast<Diagram::IObjectChildrenBase&>(to).AdoptChild(child));
    EXPECT_EQ(child->GetParent(), &from);
    DiagramTest::DestroyBelow(&from);
}

TEST(CObjectPosition, AnObjectMovedToAnotherParentFollowsTheNewOne)
{
    CBox root(0, 0, 1000, 1000);
    CBox* first = root.Add(new CBox(100, 0, 200, 200));
    CBox* second = root.Add(new CBox(500, 0, 200, 200));
    CBox* child = first->Add(new CBox(10, 10, 20, 20));
    root.UpdateHierarchy();
    EXPECT_TRUE(child->ChangeParent(second)); // no editor: the local position stays
    EXPECT_EQ(child->GetAbsolutePosition(), CPosition(510, 10));
    // The former parent goes first, to show that the child no longer hangs on it when the new
    // parent moves.
    first->Destroy();
    second->MoveBy(0, 100);
    EXPECT_EQ(child->GetAbsolutePosition(), CPosition(510, 110));
    DiagramTest::DestroyBelow(&root);
}
