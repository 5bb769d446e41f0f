/*
 * Checks which objects a hit test reports for a point or a band, in which order and with which
 * detail flags. The fixture builds a small tree with nested, outlying and neighbouring boxes and a
 * relation, and gives one inner box move and size grips. A test fills a CHitTestInfo with position
 * and mode, passes it through the hit test manager and reads back the returned flags and the
 * collected hits.
 */
#include "../diagramtestobjects.h"
#include "../recordingsurface.h"
#include "../testeditor.h"

#include <Diagram/Editor/managereditorhittest.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Interfaces/objectsize.h>
#include <Diagram/Relation/objectrelationsingle.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using Diagram::CDiagram;
using Diagram::CHitTestInfo;
using Diagram::CPosition;
using Diagram::CRectangle;
using Diagram::IObjectHitTest;
using DiagramTest::CBox;

namespace {

// diagram(area(inner, outlier), other, relation between other and a far box)
class HitTests : public ::testing::Test
{
protected:
    HitTests() : diagram(new CDiagram)
    {
        diagram->SetSize(1000, 1000);
        area = Add(new CBox(100, 100, 200, 200));
        inner = area->Add(new CBox(10, 10, 50, 50));
        // In diagram coordinates this box covers (350,110) to (400,160), while its area ends at x
        // 300.
        outlier = area->Add(new CBox(250, 10, 50, 50)); // lies outside its area
        touching = Add(new CBox(310, 100, 50, 50));
        far = Add(new CBox(600, 100, 50, 50));
        relation = new Diagram::CObjectRelationSingle(touching, far);
        diagram->GetRelations().AddChild(relation);
        // The grips belong to the inner box, at (110,110) to (160,160), so flags beyond 1 can come
        // from that box but not from the area around it.
        move = std::make_unique<Diagram::IObjectMove>(inner);
        size = std::make_unique<Diagram::IObjectSize>(inner);
        diagram->AttachEditor(&editor);
        hitTest = editor.GetHitTest();
    }
    ~HitTests() override
    {
        // Both helpers refer to the inner box, so they go before the tree is taken down.
        move.reset();
        size.reset();
        diagram->RemoveHierarchy();
    }
    CBox* Add(CBox* box)
    {
        diagram->GetAreas().AddChild(box);
        return box;
    }
    // Converts to the interface pointer stored in the hit list, so that expected and actual
    // entries can be compared directly.
    static IObjectHitTest* Of(Diagram::CObjectRectangle* box) { return box; }

    DiagramTest::CFakeMetricsEditor editor;
    CDiagram* diagram;
    CBox *area, *inner, *outlier, *touching, *far;
    Diagram::CObjectRelationSingle* relation;
    std::unique_ptr<Diagram::IObjectMove> move;
    std::unique_ptr<Diagram::IObjectSize> size;
    Diagram::IManagerEditorHitTest* hitTest;
};

} // namespace

// The point lies in both the inner box and its area. On equal layers the child stays; with layer 2
// the area wins, and the result drops to 1 because it has no grips.
TEST_F(HitTests, PointModeKeepsTheChildOnEqualLayersAndTheHigherLayerOtherwise)
{
    CHitTestInfo info(CPosition(130, 130), CHitTestInfo::ModePoint);
    EXPECT_EQ(hitTest->HitTest(info), 1u | 2u); // the child, with its move grip
    ASSERT_EQ(info.GetHitCount(), 1u);
    EXPECT_EQ(info.GetHits()[0], Of(inner));
    // The question is back in diagram coordinates after the pass.
    EXPECT_EQ(info.GetPosition(), CPosition(130, 130));

    area->SetLayer(2);
    CHitTestInfo higher(CPosition(130, 130), CHitTestInfo::ModePoint);
    EXPECT_EQ(hitTest->HitTest(higher), 1u);
    EXPECT_EQ(higher.GetHits()[0], Of(area));
}

TEST_F(HitTests, KeepAllListsEveryHitInnermostFirst)
{
    CHitTestInfo info(CPosition(130, 130), CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
    hitTest->HitTest(info);
    EXPECT_EQ(info.GetHits(), (std::vector<IObjectHitTest*>{Of(inner), Of(area), Of(diagram)}));
}

// The point is inside the outlier but outside its parent, so the outlier is not reached. It lies
// exactly on the right edge of the neighbour, 310 + 50 = 360, which still counts as a hit.
TEST_F(HitTests, APointOutsideAnAreaSkipsItsChildrenButTestsTheArea)
{
    CHitTestInfo info(CPosition(360, 120), CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
    hitTest->HitTest(info);
    EXPECT_EQ(info.GetHits(), (std::vector<IObjectHitTest*>{Of(touching), Of(diagram)}));
}

// The neighbour begins at x 310, the outlier at 350, and the diagram is larger than the band, so
// none of them is enclosed.
TEST_F(HitTests, BandListsOnlyObjectsWhollyInside)
{
    CHitTestInfo band(CRectangle(90, 90, 310, 310), CHitTestInfo::ModeEnclose);
    EXPECT_EQ(hitTest->HitTest(band), 1u);
    EXPECT_EQ(band.GetHits(), (std::vector<IObjectHitTest*>{Of(inner), Of(area)}));
}

TEST_F(HitTests, DetailFlagsOnlyInPointModeAndOnlyForTheAcceptedHit)
{
    // One unit from the left edge at x 110, so the size flags 4 and 8 join the hit and the move
    // grip.
    CHitTestInfo edge(CPosition(111, 130), CHitTestInfo::ModePoint);
    EXPECT_EQ(hitTest->HitTest(edge), 1u | 2u | 4u | 8u);
    CHitTestInfo band(CRectangle(105, 105, 170, 170), CHitTestInfo::ModeEnclose);
    EXPECT_EQ(hitTest->HitTest(band), 1u);
    // The area is hit too, but the inner box with its flags was kept: the area's own test
    // answered 0 and did not replace the result.
    inner->SetLayer(5);
    CHitTestInfo kept(CPosition(111, 130), CHitTestInfo::ModePoint);
    EXPECT_EQ(hitTest->HitTest(kept), 1u | 2u | 4u | 8u);
}

TEST_F(HitTests, TheAreaTestIgnoresARelationUnderThePoint)
{
    DiagramTest::CRecordingSurface surface;
    diagram->Draw(&surface);
    ASSERT_FALSE(relation->GetSegments().empty());
    // Between the boxes, whose facing edges are at x 360 and 600, and at their common mid-height,
    // 100 + 25.
    const CPosition onLine(475, 125);
    CHitTestInfo all(onLine, CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
    hitTest->HitTest(all);
    EXPECT_EQ(all.GetHits().front(), static_cast<IObjectHitTest*>(relation));
    CHitTestInfo areas(onLine, CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
    Diagram::IManagerEditorHitTest::HitTestAreasFrom(diagram, areas, false);
    EXPECT_EQ(areas.GetHits(), std::vector<IObjectHitTest*>{Of(diagram)});
}

// With the last argument true not even the starting object is tested, so the same info can be
// reused. The final call starts at the area and descends to the inner box: 1 + 2 = 3.
TEST_F(HitTests, ShallowWalksTestNothing)
{
    CHitTestInfo info(CPosition(130, 130), CHitTestInfo::ModePoint);
    EXPECT_EQ(Diagram::IManagerEditorHitTest::HitTestAreasFrom(diagram, info, true), 0u);
    EXPECT_EQ(hitTest->HitTestFrom(diagram, info, true), 0u);
    EXPECT_EQ(info.GetHitCount(), 0u);
    EXPECT_EQ(hitTest->HitTestFrom(area, info, false), 3u);
}
