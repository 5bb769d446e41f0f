/*
 * Runs the arranger over small trees of areas and checks where waiting children land, how far
 * their parents grow and which positioned siblings get pushed aside. Arrange drives the complete
 * pass, either below one area or, given a null pointer, over the whole tree. Other tests call
 * single steps such as PlaceArea, GetContentBox, GrowToContent and PushGrownChildren to pin down
 * their edge cases. The expected numbers are outer boxes, that is the size plus the outer margins
 * on both sides.
 */
#include <Diagram/AreaArranger/areamanager.h>

#include <Diagram/AreaArranger/areaindex.h>

#include "areatestsupport.h"

#include <gtest/gtest.h>

#include <vector>

using Area::CArea;
using Area::CAreaManager;
using AreaTest::Margins;
using AreaTest::Overlap;
using AreaTest::RectOf;

namespace
{

const QRectEx kNoMargins;
const QPointEx kNoOffset;
// Keeps 20 units free at the top, so the content of a module starts at y 20.
const QRectEx kModuleInner(0, 20, 0, 0);

// A waiting module (margins 50, no stored size) with three waiting 180 x 140 table boxes.
struct stModuleWithTables {
    stModuleWithTables()
    {
        // The pointers kept in this struct refer to records of its manager and are of use only
        // while the fixture exists.
        module = manager.AddAreaWithAnchor(10, 0, 100, 100, Margins(50), kNoOffset, kModuleInner);
        for (int32_t id : {11, 12, 13})
            tables.push_back(
                manager.AddAreaWithAnchor(id, 10, 140, 100, Margins(20), kNoOffset, kNoMargins));
    }
    CAreaManager manager;
    CArea* module;
    std::vector<CArea*> tables;
};

} // namespace

TEST(CAreaManagerArrange, WaitingModuleGridsItsTablesAndGrows)
{
    stModuleWithTables s;
    // Arranges what lies inside the module and leaves the module itself waiting. Three boxes of
    // 180 x 140 take two columns and two rows, starting below the inner margin: 2 x 180 = 360 wide
    // and 20 + 2 x 140 = 300 high. This is stored as growth, and the outer margins of 50 on each
    // side make the box 460 x 400.
    s.manager.Arrange(s.module, 0);
    EXPECT_EQ(RectOf(s.tables[0]), QRectEx(0, 20, 180, 160));
    EXPECT_EQ(RectOf(s.tables[1]), QRectEx(180, 20, 360, 160));
    EXPECT_EQ(RectOf(s.tables[2]), QRectEx(0, 160, 180, 300));
    for (const CArea* table : s.tables)
        EXPECT_TRUE(table->autoPlaced && table->changed && !table->autoPlace);
    EXPECT_TRUE(s.module->autoPlace);
    EXPECT_EQ(s.module->growth, QPointEx(360, 300));
    EXPECT_EQ(s.module->BoxWidth(), 460);
    EXPECT_EQ(s.module->BoxHeight(), 400);
}

TEST(CAreaManagerArrange, FullRunPlacesTheModuleAndReportsEveryChangedArea)
{
    stModuleWithTables s;
    // A null area stands for the top level, so the module is now placed too. Its growth goes into
    // the rectangle and is cleared.
    s.manager.Arrange(nullptr, 0);
    EXPECT_EQ(RectOf(s.module), QRectEx(0, 0, 460, 400));
    EXPECT_TRUE(s.module->autoPlaced);
    EXPECT_EQ(s.module->growth, QPointEx(0, 0));
    const std::vector<CArea*> changed = s.manager.GetChangedAreas();
    ASSERT_EQ(changed.size(), 4u);
    EXPECT_EQ(changed[0], s.module); // parent 0 first
}

TEST(CAreaManagerArrange, ContentBoxOfAWaitingAreaStartsAtItsInnerMargins)
{
    stModuleWithTables s;
    // Not a pure query: on a waiting area the call also adds the inner margins to the growth, as
    // the next check shows. The box is an empty one at (0, 20), since no child has a position yet.
    EXPECT_EQ(s.manager.GetContentBox(s.module), QRectEx(0, 20, 0, 20));
    // A waiting area grows by its inner margins instead of changing.
    EXPECT_EQ(s.module->growth, QPointEx(0, 20));
    EXPECT_FALSE(s.module->changed);
    EXPECT_EQ(s.manager.GetCellSize(s.module), QPointEx(180, 140));
    EXPECT_EQ(s.manager.CountAreasToPlace(s.module), 3);
    // Only direct children count: at the top level that is the module, not the three tables within
    // it.
    EXPECT_EQ(s.manager.CountAreasToPlace(nullptr), 1);
    EXPECT_EQ(s.manager.GetContentBox(nullptr), QRectEx());
}

