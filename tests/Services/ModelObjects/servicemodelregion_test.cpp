/*
 * Exercises CRegionModelService against the fixture's sample database, in which region Inner lies
 * inside region Front of module Sales. Tests generate a one-row datapack, edit its cells and pass
 * the row to validation or commit, or call creation, template update and removal directly, then
 * compare findings, messages and stored rows as text. Templates are set on the fixture before the
 * call that uses them, and Loads() records the XML handed to the template loader, which shows
 * whether a template was loaded. Ids that cannot be resolved lead to exceptions, not findings.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelregion.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CRegionModelService;

namespace
{

std::string Id(int id)
{
    return std::to_string(id);
}

} // namespace

TEST_F(CModelServiceTest, RegionDatapackOfSixColumnsAndOneRow)
{
    CRegionModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    EXPECT_TRUE(service.InitializeRegionDatapack(*datapack));
    // Initializing again must not double the columns, and the second generation below replaces the
    // row for Front with the one for Inner.
    EXPECT_TRUE(service.InitializeRegionDatapack(*datapack));
    service.GenerateRegionDatapack(db.manager, *datapack, db.front->GetId(), false);
    service.GenerateRegionDatapack(db.manager, *datapack, db.inner->GetId(), false);
    // No owner region id, also for a child region.
    EXPECT_EQ("columns: id moduleId ownerRegionId caption description color-background\n"
              "id=" + Id(db.inner->GetId()) + " moduleId=" + Id(db.sales->GetId()) +
                  " caption=Inner\n",
              DatapackText(*datapack));

    // Defaults on the region object, not stored.
    db.front->SetCaption(Null());
    // With the last argument false a null caption stays a cell without a value. With true, as in
    // the next call, it becomes "Unnamed Region" and the colour becomes empty text.
    service.GenerateRegionDatapack(db.manager, *datapack, db.front->GetId(), false);
    EXPECT_FALSE(datapack->GetRow(0)->HasValue(WString(L"caption")));
    service.GenerateRegionDatapack(db.manager, *datapack, db.front->GetId(), true);
    EXPECT_EQ("Unnamed Region", N(datapack->GetRow(0)->GetValue(WString(L"caption"), false)));
    EXPECT_EQ("", N(datapack->GetRow(0)->GetValue(WString(L"color-background"), false)));
    EXPECT_EQ("Unnamed Region", N(db.front->GetCaption()));
    // The query still finds the old caption: the default changed the object in memory, but
    // generation did not write it to the table.
    EXPECT_EQ("Front\n", db.Rows("SELECT caption FROM Region WHERE id = " + Id(db.front->GetId())));

    EXPECT_EQ("Can't find Region with ID = 77",
              MessageOf([&] { service.GenerateRegionDatapack(db.manager, *datapack, 77, false); }));
    // The earlier row is removed before the lookup fails, so the exception leaves an empty
    // datapack behind.
    EXPECT_EQ(0u, datapack->GetRowsCount());
}

TEST_F(CModelServiceTest, RegionCheckAndCommit)
{
    db.SetTemplate(L"region", L"update", WString(L"<region description=\"{region} in {module}\"/>"));
    CRegionModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateRegionDatapack(db.manager, *datapack, db.inner->GetId(), false);
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    // Empty text and null are both refused as a missing caption.
    for (const WString& caption : {WString(L""), Null()}) {
        row.SetValue(WString(L"caption"), caption, false);
        EXPECT_EQ("3 name: Please enter region caption",
                  Findings(service.ValidateRegionDatapackRow(db.manager, row)));
    }
    // A single blank is accepted, since the caption is not trimmed before the check.
    row.SetValue(WString(L"caption"), WString(L" "), false);
    EXPECT_EQ("valid", Findings(service.ValidateRegionDatapackRow(db.manager, row)));

    // The commit writes caption, description and colour, never the placement.
    row.SetValue(WString(L"caption"), WString(L"Back"), false);
    row.SetValue(WString(L"color-background"), WString(L"#eeeeee"), false);
    // These two cells ask for a move to module Stock without a parent region. The commit ignores
    // them, and the query below still finds Sales and Front.
    row.SetValue(WString(L"moduleId"), WString(std::to_wstring(db.stock->GetId()).c_str()), false);
    row.SetValue(WString(L"ownerRegionId"), Null(), false);
    // The id is read from its leading digits, so the number followed by "abc" still finds Inner.
    row.SetValue(WString(L"id"), WString((std::to_wstring(db.inner->GetId()) + L"abc").c_str()), false);
    EXPECT_EQ(db.inner->GetId(), service.CommitRegionDatapackRow(db.manager, row));
    EXPECT_EQ("Back|Back in Sales|#eeeeee|" + Id(db.sales->GetId()) + "|" + Id(db.front->GetId()) +
                  "\n",
              db.Rows("SELECT caption, description, visBkColor, module_id, region_id FROM Region "
                      "WHERE id = " + Id(db.inner->GetId())));
    // Null and "x1" yield no usable number, and 77 is a number without a region. The message
    // quotes the cell's text as it was given.
    for (const WString& text : {Null(), WString(L"x1"), WString(L"77")}) {
        row.SetValue(WString(L"id"), text, false);
        EXPECT_EQ("Region is NULL. Invalid Region ID = [" + N(text) + "]",
                  MessageOf([&] { service.CommitRegionDatapackRow(db.manager, row); }));
    }
}

TEST_F(CModelServiceTest, RegionCreationUnderAModuleOrAParentRegion)
{
    db.SetTemplate(L"region", L"create", WString(L"<region caption=\"Area of {module}\"/>"));
    CRegionModelService service;
    // With kNoId as the parent the region lies directly in the module, and its region_id is stored
    // as null.
    CRegionModelService::TRegion inModule =
        service.CreateNewRegionByTemplate(db.manager, db.stock->GetId(), kNoId);
    ASSERT_TRUE(inModule);
    EXPECT_EQ("Area of Stock|" + Id(db.stock->GetId()) + "|(NULL)\n",
              db.Rows("SELECT caption, module_id, ifnull(region_id, '(NULL)') FROM Region WHERE "
                      "id = " + Id(inModule->GetId())));
    // An unknown module id: the parent region gives the module.
    CRegionModelService::TRegion inRegion =
        service.CreateNewRegionByTemplate(db.manager, 77, db.front->GetId());
    ASSERT_TRUE(inRegion);
    EXPECT_EQ("Area of Sales|" + Id(db.sales->GetId()) + "|" + Id(db.front->GetId()) + "\n",
              db.Rows("SELECT caption, module_id, region_id FROM Region WHERE id = " +
                      Id(inRegion->GetId())));
    EXPECT_EQ("Can't create region without correct module/region object",
              MessageOf([&] { service.CreateNewRegionByTemplate(db.manager, 77, kNoId); }));
    // Remembers how many templates were loaded so far. A valid module does not make up for the
    // unknown parent 78, and the unchanged count afterwards shows that the parent is checked
    // before a template is loaded.
    const std::size_t loads = Loads().xml.size();
    EXPECT_EQ("Can't find region with ID = 78", MessageOf([&] {
                  service.CreateNewRegionByTemplate(db.manager, db.sales->GetId(), 78);
              }));
    EXPECT_EQ(loads, Loads().xml.size());

    // Without a template a bare region is made.
    db.SetTemplate(L"region", L"create", Null());
    CRegionModelService::TRegion bare =
        service.CreateNewRegionByTemplate(db.manager, db.stock->GetId(), kNoId);
    ASSERT_TRUE(bare);
    EXPECT_EQ("<region/>", Loads().xml.back());
}

TEST_F(CModelServiceTest, RegionUpdateTemplateMustYieldTheRegion)
{
    CRegionModelService service;
    // No update template: accepted, nothing loaded.
    service.UpdateRegionByTemplate(db.manager, db.front);
    EXPECT_TRUE(Loads().xml.empty());
    db.SetTemplate(L"region", L"update", WString(L"<region/>"));
    // The loader now returns Inner while Front is being updated, and the service must reject an
    // object other than the one it was asked to update.
    Loads().impostor = COrmObjectSingleContainer(db.inner);
    EXPECT_EQ("Invalid template function loader. Integrity error...",
              MessageOf([&] { service.UpdateRegionByTemplate(db.manager, db.front); }));
}

TEST_F(CModelServiceTest, RegionRemovalTakesWhatItContainsInOneFlush)
{
    CRegionModelService service;
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, db.front->GetId());
    EXPECT_EQ("Region Remove", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove region [Front] from your model?",
              N(question->GetParam(WString(L"message"), true)));

    // Collected before the removal, while the objects still exist. The list covers Front, its
    // child region, two entities and a note, and each must later have exactly one DeletedObject
    // record.
    const std::vector<int> uids = {db.front->GetUid(), db.inner->GetUid(), db.customer->GetUid(),
                                   db.item->GetUid(), db.frontNote->GetUid()};
    EXPECT_TRUE(service.RemoveRegion(db.manager, db.front->GetId()));
    EXPECT_EQ(0, db.Count("Region"));
    // Order and CustomerItem survive here, although removing the whole module Sales takes them
    // too: they belong to the module but not to this region.
    EXPECT_EQ("CustomerItem,Employee,Order,Person\n",
              db.Rows("SELECT group_concat(name) FROM (SELECT name FROM Entity WHERE "
                      "ownerProject_id = 1 ORDER BY name)"));
    // The note in Front goes with the region, and the one other comment remains.
    EXPECT_EQ("Note\n", db.Rows("SELECT caption FROM Comment"));
    for (int uid : uids)
        EXPECT_EQ(1, db.Count("DeletedObject", "ownerProject_id = 1 AND objectUid = " + Id(uid)))
            << uid;
    // The module stays.
    EXPECT_EQ(1, db.Count("Module", "name = 'Sales'"));
    EXPECT_EQ("Can't find Region with ID = 77",
              MessageOf([&] { service.RemoveRegion(db.manager, 77); }));
}
