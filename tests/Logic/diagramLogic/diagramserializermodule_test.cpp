/*
 * Tests how module rows become coloured areas on a diagram and how those areas are arranged and
 * written back. Each test gets the same four rows, fills the diagram through one serializer, then
 * looks areas up by uid and checks the drawn object, the database row or the arranger's copy. The
 * fixture's model, menu, repair batch and rearrange flag carry state between calls, so a fill has
 * to come before lookups, arranging and saving.
 */
#include "diagramserializertestsupport.h"

#include <Logic/diagramLogic/diagramserializermodule.h>

#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/region.h>

#include <qnOrm/utility/statictypeof.h>

using namespace DiagramSerializerTest;
using Diagram::ERD::CRegion;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;

namespace
{

// Modules 1 (all visual values, red-blue colour), 2 (no position), 3 (no colour) and 4 (the
// colour 4294901760: alpha 255, red 255); all clean.
class CModuleSerializer : public CSerializerFixture
{
protected:
    CModuleSerializer()
    {
        AddProject("0, 0, 1000, 800");
        // Tests rely on each uid being the id plus 100. Module 2 lacks just the X coordinate; its
        // Y is 80, so one NULL is enough to count as having no position.
        Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id, "
            "visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, visBkColor) "
            "VALUES (1, 'Sales', 101, 'm-1', 0, 1, 1, 100, 80, 10, 20, 200, 120, '16711935'), "
            "(2, 'Stock', 102, 'm-2', 0, 1, 1, NULL, 80, 10, 20, 200, 120, '0'), "
            "(3, 'Billing', 103, 'm-3', 0, 1, 1, 10, 10, 0, 0, 100, 100, NULL), "
            "(4, 'Archive', 104, 'm-4', 0, 1, 1, 10, 10, 0, 0, 100, 100, '4294901760')");
    }

    // True selects read-only mode, so the menus checked after a fill hold three items and no
    // ModuleRemove.
    Logic::CDiagramSerializerModule serializer{true};
};

} // namespace

