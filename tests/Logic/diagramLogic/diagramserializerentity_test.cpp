/*
 * Checks how entity rows become tables in the diagram, how those tables are handed to the
 * arranger, and how moves and new parents are written back. Areas are drawn first, since a table
 * needs its region or module; FillTables leaves the tables drawn for tests that start from there.
 * Later fills reuse a drawn table and touch it only if its row is dirty, so pointers taken early
 * in a test stay useful after a refill. Rows 1, 2 and 3 are the tables 301, 302 and 303, called A,
 * B and C in the notes.
 */
#include "diagramserializertablefixture.h"

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/region.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablesymbolassociative.h>

#include <qnOrm/utility/statictypeof.h>

using namespace DiagramSerializerTest;
using Diagram::ERD::CRegion;
using Diagram::ERD::CTable;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;

namespace
{

class CEntitySerializer : public CTableFixture
{
protected:
    // Gives the key of the area around a table. A module is a CRegion as well, so the answer can
    // start with REGION or MODULE; "none" stands for a parent that is neither.
    std::string ParentOf(int uid)
    {
        auto* parent = dynamic_cast<CRegion*>(Find<CTable>(uid)->GetParent());
        return parent ? parent->Diagram::CObject::GetName().toStdString() : "none";
    }
};

} // namespace

