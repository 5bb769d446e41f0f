/*
 * Takes associations through their whole life in the service: generating datapacks, editing and
 * validating rows, committing them, proposing new ones and removing them. The fixture supplies a
 * model in which Order owns an association to Customer through the field customer_id, with the
 * aliases "orders" and "customer". The type and the parent connection shown in a row are derived
 * from the unique and required flags of the owner-side fields, so many checks look at Field rather
 * than Association. Tests that add model objects attach them and flush before they use the new ids
 * or run SQL. Ids are taken from the fixture's objects, not written as numbers.
 */
#include "modelservicefixture.h"

#include <Services/ModelObjects/servicemodelassociation.h>

#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <gtest/gtest.h>

using namespace ModelServiceTest;
using Services::CAssociationModelService;

namespace
{

// Narrow text for expected strings and SQL conditions; Wid gives the wide form that datapack cells
// take.
std::string Id(int id)
{
    return std::to_string(id);
}

WString Wid(int id)
{
    return WString(std::to_wstring(id).c_str());
}

// std::stoi throws on text that does not start with a number, so a null id, shown as "(NULL)",
// stops the test instead of passing as 0.
std::int32_t ReadIdOf(const std::string& text)
{
    return std::stoi(text);
}

// Most generators tested here define their own columns on such a datapack. The core attributes
// generator is given its columns by the test beforehand.
boost::shared_ptr<Quenta::Services::CContainerDatapack> Strict()
{
    return Quenta::Services::CContainerDatapack::Create(true);
}

// Reads the current value, that is, with any edit made since the row was generated.
std::string Cell(Quenta::Services::CDatapack& datapack, unsigned long row, const wchar_t* name)
{
    return N(datapack.GetRow(row)->GetValue(WString(name), false));
}

// Statements of the log that change Field rows.
int FieldUpdates(stModelServiceDb& db)
{
    // The match includes the brackets of the statements sent by the object layer. The tests' own
    // "UPDATE Field SET ..." has none and is therefore not counted.
    int count = 0;
    for (const std::string& entry : db.Sent())
        count += entry.find("UPDATE [Field]") != std::string::npos ? 1 : 0;
    return count;
}

} // namespace

TEST_F(CModelServiceTest, AssociationDatapackAndItsDerivedType)
{
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    ASSERT_TRUE(service.GenerateAssociationDatapack(db.manager, *datapack, db.association->GetId()));
    // The header names the columns, but null cells are left out of the row text. Caption,
    // description and visSplitted are null for the seeded association and so appear in the first
    // line only.
    EXPECT_EQ("columns: id projectId caption description aliasInverse aliasOwner entityOwnerName "
              "entityOwnerId entityInverseName entityInverseId associationTypeId "
              "associationTypeName associationParentConnectionId associationParentConnectionName "
              "visSplitted\n"
              "id=" + Id(db.association->GetId()) + " projectId=1 aliasInverse=customer "
              "aliasOwner=orders entityOwnerName=Order entityOwnerId=" + Id(db.order->GetId()) +
                  " entityInverseName=Customer entityInverseId=" + Id(db.customer->GetId()) +
                  " associationTypeId=one2many associationTypeName=one-to-many "
                  "associationParentConnectionId=optional associationParentConnectionName=0:1-* "
                  "(parent optional)\n",
              DatapackText(*datapack));

    // The flags of the owner-side fields decide; one unique or required field is enough.
    const struct {
        bool unique;
        bool required;
        const char* type;
        const char* connection;
    } cases[] = {{false, false, "one2many", "optional"},
                 {true, false, "one2one", "optional"},
                 {false, true, "one2many", "required"},
                 {true, true, "one2one", "required"}};
    // A second owner-side field is linked to the same association. The flags are switched on this
    // field alone while customer_id stays neither unique nor required, which shows that one
    // flagged field among several decides the result.
    TSingle<OrmModel::CField> second = db.NewField(db.order, "customer_code", "string", false, 2);
    TSingle<OrmModel::CAssociationField> link;
    link.CreateIfEmpty();
    link->SetAssociation(db.association);
    link->SetFromField(second);
    link->SetToField(db.customerName);
    db.Attach(link);
    // The two flags act independently: unique turns "one2many" into "one2one", and required turns
    // "optional" into "required". With {true, false} the row reads "one2one|optional".
    for (const auto& c : cases) {
        second->SetUnique(c.unique);
        second->SetRequired(c.required);
        db.Attach(second);
        // The new flags have to reach the database before the row is generated again, or the
        // derived type could still rest on the flags of the previous case.
        db.manager.Flush();
        service.GenerateAssociationDatapack(db.manager, *datapack, db.association->GetId());
        EXPECT_EQ(std::string(c.type) + "|" + c.connection,
                  Cell(*datapack, 0, L"associationTypeId") + "|" +
                      Cell(*datapack, 0, L"associationParentConnectionId"));
        // Derived cells must not look like edits, because the type is written back to the fields
        // only when its cells were changed.
        EXPECT_FALSE(datapack->GetRow(0)->IsModified());
    }
    // Display names are translated in the model's constants.
    Catalogue()["one-to-one"] = "eins zu eins";
    // The last case left both flags set, so the type is one-to-one and picks up the catalogue
    // entry. The name is translated, while the identifier "one2one" is what the code compares.
    service.GenerateAssociationDatapack(db.manager, *datapack, db.association->GetId());
    EXPECT_EQ("eins zu eins", Cell(*datapack, 0, L"associationTypeName"));
}

