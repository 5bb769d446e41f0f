/*
 * Checks the region serializer against rows of regions nested in modules and in other regions.
 * Modules have to be filled first, because a region is hung under an area that is already in the
 * diagram; the regions follow, and the arranger, save and re-parenting calls then work on the
 * objects found by uid. Module uids are 101 and 102 and region uids are 200 plus the row id, which
 * is how the tests tell the areas apart. Changes to ORM objects are flushed before plain SQL reads
 * them back.
 */
#include "diagramserializertestsupport.h"

#include <Logic/diagramLogic/diagramserializermodule.h>
#include <Logic/diagramLogic/diagramserializerregion.h>

#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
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

// Modules 1 (uid 101) and 2 (uid 102); regions are added by each test.
class CRegionSerializer : public CSerializerFixture
{
protected:
    CRegionSerializer()
    {
        // The project row comes first because both modules refer to it. The modules get no
        // position or extents.
        AddProject("0, 0, 1000, 800");
        Run("INSERT INTO [Module](id, name, uid, uuid, tmpDirtyFlag, project_id, ownerProject_id, "
            "visBkColor) VALUES (1, 'Sales', 101, 'm-1', 1, 1, 1, '0'), "
            "(2, 'Stock', 102, 'm-2', 1, 1, 1, '0')");
    }
    // A region of module 1 with all visual values; owner 'NULL' or a region id.
    void AddRegion(int id, const std::string& caption, const std::string& owner,
                   const std::string& module = "1")
    {
        // The uid is 200 plus the id, so region 3 is found as 203. Position 40, 40 and the extents
        // 10, 10, 100, 100 are the numbers the arranger test calculates with.
        Run("INSERT INTO [Region](id, caption, uid, uuid, tmpDirtyFlag, ownerProject_id, "
            "module_id, region_id, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, "
            "visSizeY2, visBkColor) VALUES (" +
            std::to_string(id) + ", '" + caption + "', " + std::to_string(200 + id) + ", 'r-" +
            std::to_string(id) + "', 1, 1, " + module + ", " + owner +
            ", 40, 40, 10, 10, 100, 100, '255')");
    }
    void FillModulesAndRegions()
    {
        Fill(modules);
        // The module fill shares this flag, and the module rows lack visual values. Clearing it
        // here makes a later check of the flag speak for the regions alone.
        bRearrange = false;
        Fill(serializer);
    }
    std::string ParentCaption(int uid)
    {
        // Module areas pass this cast as well, so a top-level region reports the module's name.
        // The qualified GetName picks the caption; the one of CObject gives the key, such as
        // REGION|9.
        auto* parent = dynamic_cast<CRegion*>(Find<CRegion>(uid)->GetParent());
        return parent ? parent->Diagram::ERD::CRegion::GetName().toStdString() : "none";
    }

    Logic::CDiagramSerializerModule modules{true};
    Logic::CDiagramSerializerRegion serializer{true};
};

} // namespace

TEST_F(CRegionSerializer, NestedRegionsLieUnderTheirOwnersWhateverTheIdOrder)
{
    // A (3) holds B (5), which holds C (9); D (2) lies in module 2 and holds E (1).
    AddRegion(3, "A", "NULL");
    AddRegion(5, "B", "3");
    AddRegion(9, "C", "5");
    // The owner has the higher id here: E (1) comes before D (2) in id order, so filling in that
    // order alone would look for a parent that is not there yet.
    AddRegion(2, "D", "NULL", "2");
    AddRegion(1, "E", "2", "2");
    // F (8) holds G (7), which holds H (6): ids decrease outward, as re-parenting leaves them.
    AddRegion(8, "F", "NULL");
    AddRegion(7, "G", "8");
    AddRegion(6, "H", "7");
    FillModulesAndRegions();
    EXPECT_EQ("Sales", ParentCaption(203));
    EXPECT_EQ("A", ParentCaption(205));
    EXPECT_EQ("B", ParentCaption(209));
    EXPECT_EQ("Stock", ParentCaption(202));
    EXPECT_EQ("D", ParentCaption(201));
    EXPECT_EQ("Sales", ParentCaption(208));
    EXPECT_EQ("F", ParentCaption(207));
    EXPECT_EQ("G", ParentCaption(206));
    CRegion* c = Find<CRegion>(209);
    EXPECT_EQ(Diagram::ERD::ErdType::Region, c->GetTypeCode());
    EXPECT_TRUE(c->IsReparentable());
    EXPECT_EQ("REGION|9", c->Diagram::CObject::GetName().toStdString());
    EXPECT_EQ(9, c->GetExternalId());
    EXPECT_EQ(255, c->GetColorValue());
    EXPECT_FALSE(bRearrange);
}

