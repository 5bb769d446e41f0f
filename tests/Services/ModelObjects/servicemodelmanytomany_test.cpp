/*
 * Tests CManyToManyModelService and the free functions for association sides against the fixture's
 * database, through the whole life of an association: template, datapack, check, commit, removal
 * and field pairs. Most tests let the service fill or read a datapack, then compare the datapack's
 * text, the findings or the stored rows with exact strings. Templates become objects through a
 * globally registered element loader, which the fixture's constructor sets and one test swaps for
 * a while. Objects made directly by a test or by a template must be flushed before their ids and
 * rows are used, whereas the datapack commits and the removals are checked without a flush by the
 * test.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelmanytomany.h>

#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositorymanytomanyassociation.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CManyToManyModelService;

namespace
{

typedef boost::shared_ptr<Quenta::Services::CContainerDatapack> TDatapack;

std::string Id(int id)
{
    return std::to_string(id);
}

// For datapacks whose columns are defined before values are set, either by a Generate or Init call
// of the service or by the test itself.
TDatapack Strict()
{
    return Quenta::Services::CContainerDatapack::Create(true);
}

TDatapack Loose()
{
    return Quenta::Services::CContainerDatapack::Create(false);
}

// A null value reads as the text "(NULL)", so a test can tell it from an empty string, which reads
// as "".
std::string Cell(Quenta::Services::CDatapack& datapack, unsigned long row, const wchar_t* name)
{
    return N(datapack.GetRow(row)->GetValue(WString(name), false));
}

// A null pointer writes a null value, while "" writes an empty string; the service treats the two
// differently in places.
void Edit(Quenta::Services::CDatapack& datapack, unsigned long row, const wchar_t* name,
          const char* value)
{
    datapack.GetRow(row)->SetValue(WString(name), value ? W(value) : Null(), false);
}

// The product's loader, except that a new "many-to-many" element gets its sides in document
// order, as a loader may store them.
class CDocumentOrderLoader : public Logic::IElementObjectLoader
{
public:
    // The product's loader is kept as a member because this class takes over one kind of element
    // only and hands on the rest.
    explicit CDocumentOrderLoader(Quenta::Orm::IOrmEntityManager& manager)
        : m_manager(manager), m_loader(manager, 1)
    {
    }
    // Has the signature that IElementObjectLoader::SetFactory takes; the flag is not used.
    static std::unique_ptr<Logic::IElementObjectLoader>
    Make(Quenta::Orm::IOrmEntityManager& manager, bool)
    {
        return std::make_unique<CDocumentOrderLoader>(manager);
    }
    COrmObjectSingleContainer LoadObjectByType(boost::shared_ptr<Quenta::CXmlElement> element,
                                               COrmObjectSingleContainer parent,
                                               bool bFlush) override
    {
        // An element with a "uid" refers to something stored, so it goes to the product's loader
        // like all other kinds; only a "many-to-many" without one is built here.
        if (N(element->GetName()) != "many-to-many" || element->HasAttribute(L"uid"))
            return m_loader.LoadObjectByType(element, parent, bFlush);
        // The parent of a new association must be a module: the joining entity is looked up or
        // made in it, and its project limits the search for the side entities.
        TSingle<OrmModel::CModule> module;
        module.Attach(parent.Get());
        TSingle<OrmModel::CProject> project = module->GetProject(false);
        OrmModel::CEntityRepository& entities =
            OrmModel::FetchRepository<OrmModel::CEntityRepository>(m_manager);
        TSingle<OrmModel::CManyToManyAssociation> association =
            OrmModel::FetchRepository<OrmModel::CManyToManyAssociationRepository>(m_manager)
                .GetOrCreate(
                    entities.GetOrCreate(module, element->GetAttribute(L"mn-entity"), true));
        boost::shared_ptr<Quenta::CXmlElement::ElementList> sides =
            element->GetChildElements(L"many-to-many-entity");
        // The sides are attached in the order of the document, without moving the owner to the
        // front. Stored() sorts by side id and so makes this order visible.
        for (const boost::shared_ptr<Quenta::CXmlElement>& child : *sides) {
            TSingle<OrmModel::CManyToManyAssociationEntity> side;
            side.CreateIfEmpty();
            side->SetManyToManyAssociation(association);
            // The entity is only looked up, not made, so the names in the element must already be
            // those of existing entities when the loader runs.
            side->SetDestinationEntity(
                entities.GetByNameAndProject(child->GetAttribute(L"name"), project));
            // A missing attribute gives 0, like "false"; only the exact text "true" marks the
            // owning side.
            side->SetIsOwningSide(N(child->GetAttribute(L"owning-side")) == "true" ? 1 : 0);
            m_manager.Attach(side.Get());
        }
        // This branch does no flush, whatever bFlush says; the new objects are written with the
        // next flush of the caller.
        return COrmObjectSingleContainer(association);
    }

private:
    Quenta::Orm::IOrmEntityManager& m_manager;
    XmlSerialization::CProjectLoader m_loader;
};

// The many-to-many tests read templates with the product's project loader, which knows the
// "many-to-many" elements and their sides.
class CManyToManyServiceTest : public CModelServiceTest
{
protected:
    // Google Test builds a new fixture for each test, so the registration is renewed before each
    // body and a loader set by an earlier test does not carry over.
    CManyToManyServiceTest() { XmlSerialization::CProjectLoader::RegisterElementObjectLoader(); }

    // "association|owner side entity:flag:alias|..." of the stored rows.
    std::string Stored(int associationId)
    {
        // Each row ends with a line break and a null alias shows as empty, for example
        // "Order|1|\nItem|0|\n". Sorting by side id shows the order in which the sides were
        // stored, not the owner first by rule. A side without an entity would drop out through the
        // join.
        return db.Rows("SELECT e.name, s.isOwningSide, ifnull(s.alias, '') FROM "
                       "ManyToManyAssociationEntity s JOIN Entity e ON e.id = "
                       "s.destinationEntity_id WHERE s.manyToManyAssociation_id = " +
                       Id(associationId) + " ORDER BY s.id");
    }
    int EntityId(const std::string& name)
    {
        // The name goes into the SQL text as it is, so it must not hold a single quote. Only
        // entities of project 1 are found.
        const std::string rows =
            db.Rows("SELECT id FROM Entity WHERE ownerProject_id = 1 AND name = '" + name + "'");
        // The row text ends with a line break, at which std::stoi stops: "12\n" gives 12. No row
        // gives kNoId, which the tests use to state that an entity is absent.
        return rows.empty() ? kNoId : std::stoi(rows);
    }

    CManyToManyModelService service;
};

} // namespace

// ---- Creation by template

TEST_F(CManyToManyServiceTest, CreationWithoutTemplateMakesEntityAndTwoSides)
{
    // The joining entity "OrderItem" does not exist yet, so the call has to make it along with the
    // association. Nothing is looked up in the tables until the flush below.
    TSingle<OrmModel::CManyToManyAssociation> created = service.CreateNewManyToManyByTemplate(
        db.manager, db.order->GetId(), db.item->GetId(), W("OrderItem"));
    ASSERT_FALSE(created.IsEmpty());
    db.manager.Flush();
    EXPECT_EQ("OrderItem", N(created->GetManyToManyEntity(false)->GetName()));
    // No template was set, so the default document decides: the owner is stored first with flag 1,
    // and both aliases stay empty.
    EXPECT_EQ("Order|1|\nItem|0|\n", Stored(created->GetId()));
    EXPECT_EQ(1, db.Count("Entity", "name = 'OrderItem'"));

    // The default document: the requested entity on the root, the owner first.
    Quenta::CXmlManipulator document;
    service.GenerateNewManyToManyTemplateXml(document, db.manager, db.order, db.item, W("OI"));
    // The last argument selects the element to read from: 0 is the root with the joining entity, 2
    // the owner side and 1 the inverse side.
    EXPECT_EQ("OI",
              N(CManyToManyModelService::GetTemplateAttributeValue(document, W("mn-entity"), 0)));
    EXPECT_EQ("Order",
              N(CManyToManyModelService::GetTemplateAttributeValue(document, W("name"), 2)));
    EXPECT_EQ("Item",
              N(CManyToManyModelService::GetTemplateAttributeValue(document, W("name"), 1)));
    // An alias that has no value in the document is read as an empty string and not as a failure.
    EXPECT_EQ("", N(CManyToManyModelService::GetTemplateAttributeValue(document, W("alias"), 1)));

    // A missing entity gives the "empty" document.
    service.GenerateNewManyToManyTemplateXml(document, db.manager, db.order, {}, W("OI"));
    // The document still held the sides of the call before, so this also shows that the old
    // content is replaced.
    EXPECT_EQ("empty", N(document.GetRootElement()->GetName()));
}

TEST_F(CManyToManyServiceTest, SideElementsOfTemplateDocuments)
{
    // Document -> owner "name", inverse "name" ("-" none), with and without creating.
    const struct {
        // An element with owning-side='true' is the owner wherever it stands. If two sides lack
        // such a mark, the first becomes the owner, even when it says 'false' as in the fourth
        // case. A single side marked 'false' stays the inverse one, and the owner is then missing
        // or created.
        const char* xml;
        const char* owner;
        const char* inverse;
        const char* ownerCreated;
        const char* inverseCreated;
    } cases[] = {
        {"<many-to-many/>", "-", "-", "new:true", "new:false"},
        {"<many-to-many><many-to-many-entity name='a' owning-side='true'/></many-to-many>", "a",
         "-", "a", "new:false"},
        {"<many-to-many><many-to-many-entity name='a'/><many-to-many-entity name='b'/>"
         "</many-to-many>",
         "a", "b", "a", "b"},
        {"<many-to-many><many-to-many-entity name='a' owning-side='false'/>"
         "<many-to-many-entity name='b'/></many-to-many>",
         "a", "b", "a", "b"},
        {"<many-to-many><many-to-many-entity name='a' owning-side='false'/></many-to-many>", "-",
         "a", "new:true", "a"},
    };
    // An element made by the service has no "name" yet, which sets it apart from those of the
    // document; its flag is shown instead, so a new owner reads "new:true" and a new inverse side
    // "new:false".
    auto describe = [](const boost::shared_ptr<Quenta::CXmlElement>& element) {
        if (!element)
            return std::string("-");
        if (!element->HasAttribute(L"name"))
            return "new:" + N(element->GetAttribute(L"owning-side"));
        return N(element->GetAttribute(L"name"));
    };
    for (const auto& c : cases) {
        for (const bool bCreate : {false, true}) {
            // Each mode needs a document of its own, because a call can add elements and rewrite
            // the flag of the owner.
            Quenta::CXmlManipulator document;
            ASSERT_TRUE(document.LoadFromString(W(c.xml)));
            boost::shared_ptr<Quenta::CXmlElement> owner;
            boost::shared_ptr<Quenta::CXmlElement> inverse;
            CManyToManyModelService::FindManyToManyEntityElements(document, owner, inverse,
                                                                  bCreate);
            EXPECT_EQ(bCreate ? c.ownerCreated : c.owner, describe(owner)) << c.xml << bCreate;
            EXPECT_EQ(bCreate ? c.inverseCreated : c.inverse, describe(inverse))
                << c.xml << bCreate;
            if (owner) {
                // The flag is written in both modes: in the third and fourth cases the chosen
                // owner came without a mark or with 'false' and now says "true". The loader reads
                // the side from this flag, so it has to agree with the choice.
                EXPECT_EQ("true", N(owner->GetAttribute(L"owning-side"))) << c.xml;
            }
        }
    }
}

TEST_F(CManyToManyServiceTest, TemplateSidesAndHostileNames)
{
    // The template's names are overwritten and its marks filled as data.
    db.SetTemplate(L"many-to-many", L"create",
                   W("<many-to-many caption='{entity-owner} and {entity-inverse}' "
                     "description='{entity-mn}'>"
                     "<many-to-many-entity name='Elsewhere' alias='x'/>"
                     "<many-to-many-entity name='Nowhere' owning-side='true'/></many-to-many>"));
    // The name closes a double-quoted attribute and opens a further side for Item. Pasted into the
    // text of the document it would add a side; set as an attribute value it stays a plain name.
    const std::string hostile = "Evil\"/><many-to-many-entity name=\"Item\" owning-side=\"true";
    TSingle<OrmModel::CEntity> evil = db.NewEntity(db.sales, hostile.c_str());
    db.manager.Flush();
    // The same for single quotes, which the template itself uses, and for the name of the joining
    // entity. Person exists in the project, so an extra side would find its entity and show up in
    // the stored rows.
    const std::string join = "J' owning-side='false'><many-to-many-entity name='Person'/><x a='";
    TSingle<OrmModel::CManyToManyAssociation> created = service.CreateNewManyToManyByTemplate(
        db.manager, evil->GetId(), db.order->GetId(), W(join));
    db.manager.Flush();
    // Both marks of the caption are replaced, and the quotes and angle brackets in the name come
    // back unchanged.
    EXPECT_EQ(hostile + " and Order", N(created->GetCaption()));
    EXPECT_EQ(join, N(created->GetDescription()));
    EXPECT_EQ(join, N(created->GetManyToManyEntity(false)->GetName()));
    // Exactly two sides: the template's owner element names the owner entity.
    EXPECT_EQ(hostile + "|1|\nOrder|0|x\n", Stored(created->GetId()));
    // The names written in the template were replaced before loading, so no entity was made for
    // them.
    EXPECT_EQ(kNoId, EntityId("Elsewhere"));
    EXPECT_EQ(kNoId, EntityId("Nowhere"));
}

// ---- The association datapack and the entity's list

TEST_F(CManyToManyServiceTest, AssociationDatapackAndEntityList)
{
    TDatapack datapack = Strict();
    const int id = db.manyToMany->GetId();
    // In the fixture side 0 is the owner Customer and side 1 the inverse Item, with CustomerItem
    // as the joining entity; the expected ids below rest on this order.
    ASSERT_TRUE(service.GenerateManyToManyDatapack(db.manager, *datapack, id));
    // Generated values are current ones only.
    const std::string sides = " mnEntityOwnerId=(NULL)>" + Id(db.manyToManySides[0]->GetId()) +
                              " mnEntityInverseId=(NULL)>" + Id(db.manyToManySides[1]->GetId());
    // In the text the part before ">" is the original value and the part after it the current one.
    // Columns whose current value is null are left out of the row: here caption, description,
    // entityMnIsNew and both split columns.
    EXPECT_EQ(
        "columns: id mnEntityOwnerId mnEntityInverseId projectId caption description "
        "aliasOwner aliasInverse entityOwnerName entityOwnerId entityInverseName "
        "entityInverseId entityMnName entityMnId entityMnIsNew visSplittedOwner "
        "visSplittedInverse\n"
        "id=(NULL)>" +
            Id(id) + sides +
            " projectId=(NULL)>1 aliasOwner=(NULL)>customers "
            "aliasInverse=(NULL)>items entityOwnerName=(NULL)>Customer entityOwnerId=(NULL)>" +
            Id(db.customer->GetId()) +
            " entityInverseName=(NULL)>Item "
            "entityInverseId=(NULL)>" +
            Id(db.item->GetId()) + " entityMnName=(NULL)>CustomerItem entityMnId=(NULL)>" +
            Id(db.customerItem->GetId()) + "\n",
        DatapackText(*datapack));

    // No association: one row of null values.
    ASSERT_TRUE(service.GenerateManyToManyDatapack(db.manager, *datapack, 4711));
    // The datapack is used again, so a count of one also shows that the row of the previous call
    // was removed. An unknown id is no failure: the call still returns true.
    ASSERT_EQ(1u, datapack->GetRowsCount());
    EXPECT_EQ("(NULL)", Cell(*datapack, 0, L"id"));
    EXPECT_EQ("(NULL)", Cell(*datapack, 0, L"entityInverseName"));

    // The entity list: after the plain associations, one "M:N" row per association, seen
    // from a side and from the many-to-many entity.
    TDatapack list = Loose();
    // The foreign entity is the one opposite to the entity asked about. The joining entity has no
    // opposite side, so it is given the owner, Customer.
    const struct {
        TSingle<OrmModel::CEntity> entity;
        const char* foreign;
    } cases[] = {{db.customer, "Item"}, {db.item, "Customer"}, {db.customerItem, "Customer"}};
    for (const auto& c : cases) {
        // True as the last argument empties the list first, so the count stays at one over the
        // three passes; false keeps the rows already there and appends.
        ASSERT_TRUE(service.GenerateEntityManyToManyAssociationsDatapack(db.manager, *list,
                                                                         c.entity->GetId(), true));
        ASSERT_EQ(1u, list->GetRowsCount()) << N(c.entity->GetName());
        // The comparison leaves out the line of column names and the final line break. With the
        // text "c\nab\n" of length 5 and the first break at 1, it starts at 2 and takes 5 - 1 - 2
        // = 2 characters, "ab".
        EXPECT_EQ("id=" + Id(id) +
                      " associationSide=M:N associationType=manyToMany "
                      "associationTypeV=Many to Many ownerEntity=Customer inverseEntity=Item "
                      "foreignEntity=" +
                      c.foreign + " ownerAlias=customers inverseAlias=items",
                  DatapackText(*list).substr(DatapackText(*list).find('\n') + 1,
                                             DatapackText(*list).size() -
                                                 DatapackText(*list).find('\n') - 2));
    }
    // Order takes part in no many-to-many association, and the row left by the last pass is gone.
    ASSERT_TRUE(service.GenerateEntityManyToManyAssociationsDatapack(db.manager, *list,
                                                                     db.order->GetId(), true));
    EXPECT_EQ(0u, list->GetRowsCount());
    // This row has to survive the next call, which is made with false, and stay ahead of the row
    // that call adds.
    list->AddRow()->SetValue(WString(L"id"), W("plain"));
    ASSERT_TRUE(service.GenerateEntityManyToManyAssociationsDatapack(db.manager, *list,
                                                                     db.item->GetId(), false));
    ASSERT_EQ(2u, list->GetRowsCount());
    EXPECT_EQ("plain", Cell(*list, 0, L"id"));
    EXPECT_EQ("M:N", Cell(*list, 1, L"associationSide"));
}

TEST_F(CManyToManyServiceTest, ProposalsReplaceOnlyTheirOwn)
{
    TDatapack datapack = Strict();
    // The arguments of each call below are the earlier proposal to discard, or kNoId for none,
    // then the project, the two entities and the name of the joining entity.
    const int owner = db.order->GetId();
    const int inverse = db.item->GetId();
    // No name: nothing made.
    ASSERT_TRUE(service.GenerateNewManyToManyDatapack(db.manager, *datapack, kNoId, 1, owner,
                                                      inverse, W("")));
    // Without a name the row keeps only what the caller passed in. The name prints as an empty
    // value and is not null, while id and the entity names are null and so missing from the text.
    EXPECT_EQ("columns: id mnEntityOwnerId mnEntityInverseId projectId caption description "
              "aliasOwner aliasInverse entityOwnerName entityOwnerId entityInverseName "
              "entityInverseId entityMnName entityMnId entityMnIsNew visSplittedOwner "
              "visSplittedInverse\n"
              "projectId=1 entityOwnerId=" +
                  Id(owner) + " entityInverseId=" + Id(inverse) +
                  " entityMnName= entityMnIsNew=false\n",
              DatapackText(*datapack));
    // Taken before the first proposal, so the later counts tell whether a discarded one was left
    // behind.
    const int associations = db.Count("ManyToManyAssociation");

    // A new name: the association and its entity are made and stored.
    ASSERT_TRUE(service.GenerateNewManyToManyDatapack(db.manager, *datapack, kNoId, 1, owner,
                                                      inverse, W("OrderItem")));
    // The id is a number only if an association was really made; for "(NULL)" std::stoi would
    // throw and end the test.
    const int first = std::stoi(Cell(*datapack, 0, L"id"));
    EXPECT_EQ("true", Cell(*datapack, 0, L"entityMnIsNew"));
    EXPECT_EQ("OrderItem", Cell(*datapack, 0, L"entityMnName"));
    EXPECT_EQ("Order", Cell(*datapack, 0, L"entityOwnerName"));
    EXPECT_EQ(associations + 1, db.Count("ManyToManyAssociation"));

    // The next call discards both.
    ASSERT_TRUE(service.GenerateNewManyToManyDatapack(db.manager, *datapack, first, 1, owner,
                                                      inverse, W("OrderLine")));
    // The proposal made before was passed in as the one to discard. Its entity OrderItem goes with
    // it, because the proposal had created that entity.
    const int second = std::stoi(Cell(*datapack, 0, L"id"));
    EXPECT_EQ(0, db.Count("ManyToManyAssociation", "id = " + Id(first)));
    EXPECT_EQ(kNoId, EntityId("OrderItem"));
    EXPECT_NE(kNoId, EntityId("OrderLine"));

    // An entity that already joins an association is refused; the proposal goes.
    ASSERT_TRUE(service.GenerateNewManyToManyDatapack(db.manager, *datapack, second, 1, owner,
                                                      inverse, W("CustomerItem")));
    // CustomerItem already joins Customer and Item, so no new association is made. The earlier
    // proposal is discarded all the same, which brings the count back to the starting value.
    EXPECT_EQ("(NULL)", Cell(*datapack, 0, L"id"));
    EXPECT_EQ("false", Cell(*datapack, 0, L"entityMnIsNew"));
    EXPECT_EQ(kNoId, EntityId("OrderLine"));
    EXPECT_EQ(associations, db.Count("ManyToManyAssociation"));

    // An existing entity is used and kept, whatever the datapack says of it.
    ASSERT_TRUE(service.GenerateNewManyToManyDatapack(db.manager, *datapack, kNoId, 1, owner,
                                                      inverse, W("Person")));
    const int third = std::stoi(Cell(*datapack, 0, L"id"));
    EXPECT_EQ("false", Cell(*datapack, 0, L"entityMnIsNew"));
    // The flag is falsified on purpose: if the next call trusted it, discarding the proposal would
    // delete Person, which existed before.
    datapack->GetRow(0)->SetValue(WString(L"entityMnIsNew"), W("true"), false);
    ASSERT_TRUE(service.GenerateNewManyToManyDatapack(db.manager, *datapack, third, 1, owner,
                                                      inverse, W("")));
    EXPECT_EQ(0, db.Count("ManyToManyAssociation", "id = " + Id(third)));
    EXPECT_NE(kNoId, EntityId("Person"));

    // A proposal removed elsewhere leaves nothing to discard.
    ASSERT_TRUE(service.GenerateNewManyToManyDatapack(db.manager, *datapack, kNoId, 1, owner,
                                                      inverse, W("OrderItem")));
    const int fourth = std::stoi(Cell(*datapack, 0, L"id"));
    // The association and its entity are removed behind the back of the datapack, which still
    // shows them. The next call must accept an id that is no longer found.
    ASSERT_TRUE(service.RemoveManyToMany(db.manager, fourth, true));
    // MessageOf returns the message of the exception thrown by the call, or "no failure" when
    // nothing is thrown.
    EXPECT_EQ("no failure", MessageOf([&] {
                  service.GenerateNewManyToManyDatapack(db.manager, *datapack, fourth, 1, owner,
                                                        inverse, W(""));
              }));

    // The user's association is never discarded.
    EXPECT_EQ("ManyToMany [" + Id(db.manyToMany->GetId()) +
                  "] is no proposal of this editor and is not removed",
              MessageOf([&] {
                  service.GenerateNewManyToManyDatapack(
                      db.manager, *datapack, db.manyToMany->GetId(), 1, owner, inverse, W("X"));
              }));
    // The refusal comes before anything is changed: the association is still stored and no entity
    // X was made.
    EXPECT_EQ(1, db.Count("ManyToManyAssociation", "id = " + Id(db.manyToMany->GetId())));
    EXPECT_EQ(kNoId, EntityId("X"));
}

// ---- Check and commit

TEST_F(CManyToManyServiceTest, RowCheck)
{
    const std::string customer = Id(db.customer->GetId());
    const std::string item = Id(db.item->GetId());
    const std::string order = Id(db.order->GetId());
    const std::string own = Id(db.manyToMany->GetId());
    // id, owner, inverse, name, owner alias, inverse alias -> findings
    const struct {
        // An entity id of "(NULL)" counts as not entered, while the empty owner id of the third
        // case passes. CustomerItem is refused for a new row but valid with the id of its own
        // association, whose aliases do not clash with themselves either.
        std::string id, owner, inverse;
        const char* name;
        // Each alias has to be free on the opposite entity. With Order as owner and Customer as
        // inverse side, the inverse alias "customer" is already taken on Order, and the owner
        // alias "items" on Customer.
        const char* ownerAlias;
        const char* inverseAlias;
        std::string findings;
    } cases[] = {
        {"(NULL)", order, item, "OrderItem", "", "", "valid"},
        {"(NULL)", "(NULL)", "(NULL)", "", "", "",
         "3 name: Please enter first entity\n3 name: Please enter second entity\n"
         "3 name: Please enter MN entity"},
        {"(NULL)", "", order, "Person", "", "", "valid"},
        {"(NULL)", order, item, "CustomerItem", "", "",
         "3 name: Can't use entity [CustomerItem] for multiple many-to-many associations."},
        {own, customer, item, "CustomerItem", "customers", "items", "valid"},
        {"(NULL)", order, order, "Order", "", "",
         "3 name: Can't use entity [Order] as owner entity and mn-entity at the same time.\n"
         "3 name: Can't use entity [Order] as inverse entity and mn-entity at the same time."},
        {"(NULL)", order, customer, "OC", "", "customer",
         "3 aliasInverse: Alias [customer] already exists in association from [Order] to "
         "[Customer]."},
        {"(NULL)", order, customer, "OC", "items", "",
         "3 aliasOwner: Alias [items] already exists in MN association between [Customer] and "
         "[Item]."},
    };
    for (const auto& c : cases) {
        TDatapack datapack = Strict();
        // Defines the columns, which must exist before the row is added and its values are set.
        service.InitManyToManyDatapack(*datapack);
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack->AddRow();
        row->SetValue(WString(L"projectId"), W("1"));
        row->SetValue(WString(L"id"), W(c.id));
        row->SetValue(WString(L"entityOwnerId"), W(c.owner));
        row->SetValue(WString(L"entityInverseId"), W(c.inverse));
        row->SetValue(WString(L"entityMnName"), W(c.name));
        row->SetValue(WString(L"aliasOwner"), W(c.ownerAlias));
        row->SetValue(WString(L"aliasInverse"), W(c.inverseAlias));
        // Findings gives one line for each finding, in the order of the checks, and "valid" when
        // there are none.
        EXPECT_EQ(c.findings, Findings(service.ValidateManyToManyDatapackRow(db.manager, *row)))
            << c.name;
    }
    // A name is looked up only in a project that exists.
    TDatapack datapack = Strict();
    service.InitManyToManyDatapack(*datapack);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack->AddRow();
    for (const wchar_t* column :
         {L"id", L"entityOwnerId", L"entityInverseId", L"aliasOwner", L"aliasInverse"})
        row->SetValue(WString(column), Null());
    row->SetValue(WString(L"projectId"), W("99"));
    row->SetValue(WString(L"entityMnName"), W(""));
    // An empty name is reported as missing without a lookup, so the unknown project 99 is not
    // noticed yet.
    EXPECT_EQ("3 name: Please enter first entity\n3 name: Please enter second entity\n"
              "3 name: Please enter MN entity",
              Findings(service.ValidateManyToManyDatapackRow(db.manager, *row)));
    // With a name the project is needed for the lookup, and an unknown one raises an exception
    // instead of adding a finding.
    row->SetValue(WString(L"entityMnName"), W("X"));
    EXPECT_EQ("Invalid project id",
              MessageOf([&] { service.ValidateManyToManyDatapackRow(db.manager, *row); }));
}

TEST_F(CManyToManyServiceTest, CommitOfNewAndExistingRows)
{
    // The template stores the owning side second; "aliasOwner" still lands on it.
    db.SetTemplate(L"many-to-many", L"create",
                   W("<many-to-many><many-to-many-entity/>"
                     "<many-to-many-entity owning-side='true'/></many-to-many>"));
    // The factory is shared by the whole program, so it is put back after the first commit.
    // Nothing between the two calls leaves the test on a failed check, as EXPECT goes on where
    // ASSERT would return.
    Logic::IElementObjectLoader::SetFactory(&CDocumentOrderLoader::Make);
    TDatapack datapack = Strict();
    service.InitManyToManyDatapack(*datapack);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack->AddRow();
    // A null id makes the commit create an association from the template; a row with an id changes
    // the stored one.
    row->SetValue(WString(L"id"), Null());
    row->SetValue(WString(L"entityOwnerId"), W(Id(db.order->GetId())));
    row->SetValue(WString(L"entityInverseId"), W(Id(db.item->GetId())));
    row->SetValue(WString(L"entityMnName"), W("OrderItem"));
    row->SetValue(WString(L"caption"), W("lines"));
    row->SetValue(WString(L"description"), W("d"));
    row->SetValue(WString(L"aliasOwner"), W("orders"));
    row->SetValue(WString(L"aliasInverse"), W("items"));
    // The split flags arrive as text: "Yes" is stored as 1, and a word that stands for no flag,
    // such as "abc", as 0.
    row->SetValue(WString(L"visSplittedOwner"), W("Yes"));
    row->SetValue(WString(L"visSplittedInverse"), W("abc"));
    const int id = service.CommitManyToManyDatapackRow(db.manager, *row);
    // Item was stored first, as its element comes first in the template. The aliases still fit, so
    // the commit finds the sides by their flag; going by position would have given "orders" to
    // Item.
    EXPECT_EQ("Item|0|items\nOrder|1|orders\n", Stored(id));
    XmlSerialization::CProjectLoader::RegisterElementObjectLoader();
    EXPECT_EQ("lines|d|OrderItem\n",
              db.Rows("SELECT m.caption, m.description, e.name FROM ManyToManyAssociation m "
                      "JOIN Entity e ON e.id = m.manyToManyEntity_id WHERE m.id = " +
                      Id(id)));
    // Sorted with the owning side first, so 1 belongs to visSplittedOwner and 0 to
    // visSplittedInverse, independent of the storing order.
    EXPECT_EQ("1\n0\n",
              db.Rows("SELECT ifnull(visSplitted, 0) FROM ManyToManyAssociationEntity WHERE "
                      "manyToManyAssociation_id = " +
                      Id(id) + " ORDER BY isOwningSide DESC"));

    // An existing row, with its sides as generated.
    TDatapack existing = Strict();
    service.GenerateManyToManyDatapack(db.manager, *existing, db.manyToMany->GetId());
    Edit(*existing, 0, L"aliasOwner", "buyers");
    Edit(*existing, 0, L"caption", "bought");
    // The commit returns the id of the association it changed and makes no second one. The alias
    // not edited, "items", is written back unchanged.
    EXPECT_EQ(db.manyToMany->GetId(),
              service.CommitManyToManyDatapackRow(db.manager, *existing->GetRow(0)));
    EXPECT_EQ("Customer|1|buyers\nItem|0|items\n", Stored(db.manyToMany->GetId()));

    // Sides of another association, or the owner side not the owning one, are refused.
    const std::string foreign =
        db.Rows("SELECT id FROM ManyToManyAssociationEntity WHERE isOwningSide = 1 AND "
                "manyToManyAssociation_id = " +
                Id(id));
    // The query text ends with a line break, which is cut off to leave the bare id of the other
    // association's owner side.
    Edit(*existing, 0, L"mnEntityOwnerId", foreign.substr(0, foreign.size() - 1).c_str());
    EXPECT_EQ(
        "Side [" + Cell(*existing, 0, L"mnEntityOwnerId") + "] doesn't belong to ManyToMany [" +
            Id(db.manyToMany->GetId()) + "]",
        MessageOf([&] { service.CommitManyToManyDatapackRow(db.manager, *existing->GetRow(0)); }));
    // The other association still has its alias "orders", so the side is checked before any value
    // is written to it.
    EXPECT_EQ("Order|1|orders\n", db.Rows("SELECT e.name, s.isOwningSide, s.alias FROM "
                                          "ManyToManyAssociationEntity s JOIN Entity e ON e.id = "
                                          "s.destinationEntity_id WHERE s.isOwningSide = 1 AND "
                                          "s.manyToManyAssociation_id = " +
                                          Id(id)));
    // Generated again to replace the foreign side id with the association's own before the two
    // sides are exchanged.
    service.GenerateManyToManyDatapack(db.manager, *existing, db.manyToMany->GetId());
    // Kept apart because the next line overwrites the cell, and the exchange needs the old value.
    const std::string ownerSide = Cell(*existing, 0, L"mnEntityOwnerId");
    Edit(*existing, 0, L"mnEntityOwnerId", Cell(*existing, 0, L"mnEntityInverseId").c_str());
    Edit(*existing, 0, L"mnEntityInverseId", ownerSide.c_str());
    // Both sides belong to the association, yet the one given as owner lacks the owning flag. Only
    // the failure is checked, not its text.
    EXPECT_NE("no failure", MessageOf([&] {
                  service.CommitManyToManyDatapackRow(db.manager, *existing->GetRow(0));
              }));

    // Unknown association.
    Edit(*existing, 0, L"id", "abc");
    // A text that is no number is treated like an unknown id and quoted as it was entered. The
    // sides are still exchanged at this point, so the association is looked up before they are
    // checked.
    EXPECT_EQ("ManyToMany is NULL. Invalid ManyToMany ID = [abc]", MessageOf([&] {
                  service.CommitManyToManyDatapackRow(db.manager, *existing->GetRow(0));
              }));
}

TEST_F(CManyToManyServiceTest, CoreAttributesAndTheSideFunctions)
{
    TDatapack core = Loose();
    // The columns are defined by the caller here; the function is then called to add the rows.
    for (const wchar_t* column : {L"caption", L"name", L"type", L"value", L"helpText"})
        core->DefineColumn(WString(column), Quenta::Services::enmColumnDataTypeString,
                           Quenta::Services::enmColumnTypeNormal, true, true);
    // Any side leads to the attributes of the whole association: the id passed is that of the
    // inverse side, and the rows cover both sides.
    Services::GenerateManyToManyAssociationEntityCoreAttributesDatapack(
        db.manager, *core, db.manyToManySides[1]->GetId());
    ASSERT_EQ(6u, core->GetRowsCount());
    std::string rows;
    for (unsigned long r = 0; r < core->GetRowsCount(); ++r)
        rows += Cell(*core, r, L"caption") + "/" + Cell(*core, r, L"name") + "/" +
                Cell(*core, r, L"type") + "/" + Cell(*core, r, L"value") + "\n";
    // Texts that were never set come as null, while the split flags without a stored value come as
    // "false".
    EXPECT_EQ("caption/caption/string/(NULL)\ndescription/description/string/(NULL)\n"
              "inverse-alias/aliasInverse/string/items\nowner-alias/aliasOwner/string/customers\n"
              "inverse-split/visSplittedInverse/bool-nn/false\n"
              "owner-split/visSplittedOwner/bool-nn/false\n",
              rows);

    TDatapack change = Loose();
    for (const wchar_t* column : {L"name", L"value"})
        change->DefineColumn(WString(column), Quenta::Services::enmColumnDataTypeString,
                             Quenta::Services::enmColumnTypeNormal, true, true);
    // One changed attribute is passed at a time, as name and value in the root row.
    change->GetRootRow()->SetValue(WString(L"name"), W("aliasInverse"));
    change->GetRootRow()->SetValue(WString(L"value"), W("orders"));
    // The inverse alias must be free on the owner entity Customer, where "orders" is already used
    // by the association with Order.
    EXPECT_EQ("3 aliasInverse: Alias [orders] already exists in association from [Order] to "
              "[Customer].",
              Findings(Services::ValidateManyToManyAssociationEntityCoreAttributesDatapack(
                  db.manager, *change, db.manyToManySides[0]->GetId())));
    change->GetRootRow()->SetValue(WString(L"value"), W("products"));
    // The service's own method takes the id of the association, while the free functions before
    // and after it take the id of a side.
    EXPECT_EQ("valid", Findings(service.ValidateCoreAttributesDatapack(db.manager, *change,
                                                                       db.manyToMany->GetId())));
    // The name of the attribute decides which side changes: "aliasInverse" is passed with the id
    // of the owner side and still lands on Item.
    EXPECT_TRUE(Services::CommitManyToManyAssociationEntityCoreAttributesDatapack(
        db.manager, *change, db.manyToManySides[0]->GetId()));
    EXPECT_EQ("Customer|1|customers\nItem|0|products\n", Stored(db.manyToMany->GetId()));
    // An unknown side gives kNoId and raises no exception, unlike the removal questions for an
    // unknown association.
    EXPECT_EQ(kNoId, service.GetManyToManyIdByAssociationEntityId(db.manager, 4711));
}

// ---- Removal

TEST_F(CManyToManyServiceTest, RemovalQuestionsAndRemoval)
{
    // Field pairs on both sides, to see them go.
    TSingle<OrmModel::CField> customerId =
        db.NewField(db.customerItem, "customer_id", "integer", false, 1);
    TSingle<OrmModel::CField> itemId = db.NewField(db.customerItem, "item_id", "integer", false, 2);
    for (int i = 0; i < 2; ++i) {
        TSingle<OrmModel::CManyToManyAssociationField> pair;
        pair.CreateIfEmpty();
        pair->SetOwnerProject(db.shop);
        // Side 0 gets customer_id with Customer's key and side 1 gets item_id with Item's key, so
        // the removal has to reach the pairs of both sides.
        pair->SetManyToManyAssociationEntity(db.manyToManySides[i]);
        pair->SetFromField(i == 0 ? customerId : itemId);
        pair->SetToField(db.Key(i == 0 ? db.customer : db.item));
        db.Attach(pair);
    }
    db.manager.Flush();
    const int id = db.manyToMany->GetId();
    // Both questions only read: they name the owner before the inverse entity and leave the
    // association in place for the removal below.
    Quenta::Services::CDataCommandResultHolder question =
        service.GetRemoveConfirmationParams(db.manager, id);
    EXPECT_EQ("ManyToMany Remove", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove many to many [Customer - Item] from your model?",
              N(question->GetParam(WString(L"message"), true)));
    question = service.GetRemoveAlsoMnEntityParams(db.manager, id);
    EXPECT_EQ("ManyToMany Entity Remove", N(question->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove also MN entity [CustomerItem] from your model?",
              N(question->GetParam(WString(L"message"), true)));
    EXPECT_EQ("Can't find ManyToMany with ID = 4711",
              MessageOf([&] { service.GetRemoveConfirmationParams(db.manager, 4711); }));
    EXPECT_EQ(id, service.GetManyToManyIdByAssociationEntityId(db.manager,
                                                               db.manyToManySides[1]->GetId()));

    // Without the entity: association, sides and pairs go, the entities stay.
    ASSERT_TRUE(service.RemoveManyToMany(db.manager, id, false));
    // The counts cover the whole tables, which works because the fixture has no other many-to-many
    // association.
    EXPECT_EQ(0, db.Count("ManyToManyAssociation"));
    EXPECT_EQ(0, db.Count("ManyToManyAssociationEntity"));
    EXPECT_EQ(0, db.Count("ManyToManyAssociationField"));
    EXPECT_NE(kNoId, EntityId("CustomerItem"));
    EXPECT_NE(kNoId, EntityId("Customer"));
    EXPECT_NE(kNoId, EntityId("Item"));
}

TEST_F(CManyToManyServiceTest, RemovalWithTheManyToManyEntity)
{
    ASSERT_TRUE(service.RemoveManyToMany(db.manager, db.manyToMany->GetId(), true));
    EXPECT_EQ(0, db.Count("ManyToManyAssociation"));
    EXPECT_EQ(0, db.Count("ManyToManyAssociationEntity"));
    EXPECT_EQ(kNoId, EntityId("CustomerItem"));
    // Looks for key fields whose entity no longer exists; one would remain if the entity's row
    // were removed without its fields.
    EXPECT_EQ(0, db.Count("Field", "name = 'id' AND entity_id NOT IN (SELECT id FROM Entity)"));
    EXPECT_NE(kNoId, EntityId("Customer"));
    EXPECT_NE(kNoId, EntityId("Item"));
}

// ---- Field datapacks

TEST_F(CManyToManyServiceTest, FieldPairsQualifiedNamesAndTheirCheck)
{
    TSingle<OrmModel::CField> customerId =
        db.NewField(db.customerItem, "customer_id", "integer", false, 1);
    TSingle<OrmModel::CManyToManyAssociationField> pair;
    pair.CreateIfEmpty();
    pair->SetOwnerProject(db.shop);
    // Only the owner side gets a pair, so the same call shows a side with fields and a side
    // without.
    pair->SetManyToManyAssociationEntity(db.manyToManySides[0]);
    pair->SetFromField(customerId);
    pair->SetToField(db.Key(db.customer));
    db.Attach(pair);
    db.manager.Flush();
    const int id = db.manyToMany->GetId();
    TDatapack datapack = Strict();
    // The second pass runs on a filled datapack and must neither double the rows nor fail on
    // columns that are already defined.
    for (int pass = 0; pass < 2; ++pass)
        ASSERT_TRUE(service.GenerateManyToManyFieldsDatapack(db.manager, *datapack, id));
    // The side without pairs gives a row of its own, with null fields.
    EXPECT_EQ("columns: manyToManyEntityId entityId entityName inverseFieldId inverseFieldName "
              "ownerFieldName\n"
              "manyToManyEntityId=" +
                  Id(db.manyToManySides[0]->GetId()) + " entityId=" + Id(db.customer->GetId()) +
                  " entityName=Customer inverseFieldId=" + Id(db.Key(db.customer)->GetId()) +
                  " inverseFieldName=id "
                  "ownerFieldName=customer_id\n"
                  "manyToManyEntityId=" +
                  Id(db.manyToManySides[1]->GetId()) + " entityId=" + Id(db.item->GetId()) +
                  " entityName=Item\n",
              DatapackText(*datapack));
    TDatapack qualified = Strict();
    // The column manyToManyEntityId has another content here: it holds the id of Customer or Item,
    // while the datapack above has the id of the side under the same name.
    ASSERT_TRUE(service.GenerateManyToManyQualifiedFieldsDatapack(db.manager, *qualified, id));
    EXPECT_EQ("columns: manyToManyEntityId inverseFieldName ownerFieldName\n"
              "manyToManyEntityId=" +
                  Id(db.customer->GetId()) +
                  " inverseFieldName=Customer.id ownerFieldName=CustomerItem.customer_id\n"
                  "manyToManyEntityId=" +
                  Id(db.item->GetId()) + "\n",
              DatapackText(*qualified));
    ASSERT_TRUE(service.GenerateManyToManyFieldsDatapack(db.manager, *datapack, 4711));
    // An unknown association gives true and no rows, and the rows of the earlier call are removed.
    EXPECT_EQ(0u, datapack->GetRowsCount());

    // The check: owner name, inverse name, side, deleted -> findings.
    const char* const kInverse =
        "3 name: Cannot create many to many association without defined association inverse "
        "fields";
    const char* const kOwner =
        "3 name: Cannot create many to many association without defined association owner fields";
    const struct {
        // Only the exact text "owner" counts as owner side; "Owner" and "x" count as inverse.
        // Null, "", "0" and "no" leave a row in place, while "YES" and "2" mark it deleted, and it
        // is then neither checked nor counted. In the fifth case the deleted owner row therefore
        // gives no finding for its empty names, only the missing owner side. Each remaining row
        // reports its own missing names.
        std::vector<std::vector<const char*>> rows;
        std::string findings;
    } cases[] = {
        {{}, std::string(kInverse) + "\n" + kOwner},
        {{{"a", "id", "owner", nullptr}, {"b", "id", "inverse", "0"}}, "valid"},
        {{{"a", "id", "Owner", "no"}, {"b", "id", "inverse", ""}}, kOwner},
        {{{"", "(NULL)", "owner", nullptr}, {"b", "id", "inverse", "YES"}},
         "3 name: Please enter owner field name\n3 name: Please enter inverse field name\n" +
             std::string(kInverse)},
        {{{"", "", "owner", "2"}, {"b", "id", "x", nullptr}}, kOwner},
        {{{nullptr, "id", "owner", nullptr},
          {nullptr, "id", "inverse", nullptr},
          {nullptr, "id", "inverse", nullptr}},
         "3 name: Please enter owner field name\n3 name: Please enter owner field name\n"
         "3 name: Please enter owner field name"},
    };
    for (const auto& c : cases) {
        TDatapack edited = Strict();
        for (const wchar_t* column : {L"ownerFieldName", L"inverseFieldName", L"side", L"deleted"})
            edited->DefineColumn(WString(column), Quenta::Services::enmColumnDataTypeString,
                                 Quenta::Services::enmColumnTypeNormal, true, true);
        for (const auto& cells : c.rows) {
            boost::shared_ptr<Quenta::Services::CDatapackRow> row = edited->AddRow();
            const wchar_t* columns[] = {L"ownerFieldName", L"inverseFieldName", L"side",
                                        L"deleted"};
            // A null pointer becomes a null value and "" stays an empty text, so both forms of a
            // missing name are covered.
            for (int i = 0; i < 4; ++i)
                row->SetValue(WString(columns[i]), cells[i] ? W(cells[i]) : Null());
        }
        EXPECT_EQ(c.findings,
                  Findings(service.ValidateManyToManyFieldsDatapack(db.manager, *edited)));
    }
}

namespace
{

// A self-association of Customer through "CustomerFriend", stored.
TSingle<OrmModel::CManyToManyAssociation> SelfAssociation(stModelServiceDb& db,
                                                          CManyToManyModelService& service)
{
    // Both sides point to the same entity, so only the owning flag tells them apart. This is the
    // case in which field names need a postfix. The flush comes before the callers use the id.
    TSingle<OrmModel::CManyToManyAssociation> created = service.CreateNewManyToManyByTemplate(
        db.manager, db.customer->GetId(), db.customer->GetId(), W("CustomerFriend"));
    db.manager.Flush();
    return created;
}

// One line for each row in the order of the datapack, such as "inverse:Second:id_ref2".
std::string Proposals(Quenta::Services::CDatapack& datapack)
{
    std::string text;
    for (unsigned long r = 0; r < datapack.GetRowsCount(); ++r)
        text += Cell(datapack, r, L"side") + ":" + Cell(datapack, r, L"postfix") + ":" +
                Cell(datapack, r, L"ownerFieldName") + "\n";
    return text;
}

} // namespace

TEST_F(CManyToManyServiceTest, NewFieldProposals)
{
    db.SetTemplate(L"field", L"create", L"many-to-many-field",
                   W("<field name='{entity-inverse}_{field-inverse}' type='string'/>"));
    TSingle<OrmModel::CManyToManyAssociation> self = SelfAssociation(db, service);
    const int customer = db.customer->GetId();
    TDatapack datapack = Strict();
    ASSERT_TRUE(service.GenerateNewManyToManyFieldsDatapack(db.manager, *datapack, self->GetId(),
                                                            customer, customer, false));
    // The inverse side's rows first; each side's postfix in its name.
    EXPECT_EQ("inverse:Second:CustomerSecond_id\nowner:First:CustomerFirst_id\n",
              Proposals(*datapack));
    EXPECT_EQ(Id(db.Key(db.customer)->GetId()), Cell(*datapack, 0, L"inverseFieldId"));
    EXPECT_EQ("Customer", Cell(*datapack, 1, L"entityName"));

    // No postfix in the name: the second row keeps clear of the first, and both of a field the
    // many-to-many entity already has.
    db.SetTemplate(L"field", L"create", L"many-to-many-field",
                   W("<field name='{field-inverse}_ref'/>"));
    // The template now gives "id_ref" for both rows, and that name is already taken by this field.
    db.NewField(self->GetManyToManyEntity(false), "id_ref", "integer", false, 1);
    db.manager.Flush();
    ASSERT_TRUE(service.GenerateNewManyToManyFieldsDatapack(db.manager, *datapack, self->GetId(),
                                                            customer, customer, true));
    // The first row moves on to id_ref2. The second must also avoid that name, although it stands
    // only in the datapack and in no table, and gets id_ref3.
    EXPECT_EQ("inverse:Second:id_ref2\nowner:First:id_ref3\n", Proposals(*datapack));

    // A row of its own, and a new proposal for it.
    ASSERT_TRUE(service.AddEmptyFieldToDatapack(db.manager, *datapack, customer, false));
    // Takes the last row out of the text by its final "entityId=" and drops the line break at the
    // end. The search is case-sensitive, so "mnEntityId=" and "manyToManyEntityId=" do not match.
    EXPECT_EQ(
        "entityId=(NULL)>" + Id(customer) + " entityName=(NULL)>Customer side=(NULL)>inverse",
        DatapackText(*datapack)
            .substr(DatapackText(*datapack).rfind("entityId="))
            .substr(
                0,
                DatapackText(*datapack).substr(DatapackText(*datapack).rfind("entityId=")).size() -
                    1));
    datapack->GetRow(2)->SetValue(WString(L"inverseFieldName"), W("id"), false);
    // The template gives "id_ref" again; the stored field and the two rows above hold that name
    // and the numbers 2 and 3, so the new name is id_ref4.
    service.RegenerateOwnerFieldName(db.manager, datapack->GetRow(2).get());
    EXPECT_EQ("id_ref4", Cell(*datapack, 2, L"ownerFieldName"));
    // A null row is accepted and nothing happens.
    service.RegenerateOwnerFieldName(db.manager, nullptr);
    EXPECT_EQ("Error, can't get owner entity [4711]", MessageOf([&] {
                  service.AddEmptyFieldToDatapack(db.manager, *datapack, 4711, true);
              }));

    // Without both entities: columns only.
    ASSERT_TRUE(service.GenerateNewManyToManyFieldsDatapack(db.manager, *datapack, self->GetId(),
                                                            kNoId, customer, true));
    // The three rows from before are cleared even though no new ones can be proposed.
    EXPECT_EQ(0u, datapack->GetRowsCount());
    EXPECT_EQ("columns: deleted manyToManyEntityId entityId entityName ownerFieldName "
              "inverseFieldId inverseFieldName postfix side mnEntityId\n",
              DatapackText(*datapack));
}

TEST_F(CManyToManyServiceTest, NewFieldsCommit)
{
    db.SetTemplate(L"field", L"create", L"many-to-many-field",
                   W("<field name='{field-inverse}_ref' type='string'/>"));
    TSingle<OrmModel::CManyToManyAssociation> self = SelfAssociation(db, service);
    TSingle<OrmModel::CEntity> joined = self->GetManyToManyEntity(false);
    // The clash is set up before the proposals are made, so the rows come as id_ref2 for the
    // inverse side and id_ref3 for the owner side.
    db.NewField(joined, "id_ref", "integer", false, 1);
    db.manager.Flush();
    const int customer = db.customer->GetId();
    TDatapack datapack = Strict();
    ASSERT_TRUE(service.GenerateNewManyToManyFieldsDatapack(db.manager, *datapack, self->GetId(),
                                                            customer, customer, false));
    // Both counts are taken with this field already stored, so the differences below come from the
    // commit alone.
    const int fields = db.Count("Field");
    const int pairs = db.Count("ManyToManyAssociationField");

    // An invalid side on row 2 leaves nothing queued: a later flush writes nothing.
    datapack->GetRow(1)->SetValue(WString(L"side"), W("Owner"), false);
    EXPECT_EQ("Invalid side [Owner]", MessageOf([&] {
                  service.CommitNewManyToManyFieldsDatapack(db.manager, *datapack, self->GetId());
              }));
    // Clears the record of statements sent so far, so the next count covers only the flush in
    // between.
    db.Sent();
    db.manager.Flush();
    EXPECT_EQ(0, static_cast<int>(db.Sent().size()));
    EXPECT_EQ(fields, db.Count("Field"));

    // A row without a referenced field is refused the same way.
    datapack->GetRow(1)->SetValue(WString(L"side"), W("owner"), false);
    // The row has an entity and a side but no referenced field, which the commit needs.
    ASSERT_TRUE(service.AddEmptyFieldToDatapack(db.manager, *datapack, customer, true));
    EXPECT_EQ("Can't find referenced field with ID = [(NULL)]", MessageOf([&] {
                  service.CommitNewManyToManyFieldsDatapack(db.manager, *datapack, self->GetId());
              }));
    // The row stays in the datapack but is skipped by the commit, which would otherwise fail on it
    // again. That is why two fields are added below and not three.
    service.MarkDatapackRowDeleted(datapack.get(), *datapack->GetRow(2));

    // Both fields and pairs in one flush, with the referenced field's type and no clash.
    ASSERT_TRUE(service.CommitNewManyToManyFieldsDatapack(db.manager, *datapack, self->GetId()));
    EXPECT_EQ(fields + 2, db.Count("Field"));
    EXPECT_EQ(pairs + 2, db.Count("ManyToManyAssociationField"));
    // The template says type='string', yet both new fields are integer like the key they refer to;
    // a differing type would not fit that key.
    EXPECT_EQ("id_ref|integer\nid_ref2|integer\nid_ref3|integer\n",
              db.Rows("SELECT name, type FROM Field WHERE entity_id = " + Id(joined->GetId()) +
                      " ORDER BY name"));
    TDatapack qualified = Strict();
    service.GenerateManyToManyQualifiedFieldsDatapack(db.manager, *qualified, self->GetId());
    // A set is used because the order of the rows does not matter here, only which fields are
    // paired.
    std::set<std::string> names;
    for (unsigned long r = 0; r < qualified->GetRowsCount(); ++r)
        names.insert(Cell(*qualified, r, L"inverseFieldName") + "<-" +
                     Cell(*qualified, r, L"ownerFieldName"));
    EXPECT_EQ((std::set<std::string>{"Customer.id<-CustomerFriend.id_ref2",
                                     "Customer.id<-CustomerFriend.id_ref3"}),
              names);
    // Each side got the pair of its row.
    EXPECT_EQ("0|id_ref2\n1|id_ref3\n",
              db.Rows("SELECT s.isOwningSide, f.name FROM ManyToManyAssociationField p JOIN "
                      "ManyToManyAssociationEntity s ON s.id = p.manyToManyAssociationEntity_id "
                      "JOIN Field f ON f.id = p.fromField_id WHERE s.manyToManyAssociation_id = " +
                      Id(self->GetId()) + " ORDER BY f.name"));
}

TEST_F(CManyToManyServiceTest, UpdateTemplateReadsSidesAndAssociation)
{
    // Marks of the update road; the owner element alone.
    db.SetTemplate(L"many-to-many", L"update",
                   W("<many-to-many description='{entity-mn} of {entity-owner}'>"
                     "<many-to-many-entity owning-side='true' alias='{entity-inverse}s'/>"
                     "</many-to-many>"));
    service.UpdateManyToManyByTemplate(db.manager, db.manyToMany);
    db.manager.Flush();
    // The marks are filled from the stored association, not from arguments: its joining entity and
    // its owner.
    EXPECT_EQ("CustomerItem of Customer", N(db.manyToMany->GetDescription()));
    // The owner's alias is the name of the inverse entity with an "s", "Item" + "s". Item keeps
    // its alias "items", and no third side appears.
    EXPECT_EQ("Customer|1|Items\nItem|0|items\n", Stored(db.manyToMany->GetId()));
}
