/*
 * Exercises the comment serializer from both sides: what it draws from database rows, and what it
 * writes back. FillAreas has to run before Fill, because a comment is refused when its region or
 * module is not drawn yet. Tests then alter rows with plain SQL and fill again, so the tables, the
 * model and the bRearrange flag carry over from step to step. SQL addresses rows by id and the
 * model by uid: row 1 is comment 501, row 2 is comment 502.
 */
#include "diagramserializertablefixture.h"

#include <Logic/diagramLogic/diagramserializercomment.h>

#include <OrmModel/schema/commenttags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>
#include <OrmModel/schema/regiontags.h>

#include <Diagram/ERD/comment.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/region.h>

#include <qnOrm/utility/statictypeof.h>

using namespace DiagramSerializerTest;
using Diagram::ERD::CComment;
using Diagram::ERD::CRegion;
using Quenta::Orm::StaticTypeOf;
typedef OrmModel::ProjectModel PM;

namespace
{

class CCommentSerializer : public CTableFixture
{
protected:
    // Modules are drawn as CRegion too, so one cast covers both kinds of area and the key prefix,
    // REGION or MODULE, tells them apart. A parent of another type, or no parent, gives "none".
    std::string ParentOf(int uid)
    {
        auto* parent = dynamic_cast<CRegion*>(Find<CComment>(uid)->GetParent());
        return parent ? parent->Diagram::CObject::GetName().toStdString() : "none";
    }

    // The true is the read-only flag: menus filled by this serializer carry no remove item.
    Logic::CDiagramSerializerComment comments{true};
};

} // namespace

TEST_F(CCommentSerializer, CommentsLieInTheirRegionElseInTheirModule)
{
    FillAreas();
    Fill(comments);
    EXPECT_EQ("REGION|1", ParentOf(501));
    EXPECT_EQ("MODULE|1", ParentOf(502));
    CComment* note = Find<CComment>(501);
    EXPECT_EQ(Diagram::ERD::ErdType::Comment, note->GetTypeCode());
    EXPECT_EQ("COMMENT|1", note->Diagram::CObject::GetName().toStdString());
    EXPECT_EQ(1, note->GetExternalId());
    EXPECT_EQ("Note", note->GetTitle().toStdString());
    EXPECT_EQ("Orders are kept", note->GetText().toStdString());
    // Comment 501 has no stored position, and one such row is enough to set the flag.
    EXPECT_TRUE(bRearrange);
    // Stored colours are drawn opaque.
    CComment* hint = Find<CComment>(502);
    // Row 2 stores 4278255360, which is 0xFF00FF00, and 16711680, which is 0x00FF0000. The low 24
    // bits give green and red; the zero top byte of the second does not make it transparent.
    EXPECT_EQ(QColor(0, 255, 0), hint->GetBackgroundColor());
    EXPECT_EQ(QColor(255, 0, 0), hint->GetTextColor());
    EXPECT_EQ(700.0, hint->GetPosition().GetX());
    // The extents are distances from the position, not coordinates: the right edge lies at 700 +
    // 100.
    EXPECT_EQ(100.0, hint->GetSize().GetRight());
    EXPECT_EQ(60.0, hint->GetSize().GetBottom());
    EXPECT_EQ((std::vector<std::string>{"2/37/CommentEdit/", "1/33/LocateObject/",
                                        "2/34//MultipleRemove"}),
              MenuItems(note));
}

// A missing colour is drawn with its default and also queued as an UPDATE, so the default becomes
// the stored value. Row 2 has both colours and queues nothing.
TEST_F(CCommentSerializer, MissingColoursAreLightYellowAndBlackRecordedOnce)
{
    FillAreas();
    Fill(comments);
    CComment* note = Find<CComment>(501);
    EXPECT_EQ(QColor(255, 255, 224), note->GetBackgroundColor());
    EXPECT_EQ(QColor(0, 0, 0), note->GetTextColor());
    // 4294967264 is 0xFFFFFFE0, the opaque form of 255, 255, 224, and 4278190080 is 0xFF000000,
    // opaque black.
    EXPECT_EQ("UPDATE [Comment] SET [visBkColor] = '4294967264' WHERE ID=1;\n"
              "UPDATE [Comment] SET [visTxtColor] = '4278190080' WHERE ID=1;\n",
              String::ConvertToStdString(fixMissing.GetSql()));
    fixMissing.Apply();
    EXPECT_EQ((std::vector<std::string>{"1|4294967264|4278190080", "2|4278255360|16711680"}),
              Rows("SELECT id, visBkColor, visTxtColor FROM [Comment] ORDER BY id"));
    // An empty text is black and records nothing; the marker text counts as missing.
    Run("UPDATE [Comment] SET visBkColor = '', visTxtColor = '4294967294', tmpDirtyFlag = 1 "
        "WHERE id = 2");
    // A second collector keeps the statements of this pass apart from those of the first.
    Logic::CDiagramSerializerFixMissingValues again(manager);
    // The true loads dirty rows only. Row 2 was marked dirty above because a clean row whose
    // comment is already drawn would be skipped, and its new colours never read.
    Quenta::Orm::XArrayResult result = Load(comments, true);
    comments.FillDiagram(*model, result, initter, bRearrange, again);
    EXPECT_EQ(QColor(0, 0, 0), Find<CComment>(502)->GetBackgroundColor());
    // A NULL colour cell reads as 4294967294, so a row that stores this number as text takes the
    // same path as NULL and gets the default.
    EXPECT_EQ("UPDATE [Comment] SET [visTxtColor] = '4278190080' WHERE ID=2;\n",
              String::ConvertToStdString(again.GetSql()));
}