TEST_F(CModelServiceTest, AssociationTypeIsWrittenOnlyWhenEdited)
{
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    service.GenerateAssociationDatapack(db.manager, *datapack, db.association->GetId());
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    // Called for its side effect: it discards the statements logged so far, so the count that
    // follows covers the next call alone.
    db.Sent();
    service.ApplyAssociationTypeToFields(db.manager, row, db.association->GetId());
    EXPECT_EQ(0, FieldUpdates(db));

    // Only the parent connection changes: both flags are written.
    db.Exec("UPDATE Field SET [unique] = 1, tmpDirtyFlag = 0 WHERE id = " +
            Id(db.orderCustomerId->GetId()));
    // The database row was just given unique = 1 behind the service's back, with its dirty flag
    // cleared. Since the datapack row still says "one2many", applying the edited connection must
    // write unique = 0 next to required = 1.
    row.SetValue(WString(L"associationParentConnectionId"), WString(L"required"), false);
    service.ApplyAssociationTypeToFields(db.manager, row, db.association->GetId());
    EXPECT_EQ(1, FieldUpdates(db));
    // Reads unique, required and the dirty flag in that order. The dirty flag went from 0 to 1, so
    // the write also marks the field as changed.
    EXPECT_EQ("0|1|1\n", db.Rows("SELECT [unique], required, tmpDirtyFlag FROM Field WHERE id = " +
                                 Id(db.orderCustomerId->GetId())));
    // The association is marked as changed too, although only a field's columns were written.
    EXPECT_EQ("1\n", db.Rows("SELECT tmpDirtyFlag FROM Association"));
    // Other fields are left alone.
    EXPECT_EQ("0\n", db.Rows("SELECT ifnull(required, 0) FROM Field WHERE id = " +
                             Id(db.customerName->GetId())));

    // The identifiers are exact: "ONE2ONE" is not one-to-one.
    row.SetValue(WString(L"associationTypeId"), WString(L"ONE2ONE"), false);
    // An identifier that is not recognised gives no error. It simply counts as not one-to-one, so
    // unique is written as 0.
    service.ApplyAssociationTypeToFields(db.manager, row, db.association->GetId());
    EXPECT_EQ("0\n", db.Rows("SELECT [unique] FROM Field WHERE id = " + Id(db.orderCustomerId->GetId())));
    row.SetValue(WString(L"associationTypeId"), WString(L"one2one"), false);
    service.ApplyAssociationTypeToFields(db.manager, row, db.association->GetId());
    EXPECT_EQ("1\n", db.Rows("SELECT [unique] FROM Field WHERE id = " + Id(db.orderCustomerId->GetId())));
}

TEST_F(CModelServiceTest, AssociationChoiceListsAndProjectEntities)
{
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    // The final true puts a blank choice in front of the list, seen as the empty line after the
    // header. The next call passes false and gets no such line.
    service.GenerateAssociationTypesDatapack(db.manager, *datapack, 0, true);
    EXPECT_EQ("columns: id name\n\nid=one2many name=one-to-many\nid=one2one name=one-to-one\n",
              DatapackText(*datapack));
    // The same datapack is filled a second time, and no association type is left in the result:
    // the choice lists replace what was there.
    service.GenerateParentConnectionsDatapack(db.manager, *datapack, 0, false);
    EXPECT_EQ("columns: id name\nid=required name=1:1-* (parent required)\n"
              "id=optional name=0:1-* (parent optional)\n",
              DatapackText(*datapack));
    boost::shared_ptr<Quenta::Services::CContainerDatapack> entities = Strict();
    // Both projects have an entity called Customer. The id in the result is that of project 2's
    // entity, so the list is limited by project and not merely by name.
    service.InitProjectEntitiesDatapack(db.manager, *entities, 2, true);
    EXPECT_EQ("columns: id name\n\nid=" + Id(db.otherCustomer->GetId()) + " name=Customer\n",
              DatapackText(*entities));
}

TEST_F(CModelServiceTest, AssociationTemplateDocument)
{
    CAssociationModelService service;
    Quenta::CXmlManipulator document;
    // Without an inverse entity there is nothing to describe, and the document becomes a plain
    // "empty" element instead of an error.
    service.CreateAssociationTemplateDocument(document, db.manager, db.order, {});
    EXPECT_EQ("<empty/>", N(document.GetRootElement()->DumpToString(true)));
    // No template is set yet, so the document consists of the two entity names alone.
    service.CreateAssociationTemplateDocument(document, db.manager, db.order, db.customer);
    EXPECT_EQ("<association from=\"Order\" to=\"Customer\"/>",
              N(document.GetRootElement()->DumpToString(true)));
    db.SetTemplate(L"association", L"create",
                   WString(L"<association from=\"x\" caption=\"{entity-owner} has {entity-inverse}\"/>"));
    service.CreateAssociationTemplateDocument(document, db.manager, db.order, db.customer);
    // The template's from="x" is overwritten where it stands, and the "to" it lacks is added at
    // the end. Placeholders are replaced in the caption. The real entities therefore win over
    // whatever ends the template names.
    EXPECT_EQ("<association from=\"Order\" caption=\"Order has Customer\" to=\"Customer\"/>",
              N(document.GetRootElement()->DumpToString(true)));
    EXPECT_EQ("Order has Customer", N(service.GetRootAttributeValue(document, WString(L"caption"))));
    // An attribute that is not there gives empty text, not null, which N would have shown as
    // "(NULL)".
    EXPECT_EQ("", N(service.GetRootAttributeValue(document, WString(L"missing"))));
}

