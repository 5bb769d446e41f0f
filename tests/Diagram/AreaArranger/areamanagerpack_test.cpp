/*
 * Checks the packing mode, in which an area flagged by SetPackChildren fits waiting children of
 * different sizes closely together instead of laying them out in equal cells. EstimateSide
 * proposes a first side from the summed box areas, and the packing tries again with a larger one
 * while the boxes do not fit. The tests trace one small example, then cover tiny and very large
 * inputs, and finally run the same boxes without the flag for comparison.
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

// A project with an empty rectangle at the origin and one waiting module per box. The entry of
// modules at an index belongs to the box at the same index.
struct stProject {
    explicit stProject(const std::vector<QPointEx>& boxes, int32_t margin = 0)
    {
        project = manager.AddArea(1, 0, QRectEx(), kNoMargins, kNoOffset, kNoMargins);
        manager.SetPackChildren(project);
        int32_t id = 100;
        for (const QPointEx& box : boxes)
            modules.push_back(manager.AddAreaWithAnchor(id++, 1, box.x - 2 * margin,
                                                        box.y - 2 * margin, Margins(margin),
                                                        kNoOffset, QRectEx(0, 20, 0, 0)));
    }
    CAreaManager manager;
    CArea* project;
    std::vector<CArea*> modules;
};

} // namespace

TEST(CAreaManagerPack, WorkedExampleRetriesFrom165To230)
{
    stProject s({QPointEx(100, 100), QPointEx(100, 100), QPointEx(50, 50)});
    // The areas add up to 10000 + 10000 + 2500 = 22500, whose root is 150, and 1.1 x 150 = 165.
    // Two boxes of 100 do not fit next to or above each other in 165, hence the retry.
    EXPECT_EQ(s.manager.EstimateSide(s.project, true), QPointEx(165, 165));
    s.manager.Arrange(nullptr, 0);
    EXPECT_EQ(s.modules[0]->TopLeft(), QPointEx(0, 0));
    EXPECT_EQ(s.modules[1]->TopLeft(), QPointEx(0, 100));
    EXPECT_EQ(s.modules[2]->TopLeft(), QPointEx(100, 100));
    // The project grows by the reported 150 x 200.
    EXPECT_EQ(RectOf(s.project), QRectEx(0, 0, 150, 200));
    EXPECT_EQ(s.project->resized, QPointEx(150, 200));
    for (const CArea* module : s.modules)
        EXPECT_TRUE(module->autoPlaced);
}

TEST(CAreaManagerPack, PackChildrenReportsTheExtentUsedFromTheOrigin)
{
    stProject s({QPointEx(100, 100), QPointEx(100, 100), QPointEx(50, 50)});
    QPointEx size(1, 1);
    s.manager.PackChildren(s.project, 10, 20, size, 0, 0, 0,
                           s.manager.GetIndex().Children(1, true));
    // The size is measured from the origin (10, 20), not from zero: the third box ends at x 110 +
    // 50 = 160, which is 150 from the origin. The initial (1, 1) is overwritten.
    EXPECT_EQ(size, QPointEx(150, 200));
    EXPECT_EQ(s.modules[2]->TopLeft(), QPointEx(110, 120));
}

TEST(CAreaManagerPack, SingleChildSitsAtTheContentOrigin)
{
    CAreaManager manager;
    CArea* project = manager.AddArea(1, 0, QRectEx(-30, -40, 10, 10), kNoMargins,
                                     QPointEx(-30, -40), QRectEx(5, 7, 0, 0));
    manager.SetPackChildren(project);
    CArea* module = manager.AddAreaWithAnchor(2, 1, 60, 40, Margins(50), kNoOffset, kNoMargins);
    manager.Arrange(nullptr, 0);
    // Content starts at offset + inner margins.
    EXPECT_EQ(RectOf(module), QRectEx(-25, -33, 135, 107));
}

TEST(CAreaManagerPack, EstimateSideIsNeverSmallerThanTheLargestBox)
{
    struct stRow {
        std::vector<QPointEx> boxes;
        bool square;
        QPointEx expected;
    };
    // The second row estimates only 69, too narrow for a box of 400, so the width is raised to
    // 400. An empty list still gives a side of 1.
    const stRow rows[] = {
        {{QPointEx(100, 100), QPointEx(100, 100), QPointEx(50, 50)}, true, QPointEx(165, 165)},
        {{QPointEx(400, 10)}, true, QPointEx(400, 69)},    // 1.1 x sqrt(4000) = 69.57
        {{QPointEx(400, 100)}, false, QPointEx(440, 110)}, // ratio 4: 4 x 100 x 1.1
        {{}, true, QPointEx(1, 1)},
    };
    for (const stRow& row : rows) {
        stProject s(row.boxes);
        EXPECT_EQ(s.manager.EstimateSide(s.project, row.square), row.expected);
    }
}

TEST(CAreaManagerPack, TinyBoxesStillEndTheRetries)
{
    // Sides of 1 and 2 do not grow under x 1.4 with truncation; every retry adds at least 1.
    stProject s({QPointEx(1, 1), QPointEx(1, 1), QPointEx(1, 1)});
    EXPECT_EQ(s.manager.EstimateSide(s.project, true), QPointEx(1, 1));
    s.manager.Arrange(nullptr, 0);
    for (size_t i = 0; i < s.modules.size(); ++i) {
        EXPECT_TRUE(s.modules[i]->autoPlaced);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(RectOf(s.modules[i]), RectOf(s.modules[j])));
    }
}

TEST(CAreaManagerPack, LargeProjectBeyondThirtyTwoBitAreasPacksIntoOneBin)
{
    // 120 modules of about 5000 x 5000: their areas add up to about 3e9.
    std::vector<QPointEx> boxes;
    // The remainders spread the sides between 4000 and 5999 in a fixed pattern, so each run packs
    // the same boxes.
    for (int32_t i = 0; i < 120; ++i)
        boxes.emplace_back(4000 + (i * 37) % 2000, 4000 + (i * 53) % 2000);
    stProject s(boxes, 50);
    const QPointEx side = s.manager.EstimateSide(s.project, true);
    // The cast comes before the multiplication, because the product itself does not fit into 32
    // bits.
    EXPECT_GT(int64_t(side.x) * side.x, int64_t(1) << 31);
    s.manager.Arrange(nullptr, 0);
    for (size_t i = 0; i < s.modules.size(); ++i) {
        const CArea* module = s.modules[i];
        // Stops at the first unplaced module, as the checks below mean nothing without a final
        // rectangle.
        ASSERT_TRUE(module->autoPlaced) << "module " << i;
        // Width and height are compared separately, so a box turned on its side would be noticed.
        EXPECT_EQ(module->Width(), boxes[i].x);
        EXPECT_EQ(module->Height(), boxes[i].y);
        EXPECT_GE(module->left, 0);
        EXPECT_GE(module->top, 0);
        EXPECT_LE(module->right, s.project->right);
        EXPECT_LE(module->bottom, s.project->bottom);
        for (size_t j = 0; j < i; ++j)
            EXPECT_FALSE(Overlap(RectOf(module), RectOf(s.modules[j]))) << i << " / " << j;
    }
}

TEST(CAreaManagerPack, OnlyTheFlaggedAreaPacksItsChildren)
{
    // Without the flag the same three boxes go into a grid of 100 x 100 cells.
    CAreaManager manager;
    CArea* project = manager.AddArea(1, 0, QRectEx(), kNoMargins, kNoOffset, kNoMargins);
    std::vector<CArea*> modules;
    for (int32_t id : {2, 3, 4})
        modules.push_back(manager.AddAreaWithAnchor(id, 1, id == 4 ? 50 : 100, id == 4 ? 50 : 100,
                                                    kNoMargins, kNoOffset, kNoMargins));
    manager.Arrange(nullptr, 0);
    EXPECT_EQ(modules[0]->TopLeft(), QPointEx(0, 0));
    EXPECT_EQ(modules[1]->TopLeft(), QPointEx(100, 0));
    EXPECT_EQ(modules[2]->TopLeft(), QPointEx(0, 100));
    // The grid counts whole cells, so the project becomes 200 x 200 although the last box fills
    // only a quarter of its cell. Packed, the same boxes take 150 x 200.
    EXPECT_EQ(RectOf(project), QRectEx(0, 0, 200, 200));
}