TEST(CAreaManagerArrange, GrowGridToCount)
{
    struct stRow {
        int32_t aw, ah, w, h, cw, ch, n;
        QPointEx expected;
    };
    // In the second row, 360 x 280 is two columns of 180 by two rows of 140, so four cells serve
    // three boxes. In the third, 1000 x 1000 already holds 100 cells of 100 x 100, and the size
    // comes back unchanged.
    const stRow rows[] = {
        {0, 0, 0, 0, 180, 140, 0, QPointEx(0, 0)},
        {0, 0, 0, 0, 180, 140, 3, QPointEx(360, 280)}, // a row first, since 180 / 140 >= 1
        {1000, 1000, 1000, 1000, 100, 100, 4, QPointEx(1000, 1000)},
        // Whole cells only where the loop grew: 10 x 9 cells hold 90, a row more holds 100.
        {1000, 1000, 1050, 990, 100, 100, 99, QPointEx(1050, 1000)},
        {0, 0, 0, 0, 100, 100, 2, QPointEx(100, 200)},     // a tie adds a row
        {400, 100, 0, 0, 100, 100, 3, QPointEx(300, 100)}, // a wide target adds columns
        {0, 0, 50, 0, 100, 100, 1, QPointEx(100, 100)},    // never smaller than one cell
    };
    for (const stRow& r : rows)
        EXPECT_EQ(CAreaManager::GrowGridToCount(r.aw, r.ah, r.w, r.h, r.cw, r.ch, r.n), r.expected)
            << "n " << r.n << ", content " << r.w << " x " << r.h;
}

TEST(CAreaManagerArrange, CentringTruncatesTheHalfOfTheSpareRoom)
{
    struct stRow {
        int flags;
        QPointEx corner;
    };
    // The larger child sets the cell to 181 x 61. The 100 x 50 child gets the second cell, at x
    // 181, with 81 units to spare across and 11 down.
    const stRow rows[] = {
        {0, QPointEx(181, 0)},
        {CAreaManager::CenterHorizontally, QPointEx(181 + 40, 0)}, // 81 / 2 = 40
        {CAreaManager::CenterVertically, QPointEx(181, 5)},        // 11 / 2 = 5
        {CAreaManager::CenterHorizontally | CAreaManager::CenterVertically, QPointEx(181 + 40, 5)},
    };
    for (const stRow& row : rows) {
        // A fresh manager for each row, because arranging turns the waiting children into
        // positioned ones and a second run would find nothing to place.
        CAreaManager manager;
        CArea* parent =
            manager.AddArea(1, 0, QRectEx(0, 0, 1000, 1000), kNoMargins, kNoOffset, kNoMargins);
        manager.AddAreaWithAnchor(2, 1, 181, 61, kNoMargins, kNoOffset, kNoMargins);
        CArea* small = manager.AddAreaWithAnchor(3, 1, 100, 50, kNoMargins, kNoOffset, kNoMargins);
        manager.Arrange(parent, row.flags);
        EXPECT_EQ(small->TopLeft(), row.corner) << "flags " << row.flags;
    }
}

TEST(CAreaManagerArrange, AreaWithoutWaitingChildrenIsNotResizedByPlacement)
{
    CAreaManager manager;
    CArea* parent =
        manager.AddArea(1, 0, QRectEx(0, 0, 400, 300), kNoMargins, kNoOffset, kNoMargins);
    manager.AddArea(2, 1, QRectEx(10, 10, 50, 50), kNoMargins, kNoOffset, kNoMargins);
    manager.PlaceArea(parent, 0);
    // Even a resize by zero would mark this positioned parent as changed, so with nothing to place
    // the resize has to be left out altogether.
    EXPECT_FALSE(parent->changed);
    manager.Arrange(nullptr, 0);
    EXPECT_EQ(RectOf(parent), QRectEx(0, 0, 400, 300));
    EXPECT_TRUE(manager.GetChangedAreas().empty());
}

