/*
 * Checks the hover, move, hit test and selection interfaces, using CBox as the object they belong
 * to. An interface is built with a pointer to its box, or with null to see how it behaves without
 * one. Boxes are declared before the interfaces attached to them and so outlive them.
 */
#include "../diagramtestobjects.h"

#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Interfaces/objectselect.h>

#include <gtest/gtest.h>

#include <memory>

using Diagram::CHitTestInfo;
using Diagram::CPosition;
using Diagram::CRectangle;
using DiagramTest::CBox;

namespace {

// Counts the calls of the virtual hook, then passes them on so that the base still does its own
// work.
class CCountingHover : public Diagram::IObjectHover
{
public:
    using IObjectHover::IObjectHover;
    void OnHoverChanged() override
    {
        ++changes;
        IObjectHover::OnHoverChanged();
    }
    int changes = 0;
};

} // namespace

TEST(IObjectHover, SetHoveredTwiceReportsOnce)
{
    CBox box;
    CCountingHover hover(&box);
    // Constructing the hover with the box is enough for the box to find it.
    EXPECT_EQ(box.GetInterface<Diagram::IObjectHover>(), &hover);
    hover.SetHovered(true);
    hover.SetHovered(true);
    EXPECT_EQ(hover.changes, 1);
    EXPECT_TRUE(hover.IsHovered());
    hover.SetHovered(false);
    EXPECT_EQ(hover.changes, 2);
}

TEST(IObjectMove, MoveFlagsFollowTheMoveAreaAndMoveByMovesTheArea)
{
    CBox box(10, 10, 50, 50);
    Diagram::IObjectMove move(&box);
    EXPECT_EQ(move.GetMoveFlags(CPosition(-1000, 1000)), 2u);
    // The area is relative to the box at (10, 10), so it covers 10 to 20 on both axes, edges
    // included.
    move.SetMoveArea(CRectangle(0, 0, 10, 10));
    EXPECT_EQ(move.GetMoveFlags(CPosition(15, 15)), 2u);
    EXPECT_EQ(move.GetMoveFlags(CPosition(20, 20)), 2u);
    EXPECT_EQ(move.GetMoveFlags(CPosition(25, 25)), 0u);
    move.MoveBy(5, -5);
    EXPECT_EQ(box.GetLocalPosition(), CPosition(15, 5));

    Diagram::IObjectMove orphan(nullptr);
    orphan.SetMoveArea(CRectangle(0, 0, 10, 10));
    EXPECT_EQ(orphan.GetMoveFlags(CPosition(5, 5)), 0u);
}

TEST(CHitTestInfo, PointModeKeepsTheHighestLayerAndTheFirstOnEqualLayers)
{
    CBox a(0, 0, 50, 50), b(0, 0, 50, 50), c(0, 0, 50, 50);
    a.SetLayer(4);
    b.SetLayer(4);
    c.SetLayer(5);
    CHitTestInfo point(CPosition(10, 10), CHitTestInfo::ModePoint);
    EXPECT_EQ(a.HitTest(point), 1u);
    // An equal layer does not replace the hit already held, so b is refused; c on layer 5 then
    // takes the place of a.
    EXPECT_EQ(b.HitTest(point), 0u);
    ASSERT_EQ(point.GetHitCount(), 1u);
    EXPECT_EQ(point.GetHits().front(), static_cast<Diagram::IObjectHitTest*>(&a));
    EXPECT_EQ(c.HitTest(point), 1u);
    EXPECT_EQ(point.GetHits().front(), static_cast<Diagram::IObjectHitTest*>(&c));

    CHitTestInfo all(CPosition(10, 10), CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
    a.HitTest(all);
    b.HitTest(all);
    EXPECT_EQ(all.GetHitCount(), 2u);
    EXPECT_EQ(all.GetFirstHover(), nullptr);
}

TEST(IObjectHitTest, SegmentHitsUseAtLeastAUnitMargin)
{
    using Diagram::IObjectHitTest;
    // The reach is half the last argument: with 10, a point 5 away hits and one 6 away misses.
    // With 0 the reach is still one unit.
    EXPECT_TRUE(IObjectHitTest::HitTestSegment(CPosition(0, 0), CPosition(100, 0),
                                               CPosition(50, 5), 10));
    EXPECT_FALSE(IObjectHitTest::HitTestSegment(CPosition(0, 0), CPosition(100, 0),
                                                CPosition(50, 6), 10));
    EXPECT_TRUE(IObjectHitTest::HitTestSegment(CPosition(0, 0), CPosition(100, 0),
                                               CPosition(50, 1), 0));
}

TEST(IObjectSelect, LinksAndPartsForgetADestroyedInterface)
{
    CBox a, b;
    // Held by pointer so that it can be destroyed while a and b still refer to it. Its destruction
    // has to clear both lists, or they would keep dangling pointers.
    auto part = std::make_unique<Diagram::IObjectSelect>(nullptr);
    static_cast<Diagram::IObjectSelect&>(a).AddPart(part.get());
    static_cast<Diagram::IObjectSelect&>(b).Link(part.get());
    EXPECT_EQ(part->GetReferrers().size(), 2u);
    part.reset();
    EXPECT_TRUE(static_cast<Diagram::IObjectSelect&>(a).GetParts().empty());
    EXPECT_TRUE(static_cast<Diagram::IObjectSelect&>(b).GetLinked().empty());
}
