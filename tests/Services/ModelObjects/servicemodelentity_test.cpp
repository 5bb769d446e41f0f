/*
 * Runs the entity service against the fixture's database, from filling a datapack and checking
 * names to committing, creating from templates, removing with dependent rows and listing a
 * project's entities. A datapack row carries the edited values: generation fills it from an
 * entity, validation reads it, and commit copies it back, saves and then applies the update
 * template. Many tests change a loaded object or a row step by step, so later expectations depend
 * on the earlier steps. SQL queries show what was really saved, and Loads() records the template
 * XML that was loaded.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelentity.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CEntityModelService;

namespace
{

std::string Id(int id)
{
    return std::to_string(id);
}

} // namespace

TEST_F(CModelServiceTest, EntityDatapackColumnsAndRow)
{
    CEntityModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    EXPECT_TRUE(service.InitEntityDatapack(*datapack));
    // The second call and the blank row added next must leave no trace: the expected text has each
    // column once and a single row.
    EXPECT_TRUE(service.InitEntityDatapack(*datapack));
    datapack->AddRow();
    EXPECT_TRUE(service.GenerateEntityDatapack(db.manager, *datapack, db.customer->GetId(), false));
    // The customer has no region and no description, so both are missing from the row's line, and
    // location shows the name of its module.
    EXPECT_EQ("columns: id moduleId regionId name description location\n"
              "id=" + Id(db.customer->GetId()) + " moduleId=" + Id(db.sales->GetId()) +
                  " name=Customer location=Sales\n",
              DatapackText(*datapack));
    const Quenta::Services::CDatapackHeader& header = datapack->GetHeader();
    // Columns are addressed by position here, in the order of the header text above: 0 is id, 3 is
    // name and 5 is location. A new column in between would shift these checks.
    EXPECT_EQ(Quenta::Services::enmColumnTypeHidden, header.GetColumnDefinition(0).ColumnType);
    EXPECT_EQ(Quenta::Services::enmColumnTypeNormal, header.GetColumnDefinition(3).ColumnType);
    EXPECT_EQ(Quenta::Services::enmColumnTypeVisible, header.GetColumnDefinition(5).ColumnType);
    EXPECT_EQ(Quenta::Services::enmColumnDataTypeNumber, header.GetColumnDataType(WString(L"id")));

    // An unknown id leaves the datapack cleared.
    EXPECT_EQ("Can't find Entity with ID = 77",
              MessageOf([&] { service.GenerateEntityDatapack(db.manager, *datapack, 77, false); }));
    EXPECT_EQ(0u, datapack->GetRowsCount());
}

TEST_F(CModelServiceTest, EntityDefaultsFillTheLoadedObjectOnly)
{
    // Changed in memory only and never flushed, which is why the query at the end of this test
    // still finds Order.
    db.order->SetName(WString(L""));
    CEntityModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    // Without defaults the empty name passes into the row as it is, and the object is not touched.
    service.GenerateEntityDatapack(db.manager, *datapack, db.order->GetId(), false);
    EXPECT_EQ("", N(datapack->GetRow(0)->GetValue(WString(L"name"), false)));
    EXPECT_EQ("", N(db.order->GetName()));
    // The default name goes through the catalogue, so the translated text is what ends up in both
    // the row and the loaded entity.
    Catalogue()["Unnamed Entity"] = "Entity ohne Namen";
    service.GenerateEntityDatapack(db.manager, *datapack, db.order->GetId(), true);
    EXPECT_EQ("Entity ohne Namen", N(datapack->GetRow(0)->GetValue(WString(L"name"), false)));
    EXPECT_EQ("Entity ohne Namen", N(db.order->GetName()));
    EXPECT_EQ("Order\n", db.Rows("SELECT name FROM Entity WHERE id = " + Id(db.order->GetId())));
}

TEST_F(CModelServiceTest, EntityNameIsPresentAndUniqueInItsProject)
{
    CEntityModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateEntityDatapack(db.manager, *datapack, db.order->GetId(), false);
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    // Each call overwrites the name in the same shared row and validates it. Changes to id and
    // moduleId further down therefore apply to all the calls that follow them.
    auto check = [&](const wchar_t* name) {
        row.SetValue(WString(L"name"), WString(name), false);
        return Findings(service.ValidateEntityDatapackRow(db.manager, row));
    };
    // Its own name is no clash; another entity's of the project is, of another project not.
    EXPECT_EQ("valid", check(L"Order"));
    EXPECT_EQ("3 name: Model already contains Entity with name [Customer].", check(L"Customer"));
    EXPECT_EQ("valid", check(L"Misc"));
    EXPECT_EQ("3 name: Please enter Entity name", check(L""));
    // A second entity without a name: both findings, in this order.
    db.item->SetName(WString(L""));
    // The empty name is stored before the check, so that the order's own empty name has another
    // entity to clash with. A missing name does not end validation early; the uniqueness check
    // still runs and adds the second finding.
    db.Attach(db.item);
    db.manager.Flush();
    EXPECT_EQ("3 name: Please enter Entity name\n3 name: Model already contains Entity with name [].",
              check(L""));

    // A new row is checked against the project of its module; without one nothing clashes.
    row.SetValue(WString(L"id"), Null(), false);
    EXPECT_EQ("3 name: Model already contains Entity with name [Customer].", check(L"Customer"));
    // Project 1 has an entity named Order, but the row now points to a module of another project,
    // so the name is free there.
    row.SetValue(WString(L"moduleId"), WString(std::to_wstring(db.misc->GetId()).c_str()), false);
    EXPECT_EQ("valid", check(L"Order"));
    row.SetValue(WString(L"moduleId"), Null(), false);
    EXPECT_EQ("valid", check(L"Customer"));
}

TEST_F(CModelServiceTest, EntityCommitFlushesReappliesTheTemplateAndWritesTheIdBack)
{
    db.SetTemplate(L"entity", L"update", WString(L"<entity description=\"{entity} in {module} of {project}\"/>"));
    CEntityModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateEntityDatapack(db.manager, *datapack, db.order->GetId(), false);
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    row.SetValue(WString(L"name"), WString(L"Purchase"), false);
    row.SetValue(WString(L"id"), WString(L"0012abc"), false);
    // Replaces the id text set just before, so this is the value the commit reads. Leading digits
    // are enough: if the order had id 5, the row would hold 5x, the commit would still find entity
    // 5 and write a plain 5 back.
    row.SetValue(WString(L"id"), WString((std::to_wstring(db.order->GetId()) + L"x").c_str()), false);
    EXPECT_EQ(db.order->GetId(), service.CommitEntityDatapackRow(db.manager, row));
    EXPECT_EQ(Id(db.order->GetId()), N(row.GetValue(WString(L"id"), false)));
    // Both ways of reading the value, with the flag on and off, must give the corrected id.
    EXPECT_EQ(Id(db.order->GetId()), N(row.GetValue(WString(L"id"), true)));
    // Purchase in the description shows that the row's name was copied to the entity before
    // {entity} was replaced.
    EXPECT_EQ("Purchase|Purchase in Sales of Shop|1\n",
              db.Rows("SELECT name, description, tmpDirtyFlag FROM Entity WHERE id = " +
                      Id(db.order->GetId())));
    // The template was read over the committed entity itself.
    EXPECT_NE(std::string::npos, Loads().xml.back().find("uid=\"" + Id(db.order->GetUid()) + "\""));

    // A null, a text without leading digits and a number no entity has all end in the same
    // failure. The message quotes the row's text as given, with a null shown as (NULL).
    for (const WString& text : {Null(), WString(L"abc"), WString(L"77")}) {
        row.SetValue(WString(L"id"), text, false);
        EXPECT_EQ("Entity is NULL. Invalid Entity ID = [" + N(text) + "]",
                  MessageOf([&] { service.CommitEntityDatapackRow(db.manager, row); }));
    }
}

TEST_F(CModelServiceTest, EntityCommitReportsAnUpdateTemplateThatYieldsAnotherObject)
{
    db.SetTemplate(L"entity", L"update", WString(L"<entity/>"));
    // Makes the template load hand back the customer while the order is being committed. The
    // commit has to notice that the result is not the entity it started from.
    Loads().impostor = COrmObjectSingleContainer(db.customer);
    CEntityModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(false);
    service.GenerateEntityDatapack(db.manager, *datapack, db.order->GetId(), false);
    datapack->GetRow(0)->SetValue(WString(L"name"), WString(L"Purchase"), false);
    EXPECT_EQ("Invalid template function loader. Integrity error...",
              MessageOf([&] { service.CommitEntityDatapackRow(db.manager, *datapack->GetRow(0)); }));
    // The values were saved before the template ran.
    EXPECT_EQ("Purchase\n", db.Rows("SELECT name FROM Entity WHERE id = " + Id(db.order->GetId())));
}

TEST_F(CModelServiceTest, EntityCreationInAModuleOrRegion)
{
    // The template sets no name, so the new entity is expected to get the default one.
    db.SetTemplate(L"entity", L"create", WString(L"<entity description=\"made in {module} of {project}\"/>"));
    CEntityModelService service;
    CEntityModelService::TEntity inModule =
        service.CreateNewEntityByTemplate(db.manager, db.stock->GetId(), kNoId);
    ASSERT_TRUE(inModule);
    EXPECT_EQ("Unnamed Entity|made in Stock of Shop|" + Id(db.stock->GetId()) + "|(NULL)\n",
              db.Rows("SELECT name, description, module_id, ifnull(region_id, '(NULL)') FROM "
                      "Entity WHERE id = " + Id(inModule->GetId())));

    // Only the region given: the entity goes into the region's module and is linked to it.
    CEntityModelService::TEntity inRegion =
        service.CreateNewEntityByTemplate(db.manager, kNoId, db.inner->GetId());
    ASSERT_TRUE(inRegion);
    EXPECT_EQ(Id(db.sales->GetId()) + "|" + Id(db.inner->GetId()) + "\n",
              db.Rows("SELECT module_id, region_id FROM Entity WHERE id = " +
                      Id(inRegion->GetId())));
    // The link is checked from the region's side too, as a correct region_id alone would not show
    // that the loaded region knows its new entity.
    EXPECT_TRUE(db.inner->HasEntities(inRegion));

    // With both ids unknown, the general message about module and region is reported, not the one
    // naming region 78.
    EXPECT_EQ("Can't create entity without correct module/region object", MessageOf([&] {
                  service.CreateNewEntityByTemplate(db.manager, 77, 78);
              }));
    // Both counts are taken before the failing call. Their being unchanged afterwards proves that
    // the region is looked up before a template is loaded or an entity inserted.
    const int entities = db.Count("Entity");
    const std::size_t loads = Loads().xml.size();
    EXPECT_EQ("Can't find region with ID = 78", MessageOf([&] {
                  service.CreateNewEntityByTemplate(db.manager, db.sales->GetId(), 78);
              }));
    EXPECT_EQ(entities, db.Count("Entity"));
    EXPECT_EQ(loads, Loads().xml.size());
}

TEST_F(CModelServiceTest, EntityTemplateMarksCannotAddAttributes)
{
    db.SetTemplate(L"entity", L"create", WString(L"<entity description=\"{module}\"/>"));
    // Inserted raw, this name would end the description after Sales and add a name attribute with
    // the value Evil. The closing < and & would also make the XML malformed.
    const WString hostile(L"Sales\" name=\"Evil\" x=\"<&");
    db.sales->SetName(hostile);
    db.Attach(db.sales);
    db.manager.Flush();
    CEntityModelService service;
    CEntityModelService::TEntity entity;
    // MessageOf gives this text when nothing is thrown, so a parse error would show up here with
    // its message.
    ASSERT_EQ("no failure", MessageOf([&] {
        entity = service.CreateNewEntityByTemplate(db.manager, db.sales->GetId(), kNoId);
    }));
    ASSERT_TRUE(entity);
    EXPECT_EQ(N(hostile), N(entity->GetDescription()));
    // The default name proves that the name part of the module's text was not read as an
    // attribute.
    EXPECT_EQ("Unnamed Entity", N(entity->GetName()));
}

TEST_F(CModelServiceTest, EntityRemovalQuestionAndCascade)
{
    Catalogue()["Entity Remove"] = "translated title";
    // The message is looked up by its pattern, and the entity's name replaces %ts only afterwards;
    // looking up the finished sentence would find no entry. The title also has an entry but is
    // expected untranslated.
    Catalogue()["Do you want to remove entity [%ts] from your model?"] =
        "Entity [%ts] really remove?";
    CEntityModelService service;
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, db.customer->GetId());
    EXPECT_EQ("Entity Remove", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Entity [Customer] really remove?", N(question->GetParam(WString(L"message"), true)));
    EXPECT_EQ("Can't find Entity with ID = 77",
              MessageOf([&] { service.GetRemoveConfirmationParams(db.manager, 77); }));

    // Uid and id are copied first because the queries and the second removal need them after the
    // entity is gone.
    const int customerUid = db.customer->GetUid();
    const int customerId = db.customer->GetId();
    EXPECT_TRUE(service.RemoveEntity(db.manager, customerId));
    EXPECT_EQ(0, db.Count("Entity", "id = " + Id(customerId)));
    EXPECT_EQ(0, db.Count("Field", "entity_id = " + Id(customerId)));
    // Index is an SQL keyword and needs the brackets. This count and the next two have no filter,
    // so they rely on the fixture having such rows only where they depend on the customer.
    EXPECT_EQ(0, db.Count("[Index]"));
    EXPECT_EQ(0, db.Count("IndexField"));
    EXPECT_EQ(0, db.Count("Association"));
    EXPECT_EQ(0, db.Count("ManyToManyAssociationEntity", "destinationEntity_id = " + Id(customerId)));
    EXPECT_EQ(1, db.Count("DeletedObject", "objectUid = " + Id(customerUid) + " AND ownerProject_id = 1"));
    // Seven entities existed: six in project 1 and one in project 2. Removing the customer leaves
    // five and one, so no other entity was taken along.
    EXPECT_EQ(6, db.Count("Entity"));
    EXPECT_EQ("Can't find Entity with ID = " + Id(customerId),
              MessageOf([&] { service.RemoveEntity(db.manager, customerId); }));
}

TEST_F(CModelServiceTest, ProjectEntitiesByName)
{
    CEntityModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack =
        Quenta::Services::CContainerDatapack::Create(true);
    // The last argument asks for a blank row ahead of the entities, seen as the empty line after
    // the columns in the expected text.
    EXPECT_TRUE(service.InitProjectEntitiesDatapack(db.manager, *datapack, 1, true));
    std::string expected = "columns: id projectId name\n\n";
    // The list is in order of name, as the service must return it, and leaves out the Customer of
    // project 2.
    for (const auto& entity : {db.customer, db.customerItem, db.employee, db.item, db.order, db.person})
        expected += "id=" + Id(entity->GetId()) + " projectId=1 name=" + N(entity->GetName()) + "\n";
    EXPECT_EQ(expected, DatapackText(*datapack));
    // The same datapack is filled again; rows of the previous project must not remain.
    service.InitProjectEntitiesDatapack(db.manager, *datapack, 2, false);
    EXPECT_EQ("columns: id projectId name\nid=" + Id(db.otherCustomer->GetId()) +
                  " projectId=2 name=Customer\n",
              DatapackText(*datapack));
    // An unknown project is no error: the blank row is still added and nothing follows it.
    service.InitProjectEntitiesDatapack(db.manager, *datapack, 77, true);
    EXPECT_EQ("columns: id projectId name\n\n", DatapackText(*datapack));
}

TEST_F(CModelServiceTest, ManyToManyEntityFromItsOwnTemplate)
{
    // The extra key stores this template as a variant of its own for creating entities.
    db.SetTemplate(L"entity", L"create", L"many-to-many", WString(L"<entity name=\"Link\" description=\"join\"/>"));
    CEntityModelService service;
    // A name passed in wins over the template's Link, while the description still comes from the
    // template.
    CEntityModelService::TEntity byId =
        service.CreateNewManyToManyEntityByTemplate(db.manager, db.sales->GetId(), WString(L"CustomerOrder"));
    ASSERT_TRUE(byId);
    EXPECT_EQ("CustomerOrder|join", N(byId->GetName()) + "|" + N(byId->GetDescription()));
    // This overload takes the module object instead of its id. An empty name means none was given,
    // so the template's Link stays.
    CEntityModelService::TEntity byHolder =
        service.CreateNewManyToManyEntityByTemplate(db.manager, db.stock, WString(L""));
    ASSERT_TRUE(byHolder);
    EXPECT_EQ("Link", N(byHolder->GetName()));
    // Comparing the pointers shows that the entity hangs on the very module object passed in, not
    // on a second copy of it.
    EXPECT_EQ(db.stock.Get(), byHolder->GetModule(false).Get());
}