TEST_F(CModelServiceTest, EntityAssociationsFromEachSide)
{
    // An association from Customer to itself, added so that all three sides can be seen: foreign,
    // local and recursive.
    TSingle<OrmModel::CAssociation> self;
    self.CreateIfEmpty();
    self->SetFromEntity(db.customer);
    self->SetToEntity(db.customer);
    self->SetOwnerAlias(WString(L"children"));
    self->SetInverseAlias(WString(L"parent"));
    db.Attach(self);
    db.manager.Flush();
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    // The side is told from the entity asked about. Customer is the inverse end of the Order
    // association, so that one is "foreign" and its foreign entity is Order. The self-association
    // matches at both ends, yet gives one row, marked "recursive".
    service.GenerateEntityAssociationsDatapack(db.manager, *datapack, db.customer->GetId(), true);
    EXPECT_EQ("columns: id associationSide associationType associationTypeV description "
              "ownerEntity inverseEntity foreignEntity ownerAlias inverseAlias caption\n"
              "id=" + Id(db.association->GetId()) + " associationSide=foreign "
              "associationType=association associationTypeV=Foreign ownerEntity=Order "
              "inverseEntity=Customer foreignEntity=Order ownerAlias=orders inverseAlias=customer\n"
              "id=" + Id(self->GetId()) + " associationSide=recursive associationType=association "
              "associationTypeV=Recursion ownerEntity=Customer inverseEntity=Customer "
              "foreignEntity=Customer ownerAlias=children inverseAlias=parent\n",
              DatapackText(*datapack));
    // Column definitions are counted from zero in header order, so 7 is foreignEntity and 9 is
    // inverseAlias. Adding a column before them shifts these numbers.
    EXPECT_EQ("Foreign Entity", N(datapack->GetHeader().GetColumnDefinition(7).Caption));
    EXPECT_TRUE(datapack->GetHeader().GetColumnDefinition(9).Flag);

    // Without the clear flag rows are appended.
    service.GenerateEntityAssociationsDatapack(db.manager, *datapack, db.order->GetId(), false);
    // Two rows from Customer plus the one of Order. The appended row is at index 2, and the same
    // association that was foreign to Customer is local when asked from Order.
    ASSERT_EQ(3u, datapack->GetRowsCount());
    EXPECT_EQ("local|Local|Customer", Cell(*datapack, 2, L"associationSide") + "|" +
                                          Cell(*datapack, 2, L"associationTypeV") + "|" +
                                          Cell(*datapack, 2, L"foreignEntity"));
    // Person has no associations. With the clear flag set, the three earlier rows go even though
    // none take their place.
    service.GenerateEntityAssociationsDatapack(db.manager, *datapack, db.person->GetId(), true);
    EXPECT_EQ(0u, datapack->GetRowsCount());
}

TEST_F(CModelServiceTest, AssociationFieldPairs)
{
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    service.GenerateAssociationFieldsDatapack(db.manager, *datapack, db.association->GetId());
    // The repeated call must not double the list: one pair is expected, not two.
    service.GenerateAssociationFieldsDatapack(db.manager, *datapack, db.association->GetId());
    EXPECT_EQ("columns: inverseEntityId inverseEntityName inverseFieldId inverseFieldName "
              "ownerFieldName\n"
              "inverseEntityId=" + Id(db.customer->GetId()) + " inverseEntityName=Customer "
              "inverseFieldId=" + Id(db.Key(db.customer)->GetId()) + " inverseFieldName=id "
              "ownerFieldName=customer_id\n",
              DatapackText(*datapack));
    EXPECT_EQ("Owner Field", N(datapack->GetHeader().GetColumnDefinition(4).Caption));

    // Without field pairs the left joins still give the inverse entity.
    TSingle<OrmModel::CAssociation> bare;
    bare.CreateIfEmpty();
    bare->SetFromEntity(db.item);
    bare->SetToEntity(db.person);
    db.Attach(bare);
    db.manager.Flush();
    service.GenerateAssociationFieldsDatapack(db.manager, *datapack, bare->GetId());
    // The field cells and the owner field name are null and so do not appear. The row itself
    // remains, which still tells the user which entity the association points to.
    EXPECT_EQ("columns: inverseEntityId inverseEntityName inverseFieldId inverseFieldName "
              "ownerFieldName\ninverseEntityId=" + Id(db.person->GetId()) +
                  " inverseEntityName=Person\n",
              DatapackText(*datapack));

    // This datapack is created with false because no generator runs on it, so nobody has defined
    // the "deleted" column that the marking writes.
    boost::shared_ptr<Quenta::Services::CContainerDatapack> loose =
        Quenta::Services::CContainerDatapack::Create(false);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = loose->AddRow();
    service.MarkNewAssociationFieldsDatapackRowDeleted(*loose, *row);
    // Marking a row again keeps it deleted; the call sets the mark and does not toggle it.
    service.MarkNewAssociationFieldsDatapackRowDeleted(*loose, *row);
    EXPECT_EQ("true", N(row->GetValue(WString(L"deleted"), false)));
    EXPECT_TRUE(row->IsModified(WString(L"deleted")));
}

