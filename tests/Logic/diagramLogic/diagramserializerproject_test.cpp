/*
 * Checks how the project row becomes the root of the diagram and how the root goes back into the
 * row. The tests insert a project with chosen extents, run the serializer through the fixture's
 * Fill and Arrange, and compare the model, the area tree and the rearrangement flag. Filling
 * writes into the model the fixture already holds, so values set on it beforehand show what a fill
 * leaves alone. Saving goes the other way: the extents are put into the ORM object, and the table
 * shows them after a flush.
 */
#include "diagramserializertestsupport.h"

#include <Logic/diagramLogic/diagramserializerproject.h>

#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>

#include <Diagram/ERD/comment.h>

#include <qnOrm/utility/statictypeof.h>

using namespace DiagramSerializerTest;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;

namespace
{

class CProjectSerializer : public CSerializerFixture
{
protected:
    // std::to_string prints floating-point values with six decimals, so a stored 10 reads as
    // 10.000000 in the expected text. The order is left, top, right, bottom, as in the argument of
    // AddProject.
    std::string Extents()
    {
        const Diagram::CSizeQuarto& size = model->GetSize();
        return std::to_string(size.GetLeft()) + "," + std::to_string(size.GetTop()) + "," +
               std::to_string(size.GetRight()) + "," + std::to_string(size.GetBottom());
    }

    Logic::CDiagramSerializerProject serializer{true};
};

} // namespace

TEST_F(CProjectSerializer, FillsTheDiagramRootFromTheProjectRow)
{
    AddProject("10, 20, 300, 150");
    // The project row loads whatever its dirty flag.
    Run("UPDATE [Project] SET tmpDirtyFlag = 0");
    Fill(serializer, true);
    EXPECT_FALSE(bRearrange);
    EXPECT_EQ("Shop", model->GetProjectName().toStdString());
    // The row's uid 100 becomes the diagram id, its primary key 1 the external id, and the object
    // name is built from that key too.
    EXPECT_EQ(100, model->GetId());
    EXPECT_EQ(1, model->GetExternalId());
    EXPECT_EQ("PROJECT|1", model->GetName().toStdString());
    EXPECT_EQ("10.000000,20.000000,300.000000,150.000000", Extents());
    EXPECT_EQ((std::vector<std::string>{"2/37/ProjectEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(model));
    EXPECT_EQ((std::vector<const char*>{StaticTypeOf<PM::Module>()}), [&] {
        Logic::CDiagramSerializerObjectBase::TTypeList types;
        serializer.GetChildTypes(types);
        return std::vector<const char*>(types.begin(), types.end());
    }());
}

TEST_F(CProjectSerializer, AMissingExtentAsksForARearrangementAndKeepsTheRootsExtents)
{
    AddProject("10, 20, 300, NULL");
    Run("UPDATE [Project] SET name = NULL");
    // These values differ from the row's 10, 20 and 300, so a partly applied row would show in the
    // comparison below.
    model->SetExtents(1, 2, 3, 4);
    const std::string before = Extents();
    Fill(serializer);
    EXPECT_TRUE(bRearrange);
    EXPECT_EQ(before, Extents());
    EXPECT_EQ("(NULL)", model->GetProjectName().toStdString());
    EXPECT_EQ("PROJECT|1", model->GetName().toStdString());

    // The root area reads the missing extent as 0, and its children are packed.
    Arrange(serializer);
    Area::CArea* root = areas.FindArea(100);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(0, root->parentId);
    // Left and top extents reach outward from the origin: the stored 10 and 20 become the edges
    // -10 and -20, while the right edge keeps its 300.
    EXPECT_EQ(-10, root->left);
    EXPECT_EQ(-20, root->top);
    EXPECT_EQ(300, root->right);
    EXPECT_EQ(0, root->bottom);
    EXPECT_EQ(-10, root->offset.x);
    EXPECT_EQ(-20, root->offset.y);
    EXPECT_TRUE(root->packChildren);
}

TEST_F(CProjectSerializer, ZeroExtentsAreAppliedWithoutARearrangement)
{
    AddProject("0, 0, 0, 0");
    Fill(serializer);
    EXPECT_FALSE(bRearrange);
    EXPECT_GE(model->GetWidth(), model->GetSize().GetMinimumWidth());
}

TEST_F(CProjectSerializer, RefusesRowCountsOtherThanOneAndRowsWithoutUid)
{
    AddProject("1, 1, 1, 1");
    Run("INSERT INTO [Project](id, name, uid, uuid, tmpDirtyFlag, tmpModifiedFlag, projectCfg_id) "
        "VALUES (2, 'Other', 200, 'p-2', 1, 0, 1)");
    // The only project has ids 1 and 2 in the table, so asking for project 7 gives a result
    // without rows.
    Quenta::Orm::XArrayResult none = Load(serializer, false, 7);
    EXPECT_EQ(
        "Invalid rows-count in XArrayResult for projet. There have to be exactly one row, "
        "not [0]",
        FailureOf([&] { serializer.FillDiagram(*model, none, initter, bRearrange, fixMissing); }));
    Quenta::Orm::CQueryBuilder both = manager.CreateQueryBuilder();
    // A query without a condition returns both projects, which a load by project id does not.
    both.Select<PM::Project::Uid>(L"p", L"uid");
    both.From<PM::Project>(L"p");
    Quenta::Orm::XArrayResult two = both.CreateQuery().ExecuteQuery();
    EXPECT_EQ(
        "Invalid rows-count in XArrayResult for projet. There have to be exactly one row, "
        "not [2]",
        FailureOf([&] { serializer.FillDiagram(*model, two, initter, bRearrange, fixMissing); }));
    Run("UPDATE [Project] SET uid = 0 WHERE id = 1");
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0",
              FailureOf([&] { Fill(serializer); }));
    // The uid is refused before the root is named or an id registered, so the failed fill leaves
    // both as they were.
    EXPECT_EQ("", model->GetName().toStdString());
    EXPECT_TRUE(initter.registeredIds.empty());
}

TEST_F(CProjectSerializer, SavesTheExtentsTruncatedTowardZero)
{
    AddProject("1, 1, 1, 1");
    model->SetSize(0, 0);
    model->SetExtents(10.9, 20.2, 300.7, 150.0);
    Quenta::Orm::COrmObjectSingleContainer project = ModelObject(StaticTypeOf<PM::Project>(), 100);
    ASSERT_FALSE(project.IsEmpty());
    serializer.SaveDiagramObject(model, project);
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"10|20|300|150"}),
              Rows("SELECT visSizeX, visSizeY, visSizeX2, visSizeY2 FROM [Project]"));
    // Truncation and rounding down part below zero: -0.5 is stored as 0, where rounding down would
    // give -1.
    model->SetExtents(-0.5, 20, 300, 150);
    serializer.SaveDiagramObject(model, project);
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"0"}), Rows("SELECT visSizeX FROM [Project]"));

    Quenta::Orm::COrmObjectSingleContainer empty;
    EXPECT_EQ("Diagram serialization - Invalid orm object cast.",
              FailureOf([&] { serializer.SaveDiagramObject(model, empty); }));
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              FailureOf([&] { serializer.SaveDiagramObject(nullptr, project); }));
}