TEST_F(CModuleSerializer, CleanRowsOfAFreshDiagramGetColouredAreasOnTheRoot)
{
    Fill(serializer);
    for (int uid : {101, 102, 103, 104}) {
        CRegion* area = Find<CRegion>(uid);
        ASSERT_NE(nullptr, area) << uid;
        EXPECT_EQ(model, area->GetParent());
        EXPECT_EQ(Diagram::ERD::ErdType::Module, area->GetTypeCode());
        EXPECT_FALSE(area->IsReparentable());
        // The object's name and external id are built from the row id, not the uid: uid 103 gives
        // "MODULE|3" and 3. The qualified call picks this lookup name, whereas the CRegion version
        // returns the caption, such as "Sales".
        EXPECT_EQ("MODULE|" + std::to_string(uid - 100),
                  area->Diagram::CObject::GetName().toStdString());
        EXPECT_EQ(area, model->FindObjectByName(area->Diagram::CObject::GetName()));
        EXPECT_EQ(uid - 100, area->GetExternalId());
    }
    CRegion* sales = Find<CRegion>(101);
    EXPECT_EQ("Sales", sales->Diagram::ERD::CRegion::GetName().toStdString());
    EXPECT_EQ(100.0, sales->GetPosition().GetX());
    EXPECT_EQ(80.0, sales->GetPosition().GetY());
    EXPECT_EQ(10.0, sales->GetSize().GetLeft());
    EXPECT_EQ(120.0, sales->GetSize().GetBottom());
    EXPECT_EQ(0xFF00FF, sales->GetColorValue());
    // A stored '0' is a real colour, black, and must not be replaced the way a NULL is.
    EXPECT_EQ(0, Find<CRegion>(102)->GetColorValue());
    // The alpha byte is dropped.
    EXPECT_EQ(16711680, Find<CRegion>(104)->GetColorValue());
    // Module 2 has no position: the diagram must be arranged.
    EXPECT_TRUE(bRearrange);
    EXPECT_EQ((std::vector<std::string>{"2/37/ModuleEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(sales));
    EXPECT_EQ((std::set<long>{101, 102, 103, 104}), initter.registeredIds);
}

TEST_F(CModuleSerializer, AMissingColourIsRandomAndRecordedOnceForOneBatch)
{
    Fill(serializer);
    const int color = Find<CRegion>(103)->GetColorValue();
    // The top channel is shifted without a mask, so any bit left above the low 24 would push it
    // past 254 and fail here.
    for (int channel : {color >> 16, (color >> 8) & 0xFF, color & 0xFF}) {
        EXPECT_GE(channel, 240);
        EXPECT_LE(channel, 254);
    }
    // The drawn value has no alpha, but the recorded text has it set to 255. For example, 0xF0F0F0
    // is written as 0xFFF0F0F0, which is 4293980400; unsigned arithmetic keeps that number
    // positive.
    const std::string text = std::to_string(0xFF000000u | static_cast<unsigned>(color));
    EXPECT_EQ("UPDATE [Module] SET [visBkColor] = '" + text + "' WHERE ID=3;\n",
              String::ConvertToStdString(fixMissing.GetSql()));
    // Filling just queues the update, so the row still reads NULL until the batch is applied.
    EXPECT_EQ((std::vector<std::string>{"(NULL)"}),
              Rows("SELECT visBkColor FROM [Module] WHERE id = 3"));
    fixMissing.Apply();
    EXPECT_EQ((std::vector<std::string>{text}),
              Rows("SELECT visBkColor FROM [Module] WHERE id = 3"));
}

TEST_F(CModuleSerializer, CleanRowsOfAreasAlreadyDrawnAreLeftAlone)
{
    Fill(serializer);
    // The values change but the dirty flag stays 0, so a second fill must keep the old caption and
    // position. Row 4 below is flagged and must be refreshed.
    Run("UPDATE [Module] SET name = 'Renamed', visPositionX = 5, tmpDirtyFlag = 0 WHERE id = 1");
    Run("UPDATE [Module] SET name = 'Changed', tmpDirtyFlag = 1 WHERE id = 4");
    bRearrange = false;
    Fill(serializer);
    EXPECT_EQ("Sales", Find<CRegion>(101)->Diagram::ERD::CRegion::GetName().toStdString());
    EXPECT_EQ(100.0, Find<CRegion>(101)->GetPosition().GetX());
    EXPECT_EQ("Changed", Find<CRegion>(104)->Diagram::ERD::CRegion::GetName().toStdString());
    // The dirty-only query holds only the changed row; an area found again keeps its menu.
    EXPECT_EQ(1u, Load(serializer, true)->GetRowCount());
    EXPECT_EQ(3u, MenuItems(Find<CRegion>(104)).size());
}

TEST_F(CModuleSerializer, RefusesARowWithoutUid)
{
    Run("UPDATE [Module] SET uid = 0 WHERE id = 3");
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0",
              FailureOf([&] { Fill(serializer); }));
    // Rows before the bad one keep their areas.
    EXPECT_NE(nullptr, Find<CRegion>(101));
}

TEST_F(CModuleSerializer, HandsItsAreasToTheArrangerWithMarginsAndAnchors)
{
    Run("UPDATE [Module] SET visSizeX = NULL WHERE id = 3");
    Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id) "
        "VALUES (5, 'Orphan', 105, 'm-5', 0, 1, 1)");
    Fill(serializer);
    // The fill draws module 5 too, so its area is taken out before arranging to leave a row with
    // no area behind it.
    Find<CRegion>(105)->RemoveHierarchy();
    Arrange(serializer);
    // Placed: the rectangle around the anchor, widened by the 50 margin.
    Area::CArea* sales = areas.FindArea(101);
    ASSERT_NE(nullptr, sales);
    EXPECT_EQ(100, sales->parentId);
    EXPECT_FALSE(sales->autoPlace);
    // With anchor (100, 80) and extents 10, 20, 200, 120, the edges come to 40, 10, 350 and 250.
    EXPECT_EQ(100 - 10 - 50, sales->left);
    EXPECT_EQ(80 - 20 - 50, sales->top);
    EXPECT_EQ(100 + 200 + 50, sales->right);
    EXPECT_EQ(80 + 120 + 50, sales->bottom);
    EXPECT_EQ(50, sales->outerMargins.left);
    EXPECT_EQ(50, sales->outerMargins.bottom);
    EXPECT_EQ(20, sales->innerMargins.top);
    EXPECT_EQ(0, sales->innerMargins.left);
    // The offset is the negated left and top extents, leading from the anchor to the rectangle's
    // corner without the margin.
    EXPECT_EQ(-10, sales->offset.x);
    EXPECT_EQ(-20, sales->offset.y);
    // No position: placed by the arranger with its stored size.
    Area::CArea* stock = areas.FindArea(102);
    ASSERT_NE(nullptr, stock);
    EXPECT_TRUE(stock->autoPlace);
    // Width is 10 + 200 and height 20 + 120; the requested size leaves out the 50 margin.
    EXPECT_EQ(210, stock->requestedSize.x);
    EXPECT_EQ(140, stock->requestedSize.y);
    EXPECT_EQ(-10, stock->offset.x);
    // Only the left extent missing: width 100, height from the vertical extents.
    Area::CArea* billing = areas.FindArea(103);
    ASSERT_NE(nullptr, billing);
    // This row does have a position (10, 10), yet one missing extent is enough to hand its
    // placement to the arranger.
    EXPECT_TRUE(billing->autoPlace);
    EXPECT_EQ(100, billing->requestedSize.x);
    EXPECT_EQ(100, billing->requestedSize.y);
    EXPECT_EQ(0, billing->offset.x);
    EXPECT_EQ(0, billing->offset.y);
    // A row without an area is passed over.
    EXPECT_EQ(nullptr, areas.FindArea(105));
}