TEST_F(CModelServiceTest, AssociationAliasesAgainstAssociationsAndManyToMany)
{
    CAssociationModelService service;
    const int customer = db.customer->GetId();
    const int item = db.item->GetId();
    const int order = db.order->GetId();
    const int own = db.association->GetId();
    // Each check starts with a result of its own, so findings do not pile up. The skipped id is
    // that of the association being edited, which would otherwise clash with its own stored
    // aliases.
    auto check = [&](int owner, int inverse, const wchar_t* ownerAlias,
                     const wchar_t* inverseAlias, int skipped) {
        Quenta::Services::CValidatorResultHolder result;
        service.ValidateAssociationAliasUniqueness(db.manager, owner, inverse,
                                                   WString(ownerAlias), WString(inverseAlias),
                                                   skipped, kNoId, result);
        return Findings(result);
    };
    // Its own aliases are no clash; another association's are.
    EXPECT_EQ("valid", check(order, customer, L"orders", L"customer", own));
    // With nothing skipped, the stored association itself supplies the clash: Order already uses
    // "customer" to reach Customer. The owner alias "x" is free and adds no finding.
    EXPECT_EQ("3 aliasInverse: Alias [customer] already exists in association from [Order] to "
              "[Customer].",
              check(order, customer, L"x", L"customer", kNoId));
    // An owner alias is a name seen from the inverse entity. Customer already has "orders" for
    // reaching Order, so Item cannot take it for its own association to Customer, although the
    // owners differ.
    EXPECT_EQ("3 aliasOwner: Alias [orders] already exists in association from [Order] to "
              "[Customer].",
              check(item, customer, L"orders", L"", kNoId));
    // The many-to-many sides: Customer reaches Item as "items".
    EXPECT_EQ("3 aliasInverse: Alias [items] already exists in MN association between [Item] and "
              "[Customer].",
              check(customer, order, L"", L"items", kNoId));
    // One other association and one many-to-many association: two findings.
    TSingle<OrmModel::CAssociation> second;
    // This association gives Customer the name "items" for reaching Item, the same name the
    // many-to-many association already provides there.
    second.CreateIfEmpty();
    second->SetFromEntity(db.item);
    second->SetToEntity(db.customer);
    second->SetOwnerAlias(WString(L"items"));
    db.Attach(second);
    db.manager.Flush();
    // Ordinary associations are reported before many-to-many ones. Both findings concern the one
    // alias, so the check does not stop at the first clash.
    EXPECT_EQ("3 aliasInverse: Alias [items] already exists in association from [Item] to "
              "[Customer].\n"
              "3 aliasInverse: Alias [items] already exists in MN association between [Item] and "
              "[Customer].",
              check(customer, order, L"", L"items", kNoId));
    // A self-association with equal aliases.
    EXPECT_EQ("3 aliasOwner: You cannot define the same alias [kin] for both sides of "
              "self-association.",
              check(order, order, L"kin", L"kin", kNoId));
    // At a self-association both aliases are names on the same entity, so they must differ from
    // each other. "kin" and "kind" do.
    EXPECT_EQ("valid", check(order, order, L"kin", L"kind", kNoId));
    // Empty aliases are not compared with anything, so leaving both out is valid.
    EXPECT_EQ("valid", check(order, customer, L"", L"", kNoId));
}

TEST_F(CModelServiceTest, AssociationRowCheckAndCommit)
{
    db.SetTemplate(L"association", L"update",
                   WString(L"<association description=\"{entity-owner} to {entity-inverse}\"/>"));
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    service.GenerateAssociationDatapack(db.manager, *datapack, db.association->GetId());
    Quenta::Services::CDatapackRow& row = *datapack->GetRow(0);
    EXPECT_EQ("valid", Findings(service.ValidateAssociationDatapackRow(db.manager, row)));
    // With both ends null the check reports both in one pass, owner first. Both findings are filed
    // under "name", not under the cells concerned.
    row.SetValue(WString(L"entityOwnerId"), Null(), false);
    row.SetValue(WString(L"entityInverseId"), Null(), false);
    EXPECT_EQ("3 name: Please enter owner entity\n3 name: Please enter inverse entity",
              Findings(service.ValidateAssociationDatapackRow(db.manager, row)));
    // The ends are put back so that the row can be committed.
    row.SetValue(WString(L"entityOwnerId"), Wid(db.order->GetId()), false);
    row.SetValue(WString(L"entityInverseId"), Wid(db.customer->GetId()), false);

    row.SetValue(WString(L"caption"), WString(L"buyer"), false);
    row.SetValue(WString(L"aliasOwner"), WString(L"purchases"), false);
    // The text "YES" is stored as 1: flags in a row may be written in words and upper case.
    row.SetValue(WString(L"visSplitted"), WString(L"YES"), false);
    row.SetValue(WString(L"associationParentConnectionId"), WString(L"required"), false);
    EXPECT_EQ(db.association->GetId(), service.CommitAssociationDatapackRow(db.manager, row));
    // Caption and owner alias come from the row, the inverse alias was left as it was, and the
    // description comes from the update template, which fills in both entity names.
    EXPECT_EQ("buyer|purchases|customer|1|Order to Customer\n",
              db.Rows("SELECT caption, ownerAlias, inverseAlias, visSplitted, description FROM "
                      "Association"));
    // The edited parent connection was passed on to the owner-side field as part of the same
    // commit.
    EXPECT_EQ("1\n", db.Rows("SELECT required FROM Field WHERE id = " + Id(db.orderCustomerId->GetId())));
    EXPECT_EQ(Id(db.association->GetId()), N(row.GetValue(WString(L"id"), false)));

    // Zero is not taken as a request for a new association. Only a null id leads to creation, as
    // the next step shows.
    row.SetValue(WString(L"id"), WString(L"0"), false);
    EXPECT_EQ("Association is NULL. Invalid Association ID = [0]",
              MessageOf([&] { service.CommitAssociationDatapackRow(db.manager, row); }));

    // A row without id makes a new association from the template.
    row.SetValue(WString(L"id"), Null(), false);
    // The rest of the row stays as it was edited above. The new association therefore runs from
    // Item to Customer and inherits the caption "buyer", while the owner alias is the new
    // "things".
    row.SetValue(WString(L"entityOwnerId"), Wid(db.item->GetId()), false);
    row.SetValue(WString(L"aliasOwner"), WString(L"things"), false);
    const std::int32_t created = service.CommitAssociationDatapackRow(db.manager, row);
    EXPECT_NE(db.association->GetId(), created);
    EXPECT_EQ("buyer|things|" + Id(db.item->GetId()) + "|" + Id(db.customer->GetId()) + "\n",
              db.Rows("SELECT caption, ownerAlias, fromEntity_id, toEntity_id FROM Association "
                      "WHERE id = " + Id(created)));
}