TEST_F(CCommentSerializer, RefusesRowsWithoutUidOrParentArea)
{
    FillAreas();
    Find<CRegion>(201)->RemoveHierarchy();
    EXPECT_EQ("Error while getting parent region with uid [201]",
              FailureOf([&] { Fill(comments); }));
    // With no region and a module id that matches no row, the parent uid comes back as NULL, which
    // reads as 2147483646; that is the number in the message.
    Run("UPDATE [Comment] SET module_id = 99, region_id = NULL WHERE id = 1");
    EXPECT_EQ("Error while getting parent region with uid [2147483646]",
              FailureOf([&] { Fill(comments); }));
    // Row 1 still lacks a parent here, so this message also shows that the uid is tested first.
    Run("UPDATE [Comment] SET uid = 0 WHERE id = 1");
    EXPECT_EQ("Invalid UID object value. UID can't be NULL or 0",
              FailureOf([&] { Fill(comments); }));
}

TEST_F(CCommentSerializer, CleanCommentsAlreadyDrawnAreLeftAlone)
{
    FillAreas();
    Fill(comments);
    // The first fill set the flag because of comment 501. It stays false below only if both clean
    // rows are skipped, since neither has a full position now.
    bRearrange = false;
    Run("UPDATE [Comment] SET caption = 'Changed', visPositionX = NULL WHERE id = 2");
    Fill(comments);
    EXPECT_EQ("Hint", Find<CComment>(502)->GetTitle().toStdString());
    EXPECT_FALSE(bRearrange);
    // A missing extent of a dirty row asks for a rearrangement; the position is still set.
    Run("UPDATE [Comment] SET visPositionX = 650, visSizeY2 = NULL, tmpDirtyFlag = 1 "
        "WHERE id = 2");
    Fill(comments, true);
    EXPECT_TRUE(bRearrange);
    // The caption was changed in the table earlier, but shows only now that the row is dirty.
    EXPECT_EQ("Changed", Find<CComment>(502)->GetTitle().toStdString());
    EXPECT_EQ(650.0, Find<CComment>(502)->GetPosition().GetX());
    // Refilling a drawn comment does not append a second set of menu items.
    EXPECT_EQ(3u, MenuItems(Find<CComment>(502)).size());
}

