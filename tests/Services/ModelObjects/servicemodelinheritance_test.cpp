/*
 * Tests CInheritanceModelService, which links base entities to derived ones. An inheritance is
 * stored in two parts: a parent record for the base entity, with the discriminator field and the
 * base value, and a child record for each entity derived from it. The tests change these through
 * datapack rows, templates or direct calls and read the outcome back with Stored and Parents. The
 * service adds a parent when a first child needs it and removes it with the last child, so many
 * expectations depend on the steps before them. Objects changed directly are flushed before the
 * service or a query has to see them.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelinheritance.h>

#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CInheritanceModelService;

namespace
{

typedef boost::shared_ptr<Quenta::Services::CContainerDatapack> TDatapack;

std::string Id(int id)
{
    return std::to_string(id);
}

TDatapack Strict()
{
    return Quenta::Services::CContainerDatapack::Create(true);
}

// Reads one cell as text, with "(NULL)" for an empty one. The pointer from GetRow is used without
// a check, so the row has to exist.
std::string Cell(Quenta::Services::CDatapack& datapack, unsigned long row, const wchar_t* name)
{
    return N(datapack.GetRow(row)->GetValue(WString(name), false));
}

// The inheritance tests read templates with the product's project loader, which knows the
// inheritance elements.
class CInheritanceServiceTest : public CModelServiceTest
{
protected:
    // GoogleTest builds a new fixture object for each test, so the registration runs before each
    // test body, and after the constructor of the base fixture.
    CInheritanceServiceTest() { XmlSerialization::CProjectLoader::RegisterElementObjectLoader(); }

    // "base>derived:discriminator value" of every stored inheritance child.
    std::string Stored()
    {
        // These are inner joins, so a child whose parent or entity is missing would drop out of
        // the text. ifnull turns a missing discriminator value into an empty one, as in
        // "Order>Item:" with nothing after the colon.
        return db.Rows("SELECT b.name || '>' || d.name || ':' || ifnull(c.discriminatorValue, '') "
                       "FROM InheritanceChild c JOIN InheritanceParent p ON p.id = "
                       "c.inheritanceParent_id JOIN Entity b ON b.id = p.baseEntity_id JOIN "
                       "Entity d ON d.id = c.childEntity_id ORDER BY c.id");
    }
    // Gives the base entity's name for each stored parent, by id. Unlike Stored, it also shows a
    // parent without children, which is how the tests see whether a parent outlives its last
    // child.
    std::string Parents()
    {
        return db.Rows("SELECT b.name FROM InheritanceParent p JOIN Entity b ON b.id = "
                       "p.baseEntity_id ORDER BY p.id");
    }

    // Built anew with the fixture, so the service object carries no state of its own from one test
    // to the next.
    CInheritanceModelService service;
};

} // namespace

TEST_F(CInheritanceServiceTest, DatapackChoicesAndEntityList)
{
    TDatapack datapack = Strict();
    const int child = db.inheritanceChild->GetId();
    // The second pass shows that the row is replaced and not added a second time.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_TRUE(service.GenerateInheritanceDatapack(db.manager, *datapack, child));
    EXPECT_EQ("columns: inheritanceParentId inheritanceChildId inheritanceAlreadyExists caption "
              "description projectId visSplitted discriminatorField discriminatorValue "
              "discriminatorValueBase entityBaseName entityBaseId entityDerivedName "
              "entityDerivedId inheritanceTypeCaption inheritanceTypeName inheritanceTypeId\n"
              "inheritanceParentId=" +
                  Id(db.inheritanceParent->GetId()) + " inheritanceChildId=" + Id(child) +
                  " projectId=1 discriminatorValue=employee entityBaseName=Person entityBaseId=" +
                  Id(db.person->GetId()) +
                  " entityDerivedName=Employee entityDerivedId=" + Id(db.employee->GetId()) + "\n",
              DatapackText(*datapack));
    // An unknown child is no error for this method: it returns true and leaves the datapack
    // without rows.
    ASSERT_TRUE(service.GenerateInheritanceDatapack(db.manager, *datapack, 4711));
    EXPECT_EQ(0u, datapack->GetRowsCount());

    // Base entities: every entity of the project by name, the settings of a base entity.
    TDatapack bases = Strict();
    ASSERT_TRUE(service.InitBaseEntitiesDatapack(db.manager, *bases, 1, true));
    // The seven rows are one empty choice at the top and the six entities of project 1, which is
    // why the loop below starts at 1.
    ASSERT_EQ(7u, bases->GetRowsCount());
    EXPECT_EQ("(NULL)", Cell(*bases, 0, L"name"));
    std::string names;
    for (unsigned long r = 1; r < bases->GetRowsCount(); ++r)
        names += Cell(*bases, r, L"name") + ":" + Cell(*bases, r, L"inheritanceParentId") + " ";
    EXPECT_EQ("Customer:(NULL) CustomerItem:(NULL) Employee:(NULL) Item:(NULL) Order:(NULL) "
              "Person:" +
                  Id(db.inheritanceParent->GetId()) + " ",
              names);
    // Project 2 has a Customer of its own. Only that one is listed, and with false as the last
    // argument there is no empty row above it.
    TDatapack entities = Strict();
    ASSERT_TRUE(service.InitProjectEntitiesDatapack(db.manager, *entities, 2, false));
    EXPECT_EQ("columns: id name\nid=" + Id(db.otherCustomer->GetId()) + " name=Customer\n",
              DatapackText(*entities));

    // "Extended by" rows first, then "Inherits from"; a second child adds a row.
    TSingle<OrmModel::CInheritanceChild> manager;
    // After this setup Employee stands in the middle: it is derived from Person and, through a
    // parent record of its own, the base of Order. Person gets Customer as its second child.
    manager.CreateIfEmpty();
    manager->SetInheritanceParent(db.inheritanceParent);
    manager->SetChildEntity(db.customer);
    manager->SetCaption(W("managed"));
    db.Attach(manager);
    TSingle<OrmModel::CInheritanceParent> asBase;
    asBase.CreateIfEmpty();
    asBase->SetBaseEntity(db.employee);
    db.Attach(asBase);
    TSingle<OrmModel::CInheritanceChild> below;
    below.CreateIfEmpty();
    below->SetInheritanceParent(asBase);
    below->SetChildEntity(db.order);
    db.Attach(below);
    db.manager.Flush();
    TDatapack list = Strict();
    ASSERT_TRUE(
        service.GenerateEntityInheritancesDatapack(db.manager, *list, db.employee->GetId()));
    ASSERT_EQ(2u, list->GetRowsCount());
    EXPECT_EQ("Extended by Order", Cell(*list, 0, L"inheritance"));
    EXPECT_EQ("Inherits from Person", Cell(*list, 1, L"inheritance"));
    EXPECT_EQ("employee", Cell(*list, 1, L"discriminatorValue"));
    ASSERT_TRUE(service.GenerateEntityInheritancesDatapack(db.manager, *list, db.person->GetId()));
    ASSERT_EQ(2u, list->GetRowsCount());
    EXPECT_EQ("Extended by Employee", Cell(*list, 0, L"inheritance"));
    EXPECT_EQ("Extended by Customer", Cell(*list, 1, L"inheritance"));
    EXPECT_EQ("managed", Cell(*list, 1, L"caption"));
    // Item takes part in no inheritance. The rows of the previous call are gone, but the columns
    // stay defined.
    ASSERT_TRUE(service.GenerateEntityInheritancesDatapack(db.manager, *list, db.item->GetId()));
    EXPECT_EQ(0u, list->GetRowsCount());
    EXPECT_EQ("columns: id inheritance type baseEntity childEntity discriminatorField "
              "discriminatorValueBase discriminatorValue caption description\n",
              DatapackText(*list));
}

TEST_F(CInheritanceServiceTest, RowCheckAndCommit)
{
    const std::string person = Id(db.person->GetId());
    // Each case fills only the two entity cells of a new row. Two empty cells count as the same
    // entity, so that case yields three findings; with one empty cell, only the missing side is
    // reported.
    const struct {
        const char* base;
        const char* derived;
        std::string findings;
    } cases[] = {
        {"5", "6", "valid"},
        {"5", "5", "3 entityDerivedId: Cannot create self-refering inheritance."},
        {"(NULL)", "(NULL)",
         "3 entityBaseId: Please enter base entity\n3 entityDerivedId: Please enter derived "
         "entity\n3 entityDerivedId: Cannot create self-refering inheritance."},
        {"(NULL)", "6", "3 entityBaseId: Please enter base entity"},
    };
    for (const auto& c : cases) {
        TDatapack datapack = Strict();
        service.InitInheritanceDatapack(*datapack);
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack->AddRow();
        row->SetValue(WString(L"entityBaseId"), W(c.base));
        row->SetValue(WString(L"entityDerivedId"), W(c.derived));
        EXPECT_EQ(c.findings, Findings(service.ValidateInheritanceDatapackRow(db.manager, *row)));
    }

    // A new row: the parent of Order and the child of Item, with a new discriminator field.
    db.SetTemplate(L"field", L"create", L"discriminator-field",
                   W("<field name='ignored' type='string'/>"));
    TDatapack datapack = Strict();
    service.InitInheritanceDatapack(*datapack);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack->AddRow();
    // Empty ids tell the commit that neither the parent nor the child is stored yet, so it creates
    // both.
    for (const wchar_t* column :
         {L"inheritanceParentId", L"inheritanceChildId", L"inheritanceTypeId"})
        row->SetValue(WString(column), Null());
    row->SetValue(WString(L"entityBaseId"), W(Id(db.order->GetId())));
    row->SetValue(WString(L"entityDerivedId"), W(Id(db.item->GetId())));
    row->SetValue(WString(L"discriminatorField"), Null());
    row->SetValue(WString(L"discriminatorField"), W("kind"), false);
    row->SetValue(WString(L"discriminatorValue"), W("item"));
    row->SetValue(WString(L"discriminatorValueBase"), W("order"));
    row->SetValue(WString(L"caption"), W("items"));
    row->SetValue(WString(L"visSplitted"), W("yes"));
    // The commit returns the id of the child, and the queries below start from it. The new field
    // is called "kind" because the name in the row wins over the template's "ignored"; its type is
    // the string named in the template.
    const int id = service.CommitInheritanceDatapackRow(db.manager, *row);
    EXPECT_EQ("Person>Employee:employee\nOrder>Item:item\n", Stored());
    EXPECT_EQ("kind|string|order\n",
              db.Rows("SELECT f.name, f.type, p.discriminatorValueBase FROM InheritanceParent p "
                      "JOIN Field f ON f.id = p.discriminatorField_id JOIN InheritanceChild c ON "
                      "c.inheritanceParent_id = p.id WHERE c.id = " +
                      Id(id)));
    EXPECT_EQ("items|1\n",
              db.Rows("SELECT caption, visSplitted FROM InheritanceChild WHERE id = " + Id(id)));

    // An existing field of the name is linked; an untouched or cleared name creates nothing.
    TDatapack edited = Strict();
    service.GenerateInheritanceDatapack(db.manager, *edited, db.inheritanceChild->GetId());
    // The count is taken as a baseline. It must not grow when the row is committed untouched, nor
    // when the name of an existing field is entered.
    const int fields = db.Count("Field");
    EXPECT_EQ(db.inheritanceChild->GetId(),
              service.CommitInheritanceDatapackRow(db.manager, *edited->GetRow(0)));
    EXPECT_EQ(fields, db.Count("Field"));
    // "id" is the name of Person's key. The name is looked up in the base entity, so the parent is
    // linked to that field and no new one is created.
    edited->GetRow(0)->SetValue(WString(L"discriminatorField"), W("id"), false);
    service.CommitInheritanceDatapackRow(db.manager, *edited->GetRow(0));
    EXPECT_EQ(fields, db.Count("Field"));
    EXPECT_EQ(Id(db.Key(db.person)->GetId()) + "\n",
              db.Rows("SELECT discriminatorField_id FROM InheritanceParent WHERE id = " +
                      Id(db.inheritanceParent->GetId())));
    // The row is filled again so that it shows the link just stored. Emptying the cell is then a
    // change from "id" to nothing, and the commit removes the link from the parent.
    service.GenerateInheritanceDatapack(db.manager, *edited, db.inheritanceChild->GetId());
    edited->GetRow(0)->SetValue(WString(L"discriminatorField"), W(""), false);
    service.CommitInheritanceDatapackRow(db.manager, *edited->GetRow(0));
    EXPECT_EQ("(NULL)\n",
              db.Rows("SELECT discriminatorField_id FROM InheritanceParent WHERE id = " +
                      Id(db.inheritanceParent->GetId())));
    EXPECT_EQ("Unknown entity with id [4711]",
              MessageOf([&] { service.GetOrCreateDiscriminatorField(db.manager, 4711, W("x")); }));
}

TEST_F(CInheritanceServiceTest, CoreAttributes)
{
    TDatapack core = Quenta::Services::CContainerDatapack::Create(false);
    for (const wchar_t* column : {L"caption", L"name", L"type", L"value", L"helpText"})
        core->DefineColumn(WString(column), Quenta::Services::enmColumnDataTypeString,
                           Quenta::Services::enmColumnTypeNormal, true, true);
    // The list draws on both records: discriminator-value-base is kept in the parent, split and
    // discriminator-value-child in the child. It is still asked for by the id of the child alone.
    service.GenerateCoreAttributesDatapack(db.manager, *core, db.inheritanceChild->GetId());
    std::string rows;
    for (unsigned long r = 0; r < core->GetRowsCount(); ++r)
        rows += Cell(*core, r, L"caption") + "/" + Cell(*core, r, L"type") + "/" +
                Cell(*core, r, L"value") + "\n";
    EXPECT_EQ("caption/string/(NULL)\ndescription/string/(NULL)\nsplit/bool-nn/false\n"
              "discriminator-value-base/string/(NULL)\ndiscriminator-value-child/string/employee\n",
              rows);
    // No columns are defined before these cells are set; the datapack is created with false,
    // unlike those from Strict. As with fields, the root row carries one attribute as name and
    // value.
    TDatapack change = Quenta::Services::CContainerDatapack::Create(false);
    change->GetRootRow()->SetValue(WString(L"name"), W("discriminatorValue"));
    change->GetRootRow()->SetValue(WString(L"value"), W("staff"));
    EXPECT_EQ("valid", Findings(service.ValidateCoreAttributesDatapack(
                           db.manager, *change, db.inheritanceChild->GetId())));
    EXPECT_TRUE(
        service.CommitCoreAttributesDatapack(db.manager, *change, db.inheritanceChild->GetId()));
    EXPECT_EQ("Person>Employee:staff\n", Stored());
    // Here an unknown child raises an exception, while GenerateInheritanceDatapack answers it with
    // an empty datapack.
    EXPECT_EQ("Entity datapack doesn't containd data",
              MessageOf([&] { service.CommitCoreAttributesDatapack(db.manager, *change, 4711); }));
}

TEST_F(CInheritanceServiceTest, TemplatesFindOrCreate)
{
    // The child's document keeps the real base whatever the template says.
    db.SetTemplate(L"inheritance-child", L"create",
                   W("<inheritance-child derived-from='Elsewhere' caption='{entity-child} of "
                     "{entity-parent}'/>"));
    Quenta::CXmlManipulator document;
    service.CreateInheritanceChildTemplateXml(document, db.manager, db.order, db.item);
    EXPECT_EQ("Order", N(service.GetTemplateRootAttribute(document, W("derived-from"))));
    EXPECT_EQ("Item of Order", N(service.GetTemplateRootAttribute(document, W("caption"))));
    EXPECT_EQ("", N(service.GetTemplateRootAttribute(document, W("missing"))));
    // Without a derived entity there is no child to describe. The document used above is filled
    // again, and its old content gives way to a root element called "empty".
    service.CreateInheritanceChildTemplateXml(document, db.manager, db.order, {});
    EXPECT_EQ("empty", N(document.GetRootElement()->GetName()));

    // Get() yields addresses, so this asks for the very object the fixture holds and not for a
    // second one that stands for the same record.
    EXPECT_EQ(db.inheritanceParent.Get(),
              service.GetOrCreateInheritanceParent(db.manager, db.person->GetId()).Get());
    // The flag is purely an output. The first call has to turn it true and the second one false
    // again, so using one variable for both shows that it is written in either case.
    bool bExists = false;
    // An entity that inherits already keeps its base.
    EXPECT_EQ(db.inheritanceChild.Get(),
              service
                  .GetOrCreateInheritanceChild(db.manager, db.order->GetId(), db.employee->GetId(),
                                               &bExists)
                  .Get());
    EXPECT_TRUE(bExists);
    // Order is no base entity yet, so its parent record is created along with the child. The
    // caption comes from the create template set at the top, while the discriminator value stays
    // empty.
    TSingle<OrmModel::CInheritanceChild> created = service.GetOrCreateInheritanceChild(
        db.manager, db.order->GetId(), db.item->GetId(), &bExists);
    EXPECT_FALSE(bExists);
    db.manager.Flush();
    EXPECT_EQ("Item of Order", N(created->GetCaption()));
    EXPECT_EQ("Person>Employee:employee\nOrder>Item:\n", Stored());

    db.SetTemplate(L"inheritance-child", L"update",
                   W("<inheritance-child description='{entity-parent}-{entity-child}'/>"));
    // Only the child is passed in. The base name is reached through its parent record and the
    // derived name through the child itself, which gives "Person-Employee".
    service.UpdateInheritanceChildByTemplate(db.manager, db.inheritanceChild);
    db.manager.Flush();
    EXPECT_EQ("Person-Employee", N(db.inheritanceChild->GetDescription()));
    db.SetTemplate(L"inheritance-parent", L"update",
                   W("<inheritance-parent description='base {entity}'/>"));
    // For a parent there is only one entity to insert, so {entity} stands for the base entity.
    service.UpdateInheritanceParentByTemplate(db.manager, db.inheritanceParent);
    db.manager.Flush();
    EXPECT_EQ("base Person", N(db.inheritanceParent->GetDescription()));
}

TEST_F(CInheritanceServiceTest, NewInheritanceReplacesOnlyItsOwn)
{
    // The same datapack goes through all calls, because each call reads the
    // inheritanceAlreadyExists flag that the one before left in row 0. Together with the previous
    // child's id it tells whether that child was newly made and may be replaced, or had existed
    // already and must stay.
    TDatapack datapack = Strict();
    const int order = db.order->GetId();
    const int item = db.item->GetId();
    const int customer = db.customer->GetId();
    // A/B: a parent for Order and a child for Item.
    ASSERT_TRUE(
        service.GenerateNewInheritanceDatapack(db.manager, *datapack, kNoId, 1, order, item));
    // The id is copied out now, since the next call fills the row with a different child.
    const int first = std::stoi(Cell(*datapack, 0, L"inheritanceChildId"));
    EXPECT_EQ("false", Cell(*datapack, 0, L"inheritanceAlreadyExists"));
    EXPECT_EQ("Item", Cell(*datapack, 0, L"entityDerivedName"));
    EXPECT_EQ("Person>Employee:employee\nOrder>Item:\n", Stored());

    // A/C: Item's child goes, Order's parent stays for the new child.
    ASSERT_TRUE(
        service.GenerateNewInheritanceDatapack(db.manager, *datapack, first, 1, order, customer));
    const int second = std::stoi(Cell(*datapack, 0, L"inheritanceChildId"));
    EXPECT_EQ("Person>Employee:employee\nOrder>Customer:\n", Stored());
    EXPECT_EQ("Person\nOrder\n", Parents());

    // Item/Customer: the last child of Order goes, and with it Order's parent.
    ASSERT_TRUE(
        service.GenerateNewInheritanceDatapack(db.manager, *datapack, second, 1, item, customer));
    const int third = std::stoi(Cell(*datapack, 0, L"inheritanceChildId"));
    // The call removed Order>Customer, which left Order without children, and stored a new parent
    // for Item. Person is untouched because Employee still hangs below it.
    EXPECT_EQ("Person\nItem\n", Parents());

    // An existing pair is shown as existing and kept by the next call.
    ASSERT_TRUE(service.GenerateNewInheritanceDatapack(db.manager, *datapack, third, 1,
                                                       db.person->GetId(), db.employee->GetId()));
    // The fixture stored this pair, so the flag turns true. The same call removed Item>Customer
    // and with it the parent of Item, which leaves Person alone.
    EXPECT_EQ("true", Cell(*datapack, 0, L"inheritanceAlreadyExists"));
    EXPECT_EQ(Id(db.inheritanceChild->GetId()), Cell(*datapack, 0, L"inheritanceChildId"));
    EXPECT_EQ("Person\n", Parents());
    // Order as both base and derived entity makes no pair, so nothing new is stored. The previous
    // child is kept, because the flag in the row is true.
    ASSERT_TRUE(service.GenerateNewInheritanceDatapack(
        db.manager, *datapack, db.inheritanceChild->GetId(), 1, order, order));
    // The comparison after this one cuts off the column line and the last line break. For a text
    // of 6 characters with its first break at position 2, it starts at 3 and takes 6 - 2 - 2 = 2
    // characters.
    EXPECT_EQ("Person>Employee:employee\n", Stored());
    // No pair: the given ids, and the flag as it was read.
    EXPECT_EQ("inheritanceAlreadyExists=true projectId=1 entityBaseId=" + Id(order) +
                  " entityDerivedId=" + Id(order),
              DatapackText(*datapack).substr(DatapackText(*datapack).find('\n') + 1,
                                             DatapackText(*datapack).size() -
                                                 DatapackText(*datapack).find('\n') - 2));

    // Even with the flag forged to false the user's inheritance stays.
    datapack->GetRow(0)->SetValue(WString(L"inheritanceAlreadyExists"), W("false"), false);
    // kNoId as the base means that no new pair is made, so Stored shows only how the previous
    // child was treated.
    ASSERT_TRUE(service.GenerateNewInheritanceDatapack(
        db.manager, *datapack, db.inheritanceChild->GetId(), 1, kNoId, item));
    EXPECT_EQ("Person>Employee:employee\n", Stored());
    // A previous id that names nothing changes nothing.
    ASSERT_TRUE(
        service.GenerateNewInheritanceDatapack(db.manager, *datapack, 4711, 1, order, item));
    // The unknown previous id raises no error and removes nothing, and the new pair is stored as
    // usual.
    EXPECT_EQ("Person>Employee:employee\nOrder>Item:\n", Stored());
}

TEST_F(CInheritanceServiceTest, RemovalQuestionAndRemoval)
{
    // The child's id is enough for the question; the name of the base entity is reached through
    // the parent record.
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, db.inheritanceChild->GetId());
    EXPECT_EQ("Inheritance Remove", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove inheritance [Person - Employee] from your model?",
              N(question->GetParam(WString(L"message"), true)));
    EXPECT_EQ("Can't find InheritanceChild with ID = 4711",
              MessageOf([&] { service.RemoveInheritance(db.manager, 4711); }));

    // One of two children: the parent stays; the last: it goes, its discriminator field not.
    bool bExists = false;
    // Person has a parent record already, so only a child is added. The flush stores it before the
    // removal looks it up by its id.
    TSingle<OrmModel::CInheritanceChild> second = service.GetOrCreateInheritanceChild(
        db.manager, db.person->GetId(), db.item->GetId(), &bExists);
    db.manager.Flush();
    // Person's key becomes the discriminator field, so that the last check can show the field
    // outliving the parent record that pointed to it.
    db.inheritanceParent->SetDiscriminatorField(db.Key(db.person));
    db.Attach(db.inheritanceParent);
    db.manager.Flush();
    ASSERT_TRUE(service.RemoveInheritance(db.manager, second->GetId()));
    EXPECT_EQ("Person\n", Parents());
    ASSERT_TRUE(service.RemoveInheritance(db.manager, db.inheritanceChild->GetId()));
    EXPECT_EQ("", Parents());
    EXPECT_EQ("", Stored());
    EXPECT_EQ(1, db.Count("Field", "id = " + Id(db.Key(db.person)->GetId())));
}