TEST(CAreaManagerArrange, ChildrenBeyondTheRightEdgeGetNewChildrenRightOfThem)
{
    CAreaManager manager;
    CArea* parent =
        manager.AddArea(1, 0, QRectEx(0, 0, 100, 100), kNoMargins, kNoOffset, kNoMargins);
    manager.AddArea(2, 1, QRectEx(0, 0, 150, 40), kNoMargins, kNoOffset, kNoMargins);
    CArea* added = manager.AddAreaWithAnchor(3, 1, 30, 30, kNoMargins, kNoOffset, kNoMargins);
    // The child reaches past the parent's right edge, so the free box starts at x 150 and has no
    // width left.
    EXPECT_EQ(manager.GetContentBox(parent), QRectEx(150, 0, 150, 100));
    manager.Arrange(nullptr, 0);
    EXPECT_EQ(RectOf(added), QRectEx(150, 0, 180, 30));
    // Placement adds the grid width (30); growing to the content adds the rest.
    EXPECT_EQ(parent->resized, QPointEx(80, 0));
    // The grid takes the width from 100 to 130, and growing to the content adds 50 more to reach
    // the new child's right edge at 180. The height of 100 already covers everything.
    EXPECT_EQ(RectOf(parent), QRectEx(0, 0, 180, 100));
}

TEST(CAreaManagerArrange, NewChildrenClearAWidePositionedChildStartingFurtherLeft)
{
    CAreaManager manager;
    CArea* parent =
        manager.AddArea(1, 0, QRectEx(0, 0, 250, 300), kNoMargins, kNoOffset, kNoMargins);
    CArea* narrow =
        manager.AddArea(2, 1, QRectEx(100, 0, 150, 50), kNoMargins, kNoOffset, kNoMargins);
    CArea* wide =
        manager.AddArea(3, 1, QRectEx(0, 200, 300, 250), kNoMargins, kNoOffset, kNoMargins);
    // The new box is 260 high. Started right of the narrow child, at x 150, it would cross the
    // wide one, which begins at y 200 and reaches x 300. Looking only at the child with the
    // largest left edge would miss this.
    CArea* added = manager.AddAreaWithAnchor(4, 1, 100, 260, kNoMargins, kNoOffset, kNoMargins);
    EXPECT_EQ(manager.GetChildrenBox(parent, 0), QRectEx(0, 0, 300, 250));
    EXPECT_EQ(manager.GetChildrenBox(parent, 1), QRectEx(0, 0, 300, 250));
    manager.Arrange(nullptr, 0);
    EXPECT_FALSE(Overlap(RectOf(added), RectOf(wide))) << ::testing::PrintToString(RectOf(added));
    EXPECT_FALSE(Overlap(RectOf(added), RectOf(narrow)));
    EXPECT_GE(parent->right, added->right);
    EXPECT_GE(parent->bottom, added->bottom);
}

TEST(CAreaManagerArrange, ChildrenBoxWithoutPositionedChildrenIsAPoint)
{
    CAreaManager manager;
    CArea* area =
        manager.AddArea(1, 0, QRectEx(10, 20, 30, 40), kNoMargins, QPointEx(50, 5), kNoMargins);
    // With no positioned child the box shrinks to its starting point: the area's offset for 0, the
    // area's own top-left corner for 1.
    EXPECT_EQ(manager.GetChildrenBox(area, 0), QRectEx(50, 5, 50, 5));
    EXPECT_EQ(manager.GetChildrenBox(area, 1), QRectEx(10, 20, 10, 20));
    // Only the offset beyond the width (50 > 20) makes it grow.
    manager.GrowToContent(area);
    // The offset of 50 exceeds the width of 20 by 30, so the right edge moves from 30 to 60. The
    // vertical offset of 5 lies within the height of 20.
    EXPECT_EQ(RectOf(area), QRectEx(10, 20, 60, 40));
}

