#include "modelservicefixture.h"

#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/projectmodelservice.h>
#include <Services/ModelObjects/provisionalobjects.h>
#include <Services/ModelObjects/servicemodelcomment.h>
#include <Services/ModelObjects/servicemodelentity.h>
#include <Services/ModelObjects/servicemodelmodule.h>
#include <Services/ModelObjects/servicemodelregion.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

#include <memory>

using namespace ModelServiceTest;

namespace
{

boost::shared_ptr<Quenta::Services::CContainerDatapack> CoreDatapack()
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    for (const wchar_t* name : {L"caption", L"name", L"type", L"value", L"helpText"})
        datapack->DefineColumn(WString(name), Quenta::Services::enmColumnDataTypeString,
                               Quenta::Services::enmColumnTypeNormal, true, true);
    return datapack;
}

// A change request: the edited attribute in the root row.
boost::shared_ptr<Quenta::Services::CContainerDatapack> ChangeRequest(const wchar_t* name,
                                                                      const WString& value)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = CoreDatapack();
    datapack->GetRootRow()->SetValue(WString(L"name"), WString(name), false);
    datapack->GetRootRow()->SetValue(WString(L"value"), value, false);
    return datapack;
}

std::string CoreRows(Quenta::Services::CDatapack& datapack)
{
    std::string text;
    for (unsigned long i = 0; i < datapack.GetRowsCount(); ++i) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.GetRow(i);
        for (const wchar_t* name : {L"caption", L"name", L"type", L"value", L"helpText"})
            text += N(row->GetValue(WString(name), false)) + (name[0] == L'h' ? "\n" : "|");
    }
    return text;
}

struct stCoreCase {
    const char* service;
    std::function<std::unique_ptr<Services::ICoreAttributesService>()> make;
    std::function<std::int32_t(stModelServiceDb&)> id;
    // The rows that generation appends, one line a row.
    const char* rows;
    // The attribute that the case edits, the finding for an empty value, the stored result.
    const wchar_t* attribute;
    const char* emptyFinding;
    std::function<std::string(stModelServiceDb&)> stored;
};

std::vector<stCoreCase> CoreCases()
{
    return {
        {"entity", [] { return std::make_unique<Services::CEntityModelService>(); },
         [](stModelServiceDb& db) { return db.customer->GetId(); },
         "name|name|string|Customer|Entity name.\n"
         "description|description|string|(NULL)|Entity description. It is not exported to the "
         "schema definition files.\n",
         L"name", "3 name: Please enter Entity name",
         [](stModelServiceDb& db) { return db.Rows("SELECT name FROM Entity WHERE id = " +
                                                   std::to_string(db.customer->GetId())); }},
        {"comment", [] { return std::make_unique<Services::CCommentModelService>(); },
         [](stModelServiceDb& db) { return db.note->GetId(); },
         "caption|caption|string|Note|Comment name.\n"
         "description|description|string|(NULL)|Comment description. It is not exported to "
         "the schema definition files.\n",
         L"caption", "3 caption: Please enter comment caption",
         [](stModelServiceDb& db) { return db.Rows("SELECT caption FROM Comment WHERE id = " +
                                                   std::to_string(db.note->GetId())); }},
        {"region", [] { return std::make_unique<Services::CRegionModelService>(); },
         [](stModelServiceDb& db) { return db.front->GetId(); },
         "caption|caption|string|Front|Region name.\n"
         "description|description|string|(NULL)|Region description. It is not exported to "
         "the schema definition files.\n",
         L"caption", "3 name: Please enter region caption",
         [](stModelServiceDb& db) { return db.Rows("SELECT caption FROM Region WHERE id = " +
                                                   std::to_string(db.front->GetId())); }},
        {"module", [] { return std::make_unique<Services::CModuleModelService>(); },
         [](stModelServiceDb& db) { return db.sales->GetId(); },
         "name|name|string|Sales|Module name.\n"
         "description|description|string|(NULL)|Module description. It is not exported to "
         "schema definition files.\n",
         L"name", "3 name: Please enter module name",
         [](stModelServiceDb& db) { return db.Rows("SELECT name FROM Module WHERE id = " +
                                                   std::to_string(db.sales->GetId())); }},
        {"project", [] { return std::make_unique<Services::CProjectModelService>(); },
         [](stModelServiceDb& db) { return db.shop->GetId(); },
         "name|name|string|Shop|Project name.\n"
         "description|description|string|(NULL)|Project description. Is not exported to the "
         "schema definition files.\n",
         L"name", "3 name: Please enter project name",
         [](stModelServiceDb& db) { return db.Rows("SELECT name FROM Project WHERE id = 1"); }},
    };
}

} // namespace