TEST_F(CEntitySerializer, TablesLieInTheirRegionElseInTheirModule)
{
    FillAreas();
    Fill(entities);
    EXPECT_EQ("REGION|1", ParentOf(301));
    EXPECT_EQ("MODULE|1", ParentOf(302));
    EXPECT_EQ("MODULE|1", ParentOf(303));
    CTable* b = Find<CTable>(302);
    EXPECT_EQ(Diagram::ERD::ErdType::Entity, b->GetTypeCode());
    // Two names live on one table: the qualified call returns the object key, by which the model
    // finds it, and the plain GetName returns the entity's own name.
    EXPECT_EQ("ENTITY|2", b->Diagram::CObject::GetName().toStdString());
    EXPECT_EQ(b, model->FindObjectByName("ENTITY|2"));
    EXPECT_EQ("B", b->GetName().toStdString());
    EXPECT_EQ(2, b->GetExternalId());
    EXPECT_FALSE(b->GetNotifyAreaChanges());
    EXPECT_EQ(400.0, b->GetPosition().GetX());
    EXPECT_EQ(50.0, b->GetPosition().GetY());
    // A has no position: the diagram must be arranged.
    EXPECT_TRUE(bRearrange);
    EXPECT_EQ((std::vector<std::string>{"2/37/EntityEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(b));
    Logic::CDiagramSerializerObjectBase::TTypeList types;
    entities.GetChildTypes(types);
    // Comparing vectors of const char* compares addresses, so this holds only while GetChildTypes
    // hands out the very pointers StaticTypeOf returns. The order counts too.
    EXPECT_EQ((std::vector<const char*>{StaticTypeOf<PM::Field>(), StaticTypeOf<PM::Association>(),
                                        StaticTypeOf<PM::ManyToManyAssociation>(),
                                        StaticTypeOf<PM::InheritanceChild>()}),
              std::vector<const char*>(types.begin(), types.end()));
}

TEST_F(CEntitySerializer, APositionedEntityAsksForNoRearrangement)
{
    FillAreas();
    // A is the one entity without a position, so filling it in leaves no reason to rearrange.
    Run("UPDATE [Entity] SET visPositionX = 5, visPositionY = 5 WHERE id = 1");
    Fill(entities);
    EXPECT_FALSE(bRearrange);
    // One missing coordinate is enough to set the flag. The row must be dirty, or the drawn table
    // would be skipped and the gap not noticed.
    Run("UPDATE [Entity] SET visPositionY = NULL, tmpDirtyFlag = 1 WHERE id = 3");
    Fill(entities, true);
    EXPECT_TRUE(bRearrange);
    // The stored position is kept while one value is missing.
    EXPECT_EQ(600.0, Find<CTable>(303)->GetPosition().GetX());
}

TEST_F(CEntitySerializer, CleanRowsOfDrawnTablesAreSkippedAndTablesAreReused)
{
    FillTables();
    CTable* a = Find<CTable>(301);
    // The mark is set on the drawn table alone, not in the row, which makes it a witness: it
    // survives while the row is skipped and vanishes once the row is read again.
    a->AddAssociativeSymbol();
    Run("UPDATE [Entity] SET name = 'Renamed' WHERE id = 1");
    Run("UPDATE [Entity] SET name = 'Moved', region_id = NULL, tmpDirtyFlag = 1 WHERE id = 3");
    // This fill loads clean and dirty rows alike, so it is the serializer that passes over row 1
    // and updates row 3.
    Fill(entities);
    EXPECT_EQ("A", a->GetName().toStdString());
    EXPECT_TRUE(a->IsAssociative());
    CTable* c = Find<CTable>(303);
    EXPECT_EQ("Moved", c->GetName().toStdString());
    EXPECT_EQ(3u, MenuItems(c).size());
    // A dirty row loses the associative mark; the table stays where it is.
    Run("UPDATE [Entity] SET tmpDirtyFlag = 1, module_id = 2 WHERE id = 1");
    Fill(entities, true);
    EXPECT_FALSE(a->IsAssociative());
    EXPECT_EQ("REGION|1", ParentOf(301));
}

TEST_F(CEntitySerializer, RefusesRowsWithoutUidOrParentArea)
{
    FillAreas();
    // Uid 102 is module 2, drawn as a CRegion. Its row stays in the table while its drawing is
    // gone, so the load succeeds and the search in the model fails.
    Find<CRegion>(102)->RemoveHierarchy();
    Run("UPDATE [Entity] SET module_id = 2 WHERE id = 3");
    EXPECT_EQ("Invalid parent object UUID [102]", FailureOf([&] { Fill(entities); }));
    // The rows before the failing one keep their tables.
    EXPECT_NE(nullptr, Find<CTable>(302));
    // An entity whose module row is gone has neither region nor module.
    Run("UPDATE [Entity] SET module_id = 99 WHERE id = 3");
    // The row is still loaded although its module does not exist; the parent uid is then NULL and
    // reads as 2147483646.
    EXPECT_EQ("Invalid parent object UUID [2147483646]", FailureOf([&] { Fill(entities); }));
    // Row 3 is still without a parent at this point, yet the uid failure of row 1 is the one
    // reported.
    Run("UPDATE [Entity] SET uid = 0 WHERE id = 1");
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0",
              FailureOf([&] { Fill(entities); }));
}

TEST_F(CEntitySerializer, HandsTablesToTheArrangerPlacedOrWaiting)
{
    AttachEditor();
    FillTables();
    Arrange(entities);
    CTable* a = Find<CTable>(301);
    Area::CArea* areaA = areas.FindArea(301);
    ASSERT_NE(nullptr, areaA);
    // Areas are linked by uid, here region 201, not by row id.
    EXPECT_EQ(201, areaA->parentId);
    EXPECT_TRUE(areaA->autoPlace);
    EXPECT_GT(a->GetWidth(), 0.0);
    // A waiting table asks for its drawn size in whole numbers, without the outer margin of 20.
    EXPECT_EQ(static_cast<int>(a->GetWidth()), areaA->requestedSize.x);
    EXPECT_EQ(static_cast<int>(a->GetHeight()), areaA->requestedSize.y);
    EXPECT_EQ(20, areaA->outerMargins.left);
    EXPECT_EQ(0, areaA->innerMargins.top);
    // B has a position and three of its sizes: the table's own extents count.
    CTable* b = Find<CTable>(302);
    Area::CArea* areaB = areas.FindArea(302);
    ASSERT_NE(nullptr, areaB);
    EXPECT_FALSE(areaB->autoPlace);
    EXPECT_EQ(101, areaB->parentId);
    // The left extent is subtracted from the position and the bottom one added to it, each then
    // widened by the margin. An incomplete set of stored sizes is not mixed with the drawn ones.
    EXPECT_EQ(400 - static_cast<int>(b->GetSize().GetLeft()) - 20, areaB->left);
    EXPECT_EQ(50 + static_cast<int>(b->GetSize().GetBottom()) + 20, areaB->bottom);
    // C has everything stored.
    Area::CArea* areaC = areas.FindArea(303);
    ASSERT_NE(nullptr, areaC);
    // With position 600, 50 and extents 0, 80 and 40, the edges come to 580, 700 and 110, whatever
    // size the table is drawn at.
    EXPECT_EQ(600 - 0 - 20, areaC->left);
    EXPECT_EQ(600 + 80 + 20, areaC->right);
    EXPECT_EQ(50 + 40 + 20, areaC->bottom);
}

TEST_F(CEntitySerializer, SavesTheTableAndMovesTheEntity)
{
    FillTables();
    CTable* b = Find<CTable>(302);
    // The fraction is dropped toward zero, so -3.7 is stored as -3.
    b->SetPosition(10.9, -3.7);
    Quenta::Orm::COrmObjectSingleContainer entity = ModelObject(StaticTypeOf<PM::Entity>(), 302);
    ASSERT_FALSE(entity.IsEmpty());
    entities.SaveDiagramObject(b, entity);
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"10|-3"}),
              Rows("SELECT visPositionX, visPositionY FROM [Entity] WHERE id = 2"));

    Quenta::Orm::COrmObjectSingleContainer goods = ModelObject(StaticTypeOf<PM::Region>(), 202);
    // Region 202 lies in module 2, so the move changes module_id as well as region_id; the owning
    // project stays 1.
    entities.ChangeDiagramObjectParent(entity, goods, StaticTypeOf<PM::Region>());
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"2|2|1"}),
              Rows("SELECT module_id, region_id, ownerProject_id FROM [Entity] WHERE id = 2"));
    Quenta::Orm::COrmObjectSingleContainer sales = ModelObject(StaticTypeOf<PM::Module>(), 101);
    entities.ChangeDiagramObjectParent(entity, sales, StaticTypeOf<PM::Module>());
    manager.Flush();
    // Moving to a module must empty region_id, because a region left there would take precedence
    // at the next fill.
    EXPECT_EQ((std::vector<std::string>{"1|(NULL)|1"}),
              Rows("SELECT module_id, region_id, ownerProject_id FROM [Entity] WHERE id = 2"));
    Quenta::Orm::COrmObjectSingleContainer project = ModelObject(StaticTypeOf<PM::Project>(), 100);
    // An entity belongs in a region or a module, so even the project that owns it is refused as a
    // parent.
    EXPECT_EQ("Unknown parent object in DiagramEntitySerializer", FailureOf([&] {
                  entities.ChangeDiagramObjectParent(entity, project, StaticTypeOf<PM::Project>());
              }));
    Quenta::Orm::COrmObjectSingleContainer empty;
    // The two arguments fail with different messages: an empty model object is an orm cast error,
    // a null diagram object a diagram cast error.
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
              FailureOf([&] { entities.SaveDiagramObject(b, empty); }));
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              FailureOf([&] { entities.SaveDiagramObject(nullptr, entity); }));
}

TEST_F(CEntitySerializer, WithoutTheReadOnlyFlagTheRemoveAndCopyItemsAreAdded)
{
    Logic::CDiagramSerializerEntity editable(false);
    // Outside a model the table and its groups are freed by their own hierarchy walk.
    CTable* table = new CTable(900);
    editable.AddContextMenuItems(table);
    EXPECT_EQ((std::vector<std::string>{"2/37/EntityEdit/", "2/33/EntityRemove/",
                                        "4/35/EntityCopyName/EntityCopyNameMulti",
                                        "4/35/EntityCopyFieldNames/EntityCopyFieldNames",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(table));
    table->DestroyHierarchy();
}