TEST(CAreaManagerArrange, GrownChildPushesPositionedSiblingsInTheClosedStrip)
{
    struct stRow {
        QRectEx sibling;
        bool placedByArranger;
        QPointEx expectedMove;
    };
    // The child spans (0, 0) to (100, 100) and grows by 30: the strip runs from x 101 to 129
    // and from y 1 to 99.
    const stRow rows[] = {
        {QRectEx(101, 50, 200, 150), false, QPointEx(30, 0)},
        {QRectEx(129, 99, 200, 150), false, QPointEx(30, 0)},
        {QRectEx(130, 50, 200, 150), false, QPointEx(0, 0)},
        {QRectEx(110, 100, 200, 150), false, QPointEx(0, 0)},
        {QRectEx(110, -50, 200, 1), false, QPointEx(30, 0)},
        {QRectEx(110, -50, 200, 0), false, QPointEx(0, 0)},
        {QRectEx(0, 0, 101, 50), false, QPointEx(30, 0)},
        {QRectEx(0, 0, 100, 50), false, QPointEx(0, 0)},
        {QRectEx(110, 50, 200, 150), true, QPointEx(0, 0)},
    };
    for (const stRow& row : rows) {
        CAreaManager manager;
        CArea* parent = manager.AddArea(1, 0, QRectEx(-500, -500, 1000, 1000), kNoMargins,
                                        kNoOffset, kNoMargins);
        CArea* child =
            manager.AddArea(2, 1, QRectEx(0, 0, 100, 100), kNoMargins, kNoOffset, kNoMargins);
        CArea* sibling;
        // An area that went through FinishPlacement is marked as placed by the arranger and is not
        // pushed, although its rectangle lies in the strip. With zero margins it ends up with the
        // very rectangle of the row.
        if (row.placedByArranger) {
            sibling = manager.AddAreaWithAnchor(3, 1, row.sibling.Width(), row.sibling.Height(),
                                                kNoMargins, kNoOffset, kNoMargins);
            manager.Move(sibling, row.sibling.left, row.sibling.top, false);
            manager.FinishPlacement(sibling);
        } else {
            sibling = manager.AddArea(3, 1, row.sibling, kNoMargins, kNoOffset, kNoMargins);
        }
        // Placing the sibling with Move already counts in its moved total, (110, 50) in the last
        // row. Only the difference shows what the push did.
        const QPointEx movedBefore = sibling->moved;
        manager.ResizeBy(child, 30, 0);
        manager.PushGrownChildren(parent);
        QPointEx pushed(sibling->moved.x - movedBefore.x, sibling->moved.y - movedBefore.y);
        EXPECT_EQ(pushed, row.expectedMove) << ::testing::PrintToString(row.sibling);
        // The grown child itself stays where it is.
        EXPECT_EQ(child->moved, QPointEx(0, 0));
    }
}

TEST(CAreaManagerArrange, ChildGrowingDownwardsPushesSiblingsBelowIt)
{
    CAreaManager manager;
    CArea* parent =
        manager.AddArea(1, 0, QRectEx(0, 0, 1000, 1000), kNoMargins, kNoOffset, kNoMargins);
    CArea* child =
        manager.AddArea(2, 1, QRectEx(0, 0, 100, 100), kNoMargins, kNoOffset, kNoMargins);
    CArea* below =
        manager.AddArea(3, 1, QRectEx(50, 90, 150, 200), kNoMargins, kNoOffset, kNoMargins);
    CArea* beside =
        manager.AddArea(4, 1, QRectEx(100, 90, 150, 200), kNoMargins, kNoOffset, kNoMargins);
    // The growth of 20 opens a strip from y 101 to 119 and from x 1 to 99. The area below reaches
    // into it and moves down by 20, although its top at 90 lay above the child's old bottom. The
    // one beside it starts at x 100, just outside, and stays.
    manager.ResizeBy(child, 0, 20);
    manager.PushGrownChildren(parent);
    EXPECT_EQ(RectOf(below), QRectEx(50, 110, 150, 220));
    EXPECT_EQ(RectOf(beside), QRectEx(100, 90, 150, 200));
}

TEST(CAreaManagerArrange, ContainerGrowsAroundItsGrownPositionedChild)
{
    CAreaManager manager;
    CArea* module =
        manager.AddArea(1, 0, QRectEx(0, 0, 300, 200), Margins(50), kNoOffset, kModuleInner);
    CArea* region =
        manager.AddArea(2, 1, QRectEx(0, 20, 100, 100), Margins(50), kNoOffset, kModuleInner);
    CArea* neighbour =
        manager.AddArea(3, 1, QRectEx(170, 20, 220, 100), Margins(20), kNoOffset, kNoMargins);
    for (int32_t id : {4, 5, 6, 7})
        manager.AddAreaWithAnchor(id, 2, 100, 100, Margins(20), kNoOffset, kNoMargins);
    // Taken before the run, since Arrange changes the record that the pointer refers to.
    const QRectEx neighbourBefore = RectOf(neighbour);
    manager.Arrange(nullptr, 0);
    // The region grew from its 100 x 60 content to a grid of 2 x 2 cells of 140: the
    // neighbour in its way moves on by the growth.
    EXPECT_EQ(region->resized, QPointEx(180, 220));
    // With margins the region ends at x 150, exactly where the neighbour starts. Growing by 180 it
    // reaches 330, and the neighbour moves to 330 as well: the two touch without overlapping.
    EXPECT_EQ(neighbour->moved, QPointEx(180, 0));
    EXPECT_EQ(neighbour->left, neighbourBefore.left + 180);
    EXPECT_FALSE(Overlap(RectOf(region), RectOf(neighbour)));
    // The module holds both.
    EXPECT_GE(module->right - module->outerMargins.right, neighbour->right);
    // The outer margins are taken off first, so the children must fit inside the module's inner
    // part and not merely inside its outer box.
    EXPECT_GE(module->bottom - module->outerMargins.bottom, region->bottom);
}