TEST_F(CRegionSerializer, ARegionWhoseParentNeverAppearsFails)
{
    // Module 2 has no area, so neither its region nor the region inside that one can be placed.
    AddRegion(3, "A", "NULL");
    AddRegion(4, "Loose", "NULL", "2");
    AddRegion(7, "Inner", "4", "2");
    Fill(modules);
    // Taking the area of module 2 out of the diagram leaves its row in place, so region 4 still
    // names uid 102 as its parent.
    Find<CRegion>(102)->RemoveHierarchy();
    EXPECT_EQ("Invalid region parent. uuid not found [102]", FailureOf([&] { Fill(serializer); }));
    // The failure does not undo earlier work: region A had its parent and stays in the diagram,
    // while region 4 was not added.
    EXPECT_NE(nullptr, Find<CRegion>(203));
    EXPECT_EQ(nullptr, Find<CRegion>(204));
    // Neither module nor owner region: no parent uid at all.
    Run("UPDATE [Region] SET module_id = 99 WHERE id = 4");
    EXPECT_EQ("Invalid region parent. uuid not found [2147483646]",
              FailureOf([&] { Fill(serializer); }));
}

TEST_F(CRegionSerializer, CaptionColourAndMinimumSize)
{
    AddRegion(3, "A", "NULL");
    // Right and bottom extents of 10 with left and top of 10 make a 20 by 20 region, below the 50
    // the test demands in both directions.
    Run("UPDATE [Region] SET caption = NULL, visBkColor = NULL, visSizeX2 = 10, visSizeY2 = 10");
    FillModulesAndRegions();
    CRegion* a = Find<CRegion>(203);
    EXPECT_EQ("(NULL)", a->Diagram::ERD::CRegion::GetName().toStdString());
    EXPECT_GE(a->GetWidth(), 50.0);
    EXPECT_GE(a->GetHeight(), 50.0);
    // The stored text is the unsigned decimal number of the colour with its top byte set. A colour
    // value of 255 would give 4278190335.
    const std::string text =
        std::to_string(0xFF000000u | static_cast<unsigned>(a->GetColorValue()));
    // The generated update names the colour alone: the missing caption is shown as (NULL) but is
    // not written back.
    EXPECT_EQ("UPDATE [Region] SET [visBkColor] = '" + text + "' WHERE ID=3;\n",
              String::ConvertToStdString(fixMissing.GetSql()));
}

TEST_F(CRegionSerializer, ArrangerAreasLieInTheOwnerRegionAndDefaultTo50)
{
    AddRegion(3, "A", "NULL");
    AddRegion(5, "B", "3");
    // One missing coordinate is enough for automatic placement although visPositionY is still 40;
    // the two missing extents bring in the default of 50.
    Run("UPDATE [Region] SET visPositionX = NULL, visSizeX = NULL, visSizeY = NULL WHERE id = 5");
    FillModulesAndRegions();
    EXPECT_TRUE(bRearrange);
    Arrange(serializer);
    Area::CArea* a = areas.FindArea(203);
    Area::CArea* b = areas.FindArea(205);
    ASSERT_NE(nullptr, a);
    ASSERT_NE(nullptr, b);
    // The parent id is the uid of the nearest owner: the module for A, and region A rather than
    // the module for B.
    EXPECT_EQ(101, a->parentId);
    EXPECT_EQ(203, b->parentId);
    EXPECT_FALSE(a->autoPlace);
    // The left edge is the position 40 less the left extent 10, moved by a further 50, which gives
    // -20.
    EXPECT_EQ(40 - 10 - 50, a->left);
    EXPECT_EQ(20, a->innerMargins.top);
    EXPECT_TRUE(b->autoPlace);
    EXPECT_EQ(50, b->requestedSize.x);
    EXPECT_EQ(50, b->requestedSize.y);
    EXPECT_EQ(50, b->outerMargins.right);
}