TEST_F(CModelServiceTest, AssociationCoreAttributes)
{
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> core = Strict();
    // The generator fills these columns but is given a datapack that already has them, so they are
    // defined here first.
    for (const wchar_t* name : {L"caption", L"name", L"type", L"value", L"helpText"})
        core->DefineColumn(WString(name), Quenta::Services::enmColumnDataTypeString,
                           Quenta::Services::enmColumnTypeNormal, true, true);
    service.GenerateCoreAttributesDatapack(db.manager, *core, db.association->GetId());
    std::string rows;
    for (unsigned long i = 0; i < core->GetRowsCount(); ++i)
        rows += Cell(*core, i, L"caption") + "|" + Cell(*core, i, L"name") + "|" +
                Cell(*core, i, L"type") + "|" + Cell(*core, i, L"value") + "\n";
    // The unset texts are shown as null, but the unset split flag reads "false": its type
    // "bool-nn" is always shown as one of the two values.
    EXPECT_EQ("caption|caption|string|(NULL)\ndescription|description|string|(NULL)\n"
              "inverse-alias|aliasInverse|string|customer\nowner-alias|aliasOwner|string|orders\n"
              "split|visSplitted|bool-nn|false\n",
              rows);
    // Both aliases would then be "orders". That is accepted because the two ends are different
    // entities, so the names never meet on one of them.
    core->GetRootRow()->SetValue(WString(L"name"), WString(L"aliasInverse"), false);
    core->GetRootRow()->SetValue(WString(L"value"), WString(L"orders"), false);
    EXPECT_EQ("valid", Findings(service.ValidateCoreAttributesDatapack(db.manager, *core,
                                                                       db.association->GetId())));
    // The root row is overwritten, so the request now concerns the split flag alone. Validation
    // stored nothing, and the inverse alias is still "customer" after the commit.
    core->GetRootRow()->SetValue(WString(L"name"), WString(L"visSplitted"), false);
    core->GetRootRow()->SetValue(WString(L"value"), WString(L"true"), false);
    EXPECT_TRUE(service.CommitCoreAttributesDatapack(db.manager, *core, db.association->GetId()));
    EXPECT_EQ("1|customer\n", db.Rows("SELECT visSplitted, inverseAlias FROM Association"));
}

TEST_F(CModelServiceTest, NewAssociationProposalsReplaceOnlyTheirOwn)
{
    db.SetTemplate(L"association", L"create", WString(L"<association inverseAlias=\"{entity-inverse}\"/>"));
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    // MessageOf returns "no failure" when nothing was thrown. Comparing with it makes an
    // unexpected exception show its text and ends the test before the row is read.
    ASSERT_EQ("no failure", MessageOf([&] {
        service.GenerateNewAssociationDatapack(db.manager, *datapack, kNoId, 1, db.item->GetId(),
                                               kNoId);
    }));
    EXPECT_EQ("columns: id projectId caption description aliasInverse aliasOwner entityOwnerName "
              "entityOwnerId entityInverseName entityInverseId associationTypeId "
              "associationTypeName associationParentConnectionId associationParentConnectionName "
              "visSplitted\nprojectId=1 entityOwnerId=" + Id(db.item->GetId()) + "\n",
              DatapackText(*datapack));
    // With an owner but no inverse entity the row has no id and nothing was created: the count is
    // still the one seeded association.
    EXPECT_EQ(1, db.Count("Association"));

    // Once both ends are known, a real association is created as a proposal and its id is put in
    // the row. The count goes from 1 to 2, and the template supplies the alias "Person".
    ASSERT_EQ("no failure", MessageOf([&] {
        service.GenerateNewAssociationDatapack(db.manager, *datapack, kNoId, 1, db.item->GetId(),
                                               db.person->GetId());
    }));
    const std::int32_t first = ReadIdOf(Cell(*datapack, 0, L"id"));
    EXPECT_EQ("Person", Cell(*datapack, 0, L"aliasInverse"));
    EXPECT_EQ(2, db.Count("Association"));
    // The previous proposal's id is handed back, so the service removes that one before it makes
    // the next. One goes and one comes, and the count stays at 2.
    service.GenerateNewAssociationDatapack(db.manager, *datapack, first, 1, db.item->GetId(),
                                           db.employee->GetId());
    const std::int32_t second = ReadIdOf(Cell(*datapack, 0, L"id"));
    EXPECT_NE(first, second);
    EXPECT_EQ(0, db.Count("Association", "id = " + Id(first)));
    EXPECT_EQ(2, db.Count("Association"));

    // Any other association handed back as the previous one is refused and stays.
    EXPECT_EQ("Association [" + Id(db.association->GetId()) +
                  "] is no proposal of this editor and is not removed",
              MessageOf([&] {
                  service.GenerateNewAssociationDatapack(db.manager, *datapack,
                                                         db.association->GetId(), 1, kNoId, kNoId);
              }));
    // A refusal must come before any removal, so the seeded association has to be there
    // afterwards.
    EXPECT_EQ(1, db.Count("Association", "id = " + Id(db.association->GetId())));
    // A committed proposal is the user's.
    service.CommitAssociationDatapackRow(db.manager, *datapack->GetRow(0));
    // The id is the one this service proposed itself, but the commit ended its standing as a
    // proposal. Handing it back now fails, and the count below shows that nothing was removed or
    // added.
    EXPECT_NE("no failure", MessageOf([&] {
                  service.GenerateNewAssociationDatapack(db.manager, *datapack, second, 1, kNoId,
                                                         kNoId);
              }));
    EXPECT_EQ(2, db.Count("Association"));
}