TEST_F(CModelServiceTest, CoreAttributesContractOfEveryService)
{
    for (const stCoreCase& c : CoreCases()) {
        SCOPED_TRACE(c.service);
        std::unique_ptr<Services::ICoreAttributesService> service = c.make();
        const std::int32_t id = c.id(db);

        // Generation appends to what the caller's datapack holds.
        boost::shared_ptr<Quenta::Services::CContainerDatapack> core = CoreDatapack();
        service->GenerateCoreAttributesDatapack(db.manager, *core, id);
        EXPECT_EQ(c.rows, CoreRows(*core));
        service->GenerateCoreAttributesDatapack(db.manager, *core, id);
        EXPECT_EQ(std::string(c.rows) + c.rows, CoreRows(*core));

        // The edited value stands in the root row; the check sees it in place.
        EXPECT_EQ(c.emptyFinding,
                  Findings(service->ValidateCoreAttributesDatapack(
                      db.manager, *ChangeRequest(c.attribute, WString(L"")), id)));
        EXPECT_EQ("valid", Findings(service->ValidateCoreAttributesDatapack(
                               db.manager, *ChangeRequest(c.attribute, WString(L"Renamed")), id)));
        EXPECT_TRUE(service->CommitCoreAttributesDatapack(
            db.manager, *ChangeRequest(c.attribute, WString(L"Renamed")), id));
        EXPECT_EQ("Renamed\n", c.stored(db));

        // A name that is no core attribute is refused, never written.
        EXPECT_EQ("3 caption-x: Unknown attribute [caption-x].",
                  Findings(service->ValidateCoreAttributesDatapack(
                      db.manager, *ChangeRequest(L"caption-x", WString(L"x")), id)));
        EXPECT_EQ("Unknown core attribute [caption-x]", MessageOf([&] {
                      service->CommitCoreAttributesDatapack(
                          db.manager, *ChangeRequest(L"caption-x", WString(L"x")), id);
                  }));
        EXPECT_EQ("Renamed\n", c.stored(db));
    }
}

TEST_F(CModelServiceTest, CoreAttributesOfAnUnknownObjectFailLikeTheGenerator)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> core = CoreDatapack();
    Services::CEntityModelService entities;
    EXPECT_EQ("Can't find Entity with ID = 77",
              MessageOf([&] { entities.GenerateCoreAttributesDatapack(db.manager, *core, 77); }));
    EXPECT_EQ(0u, core->GetRowsCount());
    Services::CRegionModelService regions;
    EXPECT_EQ("Can't find Region with ID = 77", MessageOf([&] {
                  regions.CommitCoreAttributesDatapack(
                      db.manager, *ChangeRequest(L"caption", WString(L"x")), 77);
              }));
}

TEST(ModelServiceTools, CoreRowsNormaliseBooleansAndShowTheNameForANullCaption)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        Quenta::Services::CContainerDatapack::Create(false);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = service->AddRow();
    row->SetValue(WString(L"one"), WString(L"1"));
    row->SetValue(WString(L"empty"), WString(L""));
    row->SetValue(WString(L"yes"), WString(L"Yes"));
    boost::shared_ptr<Quenta::Services::CContainerDatapack> core = CoreDatapack();
    Services::CRegionModelService anyService;
    for (const wchar_t* name : {L"one", L"empty", L"yes"})
        anyService.CreateCoreAttributesRowFromServiceDatapackData(
            *service, *core, WString(name), WString(L"bool-nn"), Null(), WString(L"h"));
    anyService.CreateCoreAttributesRowFromServiceDatapackData(*service, *core, WString(L"one"),
                                                              WString(L"string"),
                                                              WString(L"One"), WString(L"h"));
    EXPECT_EQ("one|one|bool-nn|true|h\nempty|empty|bool-nn|false|h\nyes|yes|bool-nn|true|h\n"
              "One|one|string|1|h\n",
              CoreRows(*core));
}