TEST_F(CRegionSerializer, SavesAndMovesTheRegionToAnotherModuleOrRegion)
{
    AddRegion(3, "A", "NULL");
    AddRegion(5, "B", "3");
    Run("INSERT INTO [Region](id, caption, uid, uuid, tmpDirtyFlag, ownerProject_id, module_id) "
        "VALUES (6, 'Other', 206, 'r-6', 1, 1, 2)");
    FillModulesAndRegions();
    CRegion* b = Find<CRegion>(205);
    // Both coordinates lose their fraction toward zero, so -3.7 is stored as -3 and not as -4.
    b->SetPosition(10.9, -3.7);
    Quenta::Orm::COrmObjectSingleContainer region = ModelObject(StaticTypeOf<PM::Region>(), 205);
    ASSERT_FALSE(region.IsEmpty());
    serializer.SaveDiagramObject(b, region);
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"10|-3"}),
              Rows("SELECT visPositionX, visPositionY FROM [Region] WHERE id = 5"));

    Quenta::Orm::COrmObjectSingleContainer module2 = ModelObject(StaticTypeOf<PM::Module>(), 102);
    // Moving to a module must also clear region_id, or the row would still name region 3 of module
    // 1 as its owner.
    serializer.ChangeDiagramObjectParent(region, module2, StaticTypeOf<PM::Module>());
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"2|(NULL)|1"}),
              Rows("SELECT module_id, region_id, ownerProject_id FROM [Region] WHERE id = 5"));

    Quenta::Orm::COrmObjectSingleContainer other = ModelObject(StaticTypeOf<PM::Region>(), 203);
    // The new owner lies in module 1, so the move sets module_id back from 2 to 1 along with
    // region_id.
    serializer.ChangeDiagramObjectParent(region, other, StaticTypeOf<PM::Region>());
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"1|3|1"}),
              Rows("SELECT module_id, region_id, ownerProject_id FROM [Region] WHERE id = 5"));

    Quenta::Orm::COrmObjectSingleContainer project = ModelObject(StaticTypeOf<PM::Project>(), 100);
    // A region can lie in a module or in a region; a project as the new parent is refused by its
    // type.
    EXPECT_EQ("Unknown parent object in DiagramEntitySerializer", FailureOf([&] {
                  serializer.ChangeDiagramObjectParent(region, project,
                                                       StaticTypeOf<PM::Project>());
              }));
}

TEST_F(CRegionSerializer, MenuItemsFollowTheReadOnlyFlag)
{
    AddRegion(3, "A", "NULL");
    FillModulesAndRegions();
    EXPECT_EQ((std::vector<std::string>{"2/37/RegionEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(Find<CRegion>(203)));
    // With false the serializer offers RegionRemove as a second item; the rest of the menu and its
    // order stay the same.
    Logic::CDiagramSerializerRegion editable(false);
    CRegion area(900);
    editable.AddContextMenuItems(&area);
    EXPECT_EQ((std::vector<std::string>{"2/37/RegionEdit/", "2/33/RegionRemove/",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(&area));
    Logic::CDiagramSerializerObjectBase::TTypeList types;
    serializer.GetChildTypes(types);
    EXPECT_TRUE(types.empty());
}