TEST_F(CModuleSerializer, SavesPositionAndExtentsTruncatedTowardZero)
{
    Fill(serializer);
    CRegion* sales = Find<CRegion>(101);
    // The negative values tell truncation from rounding down: -3.7 must be stored as -3, not -4,
    // and -0.5 as 0.
    sales->SetPosition(10.9, -3.7);
    sales->SetExtents(-0.5, 30.2, 200.9, 120.0);
    Quenta::Orm::COrmObjectSingleContainer module = ModelObject(StaticTypeOf<PM::Module>(), 101);
    ASSERT_FALSE(module.IsEmpty());
    serializer.SaveDiagramObject(sales, module);
    // The change has to be flushed before the plain SQL query below can see it.
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"10|-3|0|30|200|120|16711935"}),
              Rows("SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2, "
                   "visBkColor FROM [Module] WHERE id = 1"));
    Quenta::Orm::COrmObjectSingleContainer empty;
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
              FailureOf([&] { serializer.SaveDiagramObject(sales, empty); }));
    // The root model is a valid diagram object but not a region, so the cast is refused even
    // though the module is good.
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              FailureOf([&] { serializer.SaveDiagramObject(model, module); }));
}

TEST_F(CModuleSerializer, NamesItsChildTypesAndLeavesOutTheRemoveItemWhenReadOnly)
{
    Logic::CDiagramSerializerObjectBase::TTypeList types;
    serializer.GetChildTypes(types);
    // Comparing const char* elements compares addresses, not text, so the serializer must return
    // the very pointers StaticTypeOf yields, in this order.
    EXPECT_EQ((std::vector<const char*>{StaticTypeOf<PM::Region>(), StaticTypeOf<PM::Comment>(),
                                        StaticTypeOf<PM::Entity>()}),
              std::vector<const char*>(types.begin(), types.end()));
    // With false the serializer is editable, and ModuleRemove appears right after the edit item.
    // The menu is built on a bare region, with no fill needed.
    Logic::CDiagramSerializerModule editable(false);
    CRegion area(900);
    editable.AddContextMenuItems(&area);
    EXPECT_EQ((std::vector<std::string>{"2/37/ModuleEdit/", "2/33/ModuleRemove/",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(&area));
}