TEST_F(CCommentSerializer, HandsCommentsToTheArrangerFittedToTheirText)
{
    AttachEditor();
    FillAreas();
    // Row 3 has a position but no visSizeY2. Row 4 has no position and, after the next statement,
    // a complete box of 500 by 500.
    Run("INSERT INTO [Comment](id, caption, description, uid, uuid, tmpDirtyFlag, "
        "ownerProject_id, module_id, visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2) "
        "VALUES (3, 'Half', 'x', 503, 'c-3', 0, 1, 1, 300, 300, 0, 0, 10), "
        "(4, 'Sized', 'y', 504, 'c-4', 0, 1, 1, NULL, NULL, 0, 0, 500)");
    Run("UPDATE [Comment] SET visSizeY2 = 500 WHERE id = 4");
    Fill(comments);
    Arrange(comments);
    CComment* note = Find<CComment>(501);
    Area::CArea* waiting = areas.FindArea(501);
    ASSERT_NE(nullptr, waiting);
    EXPECT_EQ(201, waiting->parentId);
    EXPECT_TRUE(waiting->autoPlace);
    EXPECT_GT(note->GetWidth(), 0.0);
    // The requested size is the bare box cut to whole numbers; the margin of 20 is passed
    // separately.
    EXPECT_EQ(static_cast<int>(note->GetWidth()), waiting->requestedSize.x);
    EXPECT_EQ(static_cast<int>(note->GetHeight()), waiting->requestedSize.y);
    EXPECT_EQ(20, waiting->outerMargins.top);
    EXPECT_EQ(0, waiting->innerMargins.top);
    // Stored position and extents are handed on as they are.
    Area::CArea* hint = areas.FindArea(502);
    ASSERT_NE(nullptr, hint);
    EXPECT_FALSE(hint->autoPlace);
    EXPECT_EQ(101, hint->parentId);
    // For a placed comment the margin is part of the edges: 680 on the left, 820 on the right and
    // 580 at the bottom.
    EXPECT_EQ(700 - 20, hint->left);
    EXPECT_EQ(700 + 100 + 20, hint->right);
    EXPECT_EQ(500 + 60 + 20, hint->bottom);
    // Without a position the arranger places it at the size its text needs, whatever is stored.
    CComment* sized = Find<CComment>(504);
    Area::CArea* anchored = areas.FindArea(504);
    ASSERT_NE(nullptr, anchored);
    EXPECT_TRUE(anchored->autoPlace);
    EXPECT_LT(sized->GetWidth(), 500.0);
    EXPECT_EQ(static_cast<int>(sized->GetWidth()), anchored->requestedSize.x);
    // A stored position with an extent missing keeps the position and fits the size.
    CComment* half = Find<CComment>(503);
    Area::CArea* placed = areas.FindArea(503);
    ASSERT_NE(nullptr, placed);
    EXPECT_FALSE(placed->autoPlace);
    EXPECT_EQ(300 + static_cast<int>(half->GetSize().GetBottom()) + 20, placed->bottom);
    EXPECT_EQ(300 + static_cast<int>(half->GetSize().GetRight()) + 20, placed->right);
}

TEST_F(CCommentSerializer, SavesTheBoxAndMovesTheComment)
{
    FillAreas();
    Fill(comments);
    CComment* hint = Find<CComment>(502);
    // Coordinates are cut toward zero when saved: 12.9 becomes 12, and -3.7 becomes -3 rather than
    // -4.
    hint->SetPosition(12.9, -3.7);
    Quenta::Orm::COrmObjectSingleContainer comment = ModelObject(StaticTypeOf<PM::Comment>(), 502);
    ASSERT_FALSE(comment.IsEmpty());
    comments.SaveDiagramObject(hint, comment);
    // Rows reads the table with plain SQL, so the changed object has to be flushed first.
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"12|-3|0|0|100|60"}),
              Rows("SELECT visPositionX, visPositionY, visSizeX, visSizeY, visSizeX2, visSizeY2 "
                   "FROM [Comment] WHERE id = 2"));

    Quenta::Orm::COrmObjectSingleContainer goods = ModelObject(StaticTypeOf<PM::Region>(), 202);
    // A region parent sets both columns: region 2, and module 2 along with it. A module parent,
    // further down, has to clear region_id, or the region would still decide where the comment is
    // drawn.
    comments.ChangeDiagramObjectParent(comment, goods, StaticTypeOf<PM::Region>());
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"2|2|1"}),
              Rows("SELECT module_id, region_id, ownerProject_id FROM [Comment] WHERE id = 2"));
    Quenta::Orm::COrmObjectSingleContainer sales = ModelObject(StaticTypeOf<PM::Module>(), 101);
    comments.ChangeDiagramObjectParent(comment, sales, StaticTypeOf<PM::Module>());
    manager.Flush();
    EXPECT_EQ((std::vector<std::string>{"1|(NULL)|1"}),
              Rows("SELECT module_id, region_id, ownerProject_id FROM [Comment] WHERE id = 2"));
    Quenta::Orm::COrmObjectSingleContainer entity = ModelObject(StaticTypeOf<PM::Entity>(), 301);
    EXPECT_EQ("Unknown parent object in DiagramEntitySerializer", FailureOf([&] {
                  comments.ChangeDiagramObjectParent(comment, entity, StaticTypeOf<PM::Entity>());
              }));
    EXPECT_EQ("Diagram serialization - Invalid diagram object cast.",
              FailureOf([&] { comments.SaveDiagramObject(Find<CRegion>(201), comment); }));
}

TEST_F(CCommentSerializer, WithoutTheReadOnlyFlagTheRemoveItemIsAdded)
{
    Logic::CDiagramSerializerComment editable(false);
    // The menu needs neither a model nor a loaded row, so a bare comment will do.
    CComment comment(900);
    editable.AddContextMenuItems(&comment);
    EXPECT_EQ((std::vector<std::string>{"2/37/CommentEdit/", "2/33/CommentRemove/",
                                        "1/33/LocateObject/", "2/34//MultipleRemove"}),
              MenuItems(&comment));
}
