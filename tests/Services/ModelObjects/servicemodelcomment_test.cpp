/*
 * Runs the comment service against the fixture's database: a stored comment becomes a datapack
 * row, the row is edited, validated and committed, and comments are created from a template and
 * removed. The tests read results from the loaded objects and, by SQL through db.Rows and
 * db.Count, from the tables, which tells a change in memory from a saved one. Expected failures
 * are compared as message text through MessageOf, so the wording of the messages is part of what
 * is checked.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelcomment.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CCommentModelService;

namespace
{

std::string Id(int id)
{
    return std::to_string(id);
}

} // namespace

TEST_F(CModelServiceTest, CommentDatapackWithDefaults)
{
    CCommentModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    EXPECT_TRUE(service.InitCommentDatapack(*datapack));
    db.frontNote->SetVisBkColor(WString(L"#ff0000"));
    service.GenerateCommentDatapack(db.manager, *datapack, db.frontNote->GetId(), false);
    // A column without a value, such as color-text here, stays in the column list but is left out
    // of the row's line.
    EXPECT_EQ("columns: id moduleId regionId caption description color-text color-background\n"
              "id=" + Id(db.frontNote->GetId()) + " moduleId=" + Id(db.sales->GetId()) +
                  " caption=Front note color-background=#ff0000\n",
              DatapackText(*datapack));
    EXPECT_EQ(Quenta::Services::enmColumnDataTypeNumber,
              datapack->GetHeader().GetColumnDataType(WString(L"color-text")));

    // Defaults: a caption and empty colour texts, on the loaded comment only.
    db.note->SetCaption(Null());
    service.GenerateCommentDatapack(db.manager, *datapack, db.note->GetId(), true);
    // N prints a null as (NULL), so the blanks between the bars prove that the colours became
    // empty texts and not nulls.
    EXPECT_EQ("Unnamed Comment|||", N(db.note->GetCaption()) + "|" + N(db.note->GetVisTxtColor()) +
                                       "|" + N(db.note->GetVisBkColor()) + "|");
    EXPECT_EQ("", N(datapack->GetRow(0)->GetValue(WString(L"color-text"), false)));
    // Neither the null caption set above nor the defaults reached the table: it still has the
    // caption Note and NULL in both colours.
    EXPECT_EQ("Note|(NULL)|(NULL)\n",
              db.Rows("SELECT caption, ifnull(visTxtColor, '(NULL)'), ifnull(visBkColor, "
                      "'(NULL)') FROM Comment WHERE id = " + Id(db.note->GetId())));
    EXPECT_EQ("Can't find Comment with ID = 77",
              MessageOf([&] { service.GenerateCommentDatapack(db.manager, *datapack, 77, false); }));
}

TEST_F(CModelServiceTest, CommentCheckCommitAndUpdateTemplate)
{
    db.SetTemplate(L"comment", L"update", WString(L"<comment description=\"{comment} of {module}\"/>"));
    CCommentModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateCommentDatapack(db.manager, *datapack, db.note->GetId(), false);
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    // Validation judges the values in the row, so the edit needs no commit first to be refused.
    row.SetValue(WString(L"caption"), WString(L""), false);
    EXPECT_EQ("3 caption: Please enter comment caption",
              Findings(service.ValidateCommentDatapackRow(db.manager, row)));
    row.SetValue(WString(L"caption"), WString(L"Memo"), false);
    row.SetValue(WString(L"color-text"), WString(L"#000000"), false);
    row.SetValue(WString(L"color-background"), WString(L"#ffffcc"), false);
    EXPECT_EQ("valid", Findings(service.ValidateCommentDatapackRow(db.manager, row)));
    EXPECT_EQ(db.note->GetId(), service.CommitCommentDatapackRow(db.manager, row));
    // The description proves the order inside the commit: {comment} was replaced by Memo, the
    // caption just taken from the row, not by the earlier Note. No flush is made here, so the
    // commit itself has to write the values.
    EXPECT_EQ("Memo|Memo of Sales|#000000|#ffffcc|1\n",
              db.Rows("SELECT caption, description, visTxtColor, visBkColor, tmpDirtyFlag FROM "
                      "Comment WHERE id = " + Id(db.note->GetId())));

    // A row without an id is refused; commit does not take it as a request for a new comment.
    row.SetValue(WString(L"id"), Null(), false);
    EXPECT_EQ("Comment is NULL. Invalid Comment ID = [(NULL)]",
              MessageOf([&] { service.CommitCommentDatapackRow(db.manager, row); }));
    // The row is left as it was.
    EXPECT_EQ("(NULL)", N(row.GetValue(WString(L"id"), false)));
}

TEST_F(CModelServiceTest, CommentCreationUnderTheModuleOrTheRegion)
{
    db.SetTemplate(L"comment", L"create", WString(L"<comment caption=\"About {module}\"/>"));
    CCommentModelService service;
    CCommentModelService::TComment inModule =
        service.CreateNewCommentByTemplate(db.manager, db.stock->GetId(), kNoId);
    ASSERT_TRUE(inModule);
    EXPECT_EQ("About Stock|" + Id(db.stock->GetId()) + "|(NULL)\n",
              db.Rows("SELECT caption, module_id, ifnull(region_id, '(NULL)') FROM Comment "
                      "WHERE id = " + Id(inModule->GetId())));
    // With only a region given, the module is taken from that region: the inner region leads to
    // Sales, which fills both module_id and the {module} mark.
    CCommentModelService::TComment inRegion =
        service.CreateNewCommentByTemplate(db.manager, kNoId, db.inner->GetId());
    ASSERT_TRUE(inRegion);
    EXPECT_EQ("About Sales|" + Id(db.sales->GetId()) + "|" + Id(db.inner->GetId()) + "\n",
              db.Rows("SELECT caption, module_id, region_id FROM Comment WHERE id = " +
                      Id(inRegion->GetId())));
    EXPECT_EQ("Can't create comment without correct module/region object",
              MessageOf([&] { service.CreateNewCommentByTemplate(db.manager, 77, kNoId); }));
    // A valid module does not make up for an unknown region; the call fails instead of creating
    // the comment in the module alone.
    EXPECT_EQ("Can't find region with ID = 78", MessageOf([&] {
                  service.CreateNewCommentByTemplate(db.manager, db.sales->GetId(), 78);
              }));

    // A hostile module name stays the caption's text.
    db.stock->SetName(WString(L"x\"/><entity name=\"y"));
    CCommentModelService::TComment hostile =
        service.CreateNewCommentByTemplate(db.manager, db.stock->GetId(), kNoId);
    ASSERT_TRUE(hostile);
    EXPECT_EQ("About x\"/><entity name=\"y", N(hostile->GetCaption()));
}

TEST_F(CModelServiceTest, CommentRemovalQuestionIsTranslatedAndRemovalRecorded)
{
    // Only the title gets a catalogue entry, so the message below is expected in its English
    // wording with the comment's caption filled in.
    Catalogue()["Remove Comment"] = "Kommentar entfernen";
    CCommentModelService service;
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, db.frontNote->GetId());
    EXPECT_EQ("Kommentar entfernen", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove comment [Front note] from your model?",
              N(question->GetParam(WString(L"message"), true)));
    // Taken before the removal, because the DeletedObject record is looked up by this uid once the
    // comment is gone.
    const int uid = db.frontNote->GetUid();
    EXPECT_TRUE(service.RemoveComment(db.manager, db.frontNote->GetId()));
    EXPECT_EQ(1, db.Count("Comment"));
    // The loaded front object must lose its link as well, not just the table row.
    EXPECT_FALSE(db.front->HasAnyComments());
    EXPECT_EQ(1, db.Count("DeletedObject", "objectUid = " + Id(uid)));
    EXPECT_EQ("Can't find Comment with ID = 77",
              MessageOf([&] { service.RemoveComment(db.manager, 77); }));
}