TEST_F(CModelServiceTest, NewAssociationFieldsAreProposedFreeInTheOwnerEntity)
{
    db.SetTemplate(L"field", L"create", L"association-field",
                   WString(L"<field name=\"{entity-inverse#CFL}_{field-inverse}\" type=\"x\"/>"));
    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    // Order already has "customer_id": the proposal is renamed.
    service.GenerateNewAssociationFieldsDatapack(db.manager, *datapack, db.customer->GetId(),
                                                 db.order->GetId(), false);
    // The template turns Customer and its key "id" into "customer_id". Order has a field of that
    // name, so a number is appended and the proposal becomes "customer_id2".
    ASSERT_EQ(1u, datapack->GetRowsCount());
    EXPECT_EQ("customer_id2|id|Customer", Cell(*datapack, 0, L"ownerFieldName") + "|" +
                                              Cell(*datapack, 0, L"inverseFieldName") + "|" +
                                              Cell(*datapack, 0, L"inverseEntityName"));
    // The last argument decides whether the inverse field column is visible: false gives the
    // visible type here, true gives the normal type further down.
    EXPECT_EQ(Quenta::Services::enmColumnTypeVisible,
              datapack->GetHeader().GetColumnDefinition(WString(L"inverseFieldName")).ColumnType);

    // Two key fields whose template gives one name: the proposals are made distinct.
    db.SetTemplate(L"field", L"create", L"association-field",
                   WString(L"<field name=\"{entity-inverse#CFL}_ref\"/>"));
    // Item now has two key fields. Since the template leaves out the field's name, both rows start
    // from the same text "item_ref".
    db.NewField(db.item, "code", "string", true, 1)->SetSize(12);
    db.manager.Flush();
    datapack = Strict();
    service.GenerateNewAssociationFieldsDatapack(db.manager, *datapack, db.item->GetId(),
                                                 db.order->GetId(), true);
    ASSERT_EQ(2u, datapack->GetRowsCount());
    // Names are compared with the proposals already in the datapack as well as with the entity's
    // fields. The first row keeps "item_ref" and the second moves on to "item_ref2".
    EXPECT_EQ("item_ref|item_ref2",
              Cell(*datapack, 0, L"ownerFieldName") + "|" + Cell(*datapack, 1, L"ownerFieldName"));
    EXPECT_EQ(Quenta::Services::enmColumnTypeNormal,
              datapack->GetHeader().GetColumnDefinition(WString(L"inverseFieldName")).ColumnType);
    // A row proposed again keeps clear of the other row and of the owner's fields.
    service.RegenerateOwnerFieldName(db.manager, datapack->GetRow(1).get());
    // The row's own name does not count as taken while it is proposed again. Otherwise "item_ref2"
    // would give way to a higher number at each call.
    EXPECT_EQ("item_ref2", Cell(*datapack, 1, L"ownerFieldName"));
    // A null row is accepted and must not throw.
    service.RegenerateOwnerFieldName(db.manager, nullptr);

    // The row is appended to the two that exist and knows its entity, Item, from the start. An id
    // that belongs to no entity is an error.
    service.AddEmptyFieldToDatapack(db.manager, *datapack, db.item->GetId());
    EXPECT_EQ(3u, datapack->GetRowsCount());
    EXPECT_EQ("Item", Cell(*datapack, 2, L"inverseEntityName"));
    EXPECT_EQ("Error, can't get owner entity [77]",
              MessageOf([&] { service.AddEmptyFieldToDatapack(db.manager, *datapack, 77); }));

    // Without an inverse entity there is nothing to refer to, so the three rows are cleared and no
    // error is raised.
    service.GenerateNewAssociationFieldsDatapack(db.manager, *datapack, kNoId, db.order->GetId(),
                                                 false);
    EXPECT_EQ(0u, datapack->GetRowsCount());
}