TEST(ModelServiceTools, CellEncodingOfIdsAndFlags)
{
    using Services::ModelServiceTools::IdText;
    using Services::ModelServiceTools::ReadId;
    using Services::ModelServiceTools::ReadBool;
    using Services::ModelServiceTools::FormatText;
    EXPECT_EQ("(NULL)", N(IdText(kNoId)));
    EXPECT_EQ("12", N(IdText(12)));
    struct {
        WString text;
        std::int32_t id;
    } ids[] = {{Null(), kNoId}, {WString(L""), 0}, {WString(L"abc"), 0}, {WString(L"12ab"), 12},
               {WString(L" -3"), -3}, {WString(L"99999999999"), INT32_MAX}};
    for (const auto& c : ids)
        EXPECT_EQ(c.id, ReadId(c.text)) << N(c.text);
    struct {
        const wchar_t* text;
        bool value;
    } flags[] = {{L"TRUE", true}, {L"Yes", true}, {L"1", true},   {L" 2", true}, {L"0", false},
                 {L"-1", false},  {L"no", false}, {L"FALSE", false}, {L"abc", false},
                 {L"", false}};
    for (const auto& c : flags)
        EXPECT_EQ(c.value, ReadBool(WString(c.text))) << N(WString(c.text));
    EXPECT_FALSE(ReadBool(Null()));
    // A translated format is filled only where it asks, whatever else it holds.
    EXPECT_EQ("a [x] b %d %s [%ts]",
              N(FormatText(WString(L"a [%ts] b %d %s [%ts]"), {WString(L"x")})));
    EXPECT_EQ("[50%] [y]", N(FormatText(WString(L"[%ts] [%ts]"), {WString(L"50%"), WString(L"y")})));
    EXPECT_EQ("", N(Services::GetDefaultBackgroundColor()));
}

TEST_F(CModelServiceTest, ProvisionalObjectsAreKnownPerEntityManagerAndUuid)
{
    Services::CProvisionalObjects& provisional = Services::CProvisionalObjects::Instance();
    const WString uuid = db.association->GetUuid();
    EXPECT_FALSE(provisional.IsRegistered(db.manager, "Association", uuid));
    provisional.Register(db.manager, "Association", uuid);
    EXPECT_TRUE(provisional.IsRegistered(db.manager, "Association", uuid));
    // Another kind, another object or another entity manager is not the proposal.
    EXPECT_FALSE(provisional.IsRegistered(db.manager, "InheritanceChild", uuid));
    EXPECT_FALSE(provisional.IsRegistered(db.manager, "Association", db.inheritanceChild->GetUuid()));
    stModelServiceDb second;
    EXPECT_FALSE(provisional.IsRegistered(second.manager, "Association", uuid));
    // Objects without a uuid are never provisional.
    provisional.Register(db.manager, "Association", WString(L""));
    EXPECT_FALSE(provisional.IsRegistered(db.manager, "Association", WString(L"")));
    provisional.Unregister(db.manager, "Association", uuid);
    EXPECT_FALSE(provisional.IsRegistered(db.manager, "Association", uuid));
}

TEST_F(CModelServiceTest, TheFixtureModelIsBuiltThroughTheEntityManager)
{
    EXPECT_EQ(3, db.Count("Module"));
    EXPECT_EQ(2, db.Count("Region"));
    EXPECT_EQ("Inner|Front\n", db.Rows("SELECT r.caption, o.caption FROM Region r JOIN Region o "
                                        "ON r.region_id = o.id"));
    EXPECT_EQ(7, db.Count("Entity"));
    EXPECT_EQ(7, db.Count("Field", "primaryKey = 1"));
    EXPECT_EQ(1, db.Count("Association"));
    EXPECT_EQ(1, db.Count("AssociationField"));
    EXPECT_EQ(1, db.Count("IndexField"));
    EXPECT_EQ(1, db.Count("InheritanceChild"));
    EXPECT_EQ(2, db.Count("ManyToManyAssociationEntity"));
    EXPECT_EQ(2, db.Count("Comment"));
    // The hooks ran: owner projects, uids and dirty flags.
    EXPECT_EQ(1, db.Count("Entity", "ownerProject_id = 2"));
    EXPECT_EQ(0, db.Count("Entity", "uid IS NULL OR uuid IS NULL OR tmpDirtyFlag != 1"));
    EXPECT_EQ(0, db.Count("Template"));
}