TEST_F(CModelServiceTest, NewAssociationFieldsCheckAndCommit)
{
    db.SetTemplate(L"field", L"create", L"association-field",
                   WString(L"<field name=\"{entity-inverse#CFL}_{field-inverse}\" type=\"x\"/>"));
    db.NewField(db.item, "code", "string", true, 1)->SetSize(12);
    db.manager.Flush();
    // An association from Person to Item that has no field pairs yet. It must be flushed first,
    // because the commit below refers to it by id.
    TSingle<OrmModel::CAssociation> association;
    association.CreateIfEmpty();
    association->SetFromEntity(db.person);
    association->SetToEntity(db.item);
    db.Attach(association);
    db.manager.Flush();

    CAssociationModelService service;
    boost::shared_ptr<Quenta::Services::CContainerDatapack> datapack = Strict();
    service.GenerateNewAssociationFieldsDatapack(db.manager, *datapack, db.item->GetId(),
                                                 db.person->GetId(), true);
    ASSERT_EQ(2u, datapack->GetRowsCount());
    EXPECT_EQ("valid", Findings(service.ValidateAssociationFieldsDatapack(db.manager, *datapack)));
    // Row 0 loses both names and would fail the check twice, once for each field.
    datapack->GetRow(0)->SetValue(WString(L"ownerFieldName"), WString(L""), false);
    datapack->GetRow(0)->SetValue(WString(L"inverseFieldName"), WString(L""), false);
    EXPECT_EQ("3 name: Please enter owner field name\n3 name: Please enter inverse field name",
              Findings(service.ValidateAssociationFieldsDatapack(db.manager, *datapack)));
    // Both "YES" and "2" count as deleted. The names of row 0 are still empty, so a valid result
    // shows that deleted rows are left out of the check.
    for (const wchar_t* mark : {L"YES", L"2"}) {
        datapack->GetRow(0)->SetValue(WString(L"deleted"), WString(mark), false);
        EXPECT_EQ("valid", Findings(service.ValidateAssociationFieldsDatapack(db.manager, *datapack)));
    }
    // With both rows deleted there is no field pair left, which is an error of its own.
    datapack->GetRow(1)->SetValue(WString(L"deleted"), WString(L"yes"), false);
    EXPECT_EQ("3 name: Cannot create association without defined association fields",
              Findings(service.ValidateAssociationFieldsDatapack(db.manager, *datapack)));
    // "-1" does not count as deleted, so row 1 is live again, while row 0 still holds the "2" from
    // the loop.
    datapack->GetRow(1)->SetValue(WString(L"deleted"), WString(L"-1"), false);

    // Row 0 stays dropped; row 1 becomes the one field pair, unique and required.
    EXPECT_TRUE(service.CommitNewAssociationFieldsDatapack(db.manager, *datapack,
                                                           association->GetId(),
                                                           WString(L"one2one"),
                                                           WString(L"required")));
    // Type "string" and size 12 are copied from the referenced field "code", not from the
    // template, whose type is "x". The field is made in Person, the owner, and the two texts
    // "one2one" and "required" give the flags 1 and 1.
    EXPECT_EQ("item_code|string|12|1|1|" + Id(db.person->GetId()) + "\n",
              db.Rows("SELECT f.name, f.type, f.size, f.[unique], f.required, f.entity_id FROM "
                      "AssociationField af JOIN Field f ON f.id = af.fromField_id WHERE "
                      "af.association_id = " + Id(association->GetId())));
    // The other half of the pair points at "code". The key "id" belonged to the dropped row 0 and
    // is not linked.
    EXPECT_EQ("code\n", db.Rows("SELECT t.name FROM AssociationField af JOIN Field t ON t.id = "
                                "af.toField_id WHERE af.association_id = " +
                                Id(association->GetId())));
    // Letter case counts: "ONE2ONE" makes fields that are not unique.
    datapack->GetRow(1)->SetValue(WString(L"ownerFieldName"), WString(L"item_code_b"), false);
    // A second commit to the same association adds another pair, so the row was given a field name
    // that is still free in Person.
    service.CommitNewAssociationFieldsDatapack(db.manager, *datapack, association->GetId(),
                                               WString(L"ONE2ONE"), WString(L"optional"));
    EXPECT_EQ("0|0\n", db.Rows("SELECT ifnull([unique], 0), ifnull(required, 0) FROM Field WHERE "
                               "name = 'item_code_b'"));

    // A row that references no field is refused before anything is made.
    const int fields = db.Count("Field");
    // The id cell decides which field is referenced. The row's inverse field name is still a
    // proper one, yet the commit is refused.
    datapack->GetRow(1)->SetValue(WString(L"inverseFieldId"), WString(L"777"), false);
    EXPECT_EQ("Can't find referenced field with ID = [777]", MessageOf([&] {
                  service.CommitNewAssociationFieldsDatapack(db.manager, *datapack,
                                                             association->GetId(),
                                                             WString(L"one2many"), Null());
              }));
    // The count is the same as before the refused commit, so no owner field was left without its
    // counterpart.
    EXPECT_EQ(fields, db.Count("Field"));
    // The row still refers to field 777 as well, but the message speaks of the association: it is
    // looked up before the rows are.
    EXPECT_EQ("Can't find Association with ID = 777", MessageOf([&] {
                  service.CommitNewAssociationFieldsDatapack(db.manager, *datapack, 777,
                                                             WString(L"one2many"), Null());
              }));
}

TEST_F(CModelServiceTest, AssociationRemovalQuestionsAndTheOwnerFields)
{
    CAssociationModelService service;
    Catalogue()["Association Remove"] = "translated";
    Quenta::Services::CDataCommandResultHolder first =
        service.GetRemoveConfirmationParams(db.manager, db.association->GetId());
    // The catalogue holds a translation for this very text, and still the original comes back: the
    // caption is delivered untranslated.
    EXPECT_EQ("Association Remove", N(first->GetParam(WString(L"caption"), true)));
    EXPECT_EQ("Do you want to remove association [Order - Customer] from your model?",
              N(first->GetParam(WString(L"message"), true)));
    // One field gets an empty name to show how the question lists it. With the seeded customer_id
    // there are three pairs.
    TSingle<OrmModel::CField> shopId = db.NewField(db.order, "", "integer", false, 3);
    TSingle<OrmModel::CField> third = db.NewField(db.order, "shop_id", "integer", false, 4);
    for (auto& field : {shopId, third}) {
        TSingle<OrmModel::CAssociationField> link;
        link.CreateIfEmpty();
        link->SetAssociation(db.association);
        link->SetFromField(field);
        link->SetToField(db.Key(db.customer));
        db.Attach(link);
    }
    db.manager.Flush();
    Quenta::Services::CDataCommandResultHolder second =
        service.GetRemoveAlsoAssociationFieldsParams(db.manager, db.association->GetId());
    EXPECT_EQ("Association Fields Remove", N(second->GetParam(WString(L"caption"), true)));
    // A field without a name keeps its place in the list, which is why two commas follow each
    // other. The fields are listed in the order in which they were linked.
    EXPECT_EQ("Do you want to remove association fields [customer_id, , shop_id] from owner "
              "entity [Order]?",
              N(second->GetParam(WString(L"message"), true)));

    // "No": the owner fields stay.
    const int uid = db.association->GetUid();
    // Leaving out the last argument means that the owner fields are kept. The field pairs are
    // removed in either case, because they cannot stand without the association.
    EXPECT_TRUE(service.RemoveAssociation(db.manager, db.association->GetId()));
    EXPECT_EQ(0, db.Count("Association"));
    EXPECT_EQ(0, db.Count("AssociationField"));
    EXPECT_EQ(1, db.Count("Field", "name = 'customer_id'"));
    // The deletion is recorded under the association's uid, not its id, and the uid was read
    // before the removal.
    EXPECT_EQ(1, db.Count("DeletedObject", "objectUid = " + Id(uid)));
    EXPECT_EQ("Can't find Association with ID = " + Id(db.association->GetId()),
              MessageOf([&] { service.RemoveAssociation(db.manager, db.association->GetId()); }));
}

TEST_F(CModelServiceTest, AssociationRemovalWithTheOwnerFields)
{
    CAssociationModelService service;
    const int fields = db.Count("Field");
    // True also removes the fields on the owner side. The pair is customer_id in Order and the key
    // of Customer, so exactly one field goes.
    EXPECT_TRUE(service.RemoveAssociation(db.manager, db.association->GetId(), true));
    EXPECT_EQ(0, db.Count("Association"));
    EXPECT_EQ(0, db.Count("Field", "name = 'customer_id'"));
    EXPECT_EQ(fields - 1, db.Count("Field"));
    // The referenced key field stays.
    EXPECT_EQ(1, db.Count("Field", "id = " + Id(db.Key(db.customer)->GetId())));
}

TEST_F(CModelServiceTest, AssociationCreationAndUpdateTemplates)
{
    db.SetTemplate(L"association", L"create",
                   WString(L"<association ownerAlias=\"{entity-owner}\" inverseAlias=\"{entity-inverse}\"/>"));
    CAssociationModelService service;
    // A quote, a less-than sign and an ampersand have special meaning in XML attributes. The name
    // passes through the template document and must come back unchanged as the owner alias.
    db.person->SetName(WString(L"Per\"son<&"));
    CAssociationModelService::TAssociation created =
        service.CreateNewAssociationByTemplate(db.manager, db.person->GetId(), db.item->GetId());
    ASSERT_TRUE(created);
    EXPECT_EQ("Per\"son<&|Item", N(created->GetOwnerAlias()) + "|" + N(created->GetInverseAlias()));
    // Compares the objects themselves, not their ids: the new association has to be tied to the
    // very entities already loaded here.
    EXPECT_EQ(db.person.Get(), created->GetFromEntity(false).Get());
    EXPECT_EQ(db.item.Get(), created->GetToEntity(false).Get());
    // A missing entity: the document names no model element, nothing is made.
    EXPECT_TRUE(service.CreateNewAssociationByTemplate(db.manager, db.person, {}).IsEmpty());

    // No update template is set at this point, and the call has to pass without an exception.
    service.UpdateAssociationByTemplate(db.manager, db.association);
    db.SetTemplate(L"association", L"update", WString(L"<association/>"));
    // With a template in place the loader is made to return the association created above instead
    // of the one being updated. The service notices the difference and refuses it, as it does for
    // projects.
    Loads().impostor = COrmObjectSingleContainer(created);
    EXPECT_EQ("Invalid template function loader. Integrity error...",
              MessageOf([&] { service.UpdateAssociationByTemplate(db.manager, db.association); }));
}
