/*
 * Serves an association editor through datapacks: queries load an association, its field pairs and
 * an entity's associations into rows, and edited rows are validated and committed back to the
 * repository objects. Column tables drive both the definition of a datapack and the select list of
 * its query, so the two stay in step. A new association starts as a stored proposal, which a
 * commit turns into a lasting one and a later request for a proposal may discard. The association
 * type and the parent connection are derived from the Unique and Required flags of the owner-side
 * fields and are written back to those flags. The field pairs of a new association are committed
 * apart from its row and need the id that the row's commit returns.
 */
#include <Services/ModelObjects/servicemodelassociation.h>

#include <Services/ModelObjects/datapackcolumns.h>
#include <Services/ModelObjects/datapackquery.h>
#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/relationends.h>
#include <Services/ModelObjects/relationfieldpairs.h>
#include <Services/ModelObjects/relationservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/repositoryassociation.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositorymanytomanyassociation.h>
#include <OrmModel/schema/associationfieldtags.h>
#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <string>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

// Goes with the message texts and column titles of this service. The names of association types
// and parent connections use kConstants instead.
const char kContext[] = "Services::CAssociationModelService";
// Context for the names of types and parent connections. The association row and the choice lists
// both translate with it, so that a row's name column and the matching choice read the same.
const char kConstants[] = "Constants::Model";
// Key under which proposals are stored, discarded and forgotten. These calls must agree on it, or
// a committed association could still be taken for a proposal and discarded.
const char kProvisionalKind[] = "Association";

typedef CAssociationModelService::TAssociation TAssociation;
typedef CAssociationModelService::TEntity TEntity;
typedef OrmModel::TSingle<OrmModel::CField> TField;
typedef OrmModel::ProjectModel PM;
typedef PM::Association A;
typedef PM::AssociationField AF;
typedef OrmModel::CAssociationRepository TAssociations;
// How messages name an association.
const wchar_t kKind[] = L"Association";

// The first name of an entry is also a column of AssociationColumns(), because CoreRecord() pairs
// this table with the methods that generate, validate and commit that datapack. Rename an
// attribute in both places or in neither.
const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"caption", L"string", nullptr, L"Caption of the association."},
        {L"description", L"string", nullptr,
         L"Association description. Will not be exported to the definition files."},
        {L"aliasInverse", L"string", L"inverse-alias", L"Inverse Alias."},
        {L"aliasOwner", L"string", L"owner-alias", L"Owner alias."},
        {L"visSplitted", L"bool-nn", L"split",
         L"When true, association connector will be drawn as rwo divided parts."},
    };
    return attributes;
}

// A pair's row names the inverse entity; new fields go to the owner entity.
const CRelationFieldPairs& Pairs()
{
    // Built on first use and then shared by the field pair methods. It is constant and holds names
    // alone; the datapack, row or manager to work on comes with each call.
    static const CRelationFieldPairs pairs(kContext, L"association-field", {L"inverseEntityId"},
                                           L"inverseEntityName", {}, L"ownerEntityId");
    return pairs;
}

// The association "a" with its owner entity "ef" and, when asked, its inverse entity "et".
TQueryTables AssociationTables(bool bWithInverse)
{
    // The aliases are a contract with the column tables, which name them in their sources. A
    // column read from "et" needs a call with bWithInverse set, otherwise the query has no such
    // table.
    TQueryTables tables = {Table<A>(L"a"), Joined<A::Associations::FromEntity>(L"ef", L"a")};
    if (bWithInverse)
        tables.push_back(Joined<A::Associations::ToEntity>(L"et", L"a"));
    return tables;
}

// The association "a" with its field pairs "af" and their owner-side fields "ff"; when asked,
// also the referenced fields "ft" and the inverse entity "et".
TQueryTables FieldPairTables(bool bWithReferenced)
{
    // The order matters: "ff" is joined from "af", so "af" has to be listed before it. The alias
    // "ff" is also written out in the sum expressions of FillAssociationTypeColumns.
    TQueryTables tables = {Table<A>(L"a"), Joined<A::Associations::AssociationFields>(L"af", L"a"),
                           Joined<AF::Associations::FromField>(L"ff", L"af")};
    if (bWithReferenced) {
        // The type columns look at owner-side fields alone and do without these two joins; the
        // field pair list shows both ends and needs them.
        tables.push_back(Joined<AF::Associations::ToField>(L"ft", L"af"));
        tables.push_back(Joined<A::Associations::ToEntity>(L"et", L"a"));
    }
    return tables;
}

// The association datapack as its query reads it; the type columns follow from the fields.
const TDatapackColumns& AssociationColumns()
{
    // The four columns with an empty source are defined in the datapack but have no place in the
    // query. FillAssociationTypeColumns computes them afterwards from the flags of the owner-side
    // fields.
    static const TDatapackColumns columns = {
        {L"id", kHiddenNumber, From<A::Id>(L"a")},
        {L"projectId", kHiddenNumber, From<A::OwnerProjectId>(L"a")},
        {L"caption", kText, From<A::Caption>(L"a")},
        {L"description", kText, From<A::Description>(L"a")},
        {L"aliasInverse", kText, From<A::InverseAlias>(L"a")},
        {L"aliasOwner", kText, From<A::OwnerAlias>(L"a")},
        {L"entityOwnerName", kText, From<PM::Entity::Name>(L"ef")},
        {L"entityOwnerId", kNumber, From<PM::Entity::Id>(L"ef")},
        {L"entityInverseName", kText, From<PM::Entity::Name>(L"et")},
        {L"entityInverseId", kNumber, From<PM::Entity::Id>(L"et")},
        {L"associationTypeId", kHiddenText, {}},
        {L"associationTypeName", kText, {}},
        {L"associationParentConnectionId", kHiddenText, {}},
        {L"associationParentConnectionName", kText, {}},
        {L"visSplitted", kFlag, From<A::VisSplitted>(L"a")},
    };
    return columns;
}

// The entity's associations from one side, the texts quoted for the statement.
struct stSide {
    // This text and the next are put into the select list as expressions, so each carries its own
    // single quotes. Without them the database would read the word as a column name.
    const wchar_t* side;
    const wchar_t* shown;
    // Compares the association's from entity with the entity being listed; toOperator does the
    // same for the to entity. The two conditions apply together.
    Quenta::Orm::Operators::TenmExpressionOperator fromOperator;
    Quenta::Orm::Operators::TenmExpressionOperator toOperator;
    // Whether "et" is joined. When it is false, the foreign alias has to be "ef", since "et" does
    // not exist in that query.
    bool bJoinTo;
    const wchar_t* foreignAlias;
};

// Names, types and order of the columns are the same for each side and only the sources differ.
// The three queries can therefore append to one datapack, and InitEntityAssociationsDatapack can
// define it from whichever side it likes. In a recursive association both ends are the same
// entity, so the inverse name is read from "ef" as well.
TDatapackColumns EntityAssociationColumns(const stSide& side)
{
    return {
        {L"id", kHiddenNumber, From<A::Id>(L"a")},
        {L"associationSide", kHiddenText, Expression(side.side)},
        {L"associationType", kHiddenText, Expression(L"'association'")},
        {L"associationTypeV", kShownText, Expression(side.shown)},
        {L"description", kHiddenText, From<A::Description>(L"a")},
        {L"ownerEntity", kHiddenText, From<PM::Entity::Name>(L"ef")},
        {L"inverseEntity", kHiddenText, From<PM::Entity::Name>(side.bJoinTo ? L"et" : L"ef")},
        {L"foreignEntity", kShownText, From<PM::Entity::Name>(side.foreignAlias)},
        {L"ownerAlias", kShownText, From<A::OwnerAlias>(L"a")},
        {L"inverseAlias", kShownText, From<A::InverseAlias>(L"a")},
        {L"caption", kHiddenText, From<A::Caption>(L"a")},
    };
}

// From = E always except for the foreign side, where To = E and From != E.
const stSide kSides[] = {
    {L"'local'", L"'Local'", Quenta::Orm::Operators::enmOperatorEqual,
     Quenta::Orm::Operators::enmOperatorNotEqual, true, L"et"},
    {L"'foreign'", L"'Foreign'", Quenta::Orm::Operators::enmOperatorNotEqual,
     Quenta::Orm::Operators::enmOperatorEqual, true, L"ef"},
    {L"'recursive'", L"'Recursion'", Quenta::Orm::Operators::enmOperatorEqual,
     Quenta::Orm::Operators::enmOperatorEqual, false, L"ef"},
};

} // namespace

// ---- The association datapack

bool CAssociationModelService::InitAssociationDatapack(Quenta::Services::CDatapack& datapack)
{
    DefineColumns(datapack, AssociationColumns());
    return true;
}

// The row must be loaded before the type columns are filled, because FillAssociationTypeColumns
// writes into row 0 and does not add a row itself.
bool CAssociationModelService::GenerateAssociationDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t associationId)
{
    FillRowsById(manager, datapack, AssociationColumns(), AssociationTables(true),
                 From<A::Id>(L"a"), associationId);
    FillAssociationTypeColumns(manager, datapack, associationId);
    return true;
}

// Derives type and parent connection by summing the flags over the association's owner-side
// fields. One flagged field is enough: Unique flags 1 and 0 sum to 1 and give "one2one", while 0
// and 0 give "one2many". Required flags decide between "required" and "optional" in the same way.
bool CAssociationModelService::FillAssociationTypeColumns(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapack& datapack,
                                                          std::int32_t associationId)
{
    Quenta::Orm::CQueryBuilder builder = QueryWhere(
        manager, FieldPairTables(false), From<A::Id>(L"a"), Quenta::CVariantValue(associationId));
    // The inner ifnull makes a missing flag count as 0. Without it, fields whose flags are all
    // null would sum to null instead of 0.
    builder.SelectExpression(WString(L"sum(ifnull(ff.[unique],0))"), WString(L"isUnique"));
    builder.SelectExpression(WString(L"sum(ifnull(ff.[required],0))"), WString(L"isRequired"));
    boost::shared_ptr<Quenta::Database::CDataResult> result = AllRows(builder);
    const bool bUnique = ReadBool(result->GetFirstRowValue(L"isUnique"));
    const bool bRequired = ReadBool(result->GetFirstRowValue(L"isRequired"));
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.GetRow(0);
    // The id columns hold the same ids as the choice lists, and ApplyAssociationTypeToFields
    // compares against them. The name columns are translated and are for display, so no logic may
    // depend on them.
    row->SetValue(WString(L"associationTypeId"), WString(bUnique ? L"one2one" : L"one2many"));
    row->SetValue(WString(L"associationTypeName"),
                  Tr(kConstants, bUnique ? L"one-to-one" : L"one-to-many"));
    row->SetValue(WString(L"associationParentConnectionId"),
                  WString(bRequired ? L"required" : L"optional"));
    row->SetValue(
        WString(L"associationParentConnectionName"),
        Tr(kConstants, bRequired ? L"1:1-* (parent required)" : L"0:1-* (parent optional)"));
    return true;
}

// Writes the row's type and parent connection to the owner-side fields, the reverse of
// FillAssociationTypeColumns. Both flags are written even if just one column was edited:
// "one2many" with "required" sets Unique to 0 and Required to 1 on each field of the association.
bool CAssociationModelService::ApplyAssociationTypeToFields(Quenta::Orm::IOrmEntityManager& manager,
                                                            Quenta::Services::CDatapackRow& row,
                                                            std::int32_t associationId)
{
    // Leaves the fields alone unless one of the two choices was edited. Fields with mixed flags,
    // say Unique 1 and 0, would otherwise all become unique when the user merely changes the
    // caption.
    if (!IsEdited(row, L"associationTypeId") && !IsEdited(row, L"associationParentConnectionId"))
        return true;
    const int unique = Current(row, L"associationTypeId") == L"one2one" ? 1 : 0;
    const int required = Current(row, L"associationParentConnectionId") == L"required" ? 1 : 0;
    // Only 0/1 and the 32-bit id reach the statement text.
    Quenta::Database::CConnection& connection = *manager.GetConnection();
    // The update goes straight to the table and not through field objects, so it sets tmpDirtyFlag
    // itself. The inner select collects the owner-side fields of the association's pairs. If there
    // are none, the left joins yield a null id, which matches no field, and nothing changes.
    connection.ExecuteQueryFormat(
        L"UPDATE [Field] SET [Unique] = %d, [Required] = %d, [tmpDirtyFlag] = 1  WHERE ID IN "
        L"(\tSELECT Field.id\tFROM Association   LEFT JOIN associationField ON "
        L"associationField.association_id = association.id   LEFT JOIN field ON field.id= "
        L"associationField.fromField_id   WHERE Association.ID = %d );",
        unique, required, associationId);
    // The flags are stored in the fields, so the association's own row would stay unmarked without
    // this second statement.
    connection.ExecuteQueryFormat(L"UPDATE Association SET [tmpDirtyFlag] = 1  WHERE ID = %d;",
                                  associationId);
    return true;
}

namespace
{

// Fills an id and name list from fixed choices, in the order given. The ids are stored as they
// stand and only the names are translated, so code can compare ids in whatever language the user
// works.
void FillChoices(Quenta::Services::CDatapack& datapack, bool bAddEmptyRow,
                 std::initializer_list<std::pair<const wchar_t*, const wchar_t*>> choices)
{
    DefineIdAndName(datapack, Quenta::Services::enmColumnDataTypeString, bAddEmptyRow);
    for (const auto& choice : choices) {
        boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
        row->SetValue(WString(L"id"), WString(choice.first));
        row->SetValue(WString(L"name"), Tr(kConstants, choice.second));
    }
}

} // namespace

// The ids must stay the ones that FillAssociationTypeColumns writes and that both commit paths
// test for "one2one". The list is fixed and ignores the manager and the id passed in.
bool CAssociationModelService::GenerateAssociationTypesDatapack(
    Quenta::Orm::IOrmEntityManager&, Quenta::Services::CDatapack& datapack, std::int32_t,
    bool bAddEmptyRow)
{
    FillChoices(datapack, bAddEmptyRow,
                {{L"one2many", L"one-to-many"}, {L"one2one", L"one-to-one"}});
    return true;
}

// Fixed like the list of types. Its ids have to match the "required" test in
// ApplyAssociationTypeToFields and CommitNewAssociationFieldsDatapack; another id is taken as
// optional.
bool CAssociationModelService::GenerateParentConnectionsDatapack(
    Quenta::Orm::IOrmEntityManager&, Quenta::Services::CDatapack& datapack, std::int32_t,
    bool bAddEmptyRow)
{
    FillChoices(
        datapack, bAddEmptyRow,
        {{L"required", L"1:1-* (parent required)"}, {L"optional", L"0:1-* (parent optional)"}});
    return true;
}

bool CAssociationModelService::InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t projectId,
                                                           bool bAddEmptyRow)
{
    return FillProjectEntitiesDatapack(manager, datapack, projectId, bAddEmptyRow);
}

// The owner is the "from" end and the inverse entity the "to" end, so swapping the arguments turns
// the association round. The template comes from the owner's module even when the inverse entity
// lies in another one; creating and updating follow the same rule.
void CAssociationModelService::CreateAssociationTemplateDocument(
    Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager, TEntity owner,
    TEntity inverse)
{
    LoadCreateTemplate(document, manager, {&owner, &inverse}, ModuleOf(owner), L"association",
                       EndMarks(owner, inverse),
                       {{L"from", NameOf(owner)}, {L"to", NameOf(inverse)}});
}

CAssociationModelService::WString
CAssociationModelService::GetRootAttributeValue(Quenta::CXmlManipulator& document, WString name)
{
    return RootAttribute(document, name);
}

// ---- The entity's associations

bool CAssociationModelService::InitEntityAssociationsDatapack(Quenta::Services::CDatapack& datapack)
{
    // Taking the local side is arbitrary, as the sides differ in the sources of their columns and
    // not in the columns themselves.
    DefineColumns(datapack, EntityAssociationColumns(kSides[0]));
    datapack.Clear(true);
    // Titles are given to the shown columns; the remaining ones are defined as hidden and need
    // none.
    SetColumnTitles(
        datapack, kContext,
        {{L"associationTypeV", L"Type",
          L"Describes if the entity is in regards of this association the "
          L"owner(local), inverse (foreign), or if it is the Many to Many  "
          L"association.",
          3, false},
         {L"foreignEntity", L"Foreign Entity", L"Foreign entity of the association.", 4, false},
         {L"ownerAlias", L"Owner Alias", L"Alias referring the owner of the association.", 4,
          false},
         {L"inverseAlias", L"Inverse Alias",
          L"Alias referring to inverse entity of the association.", 4, true}});
    return true;
}

// Runs one query per side and appends the results, so the rows come as local, foreign, recursive.
// For entity 5, the association 5 to 7 is local with 7 as foreign entity, 8 to 5 is foreign with
// 8, and 5 to 5 is recursive with 5. The operator pairs exclude one another, so no association is
// listed twice.
bool CAssociationModelService::GenerateEntityAssociationsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t entityId, bool bClear)
{
    PrepareDatapack(datapack, *this, &CAssociationModelService::InitEntityAssociationsDatapack,
                    bClear);
    for (const stSide& side : kSides) {
        Quenta::Orm::CQueryBuilder builder = QueryOver(manager, AssociationTables(side.bJoinTo));
        WhereIs<A::FromEntityId>(builder, L"a", Quenta::CVariantValue(entityId), side.fromOperator);
        WhereIs<A::ToEntityId>(builder, L"a", Quenta::CVariantValue(entityId), side.toOperator);
        AppendSelected(builder, EntityAssociationColumns(side), datapack);
    }
    return true;
}

// ---- Field pairs

bool CAssociationModelService::GenerateAssociationFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId)
{
    Pairs().DefinePairColumns(
        datapack, Quenta::Services::enmColumnTypeHidden,
        {{L"inverseFieldName", L"Inverse Field", L"Field referenced by association field", false},
         {L"ownerFieldName", L"Owner Field", L"Association field in the owner entity", true}});
    Quenta::Orm::CQueryBuilder builder = QueryWhere(
        manager, FieldPairTables(true), From<A::Id>(L"a"), Quenta::CVariantValue(associationId));
    Pairs().AppendPairs(builder, {}, L"ft", L"ff", L"et", datapack);
    return true;
}

void CAssociationModelService::GenerateOwnerFieldName(CModelObjectTemplateService& templates,
                                                      Quenta::Services::CDatapackRow& row)
{
    Pairs().ProposeName(templates, row);
}

bool CAssociationModelService::MarkNewAssociationFieldsDatapackRowDeleted(
    Quenta::Services::CDatapack&, Quenta::Services::CDatapackRow& row)
{
    MarkDropped(row);
    return true;
}

// ---- Creation and update

CAssociationModelService::TAssociation
CAssociationModelService::CreateNewAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                         std::int32_t ownerEntityId,
                                                         std::int32_t inverseEntityId)
{
    const auto ends = FindEnds(manager, ownerEntityId, inverseEntityId);
    return CreateNewAssociationByTemplate(manager, ends.first, ends.second);
}

// Builds the association from the template document of its two ends. Storing it is a separate
// step: GenerateNewAssociationDatapack hands the result to StoreProposal, and
// CommitAssociationDatapackRow attaches and flushes it.
CAssociationModelService::TAssociation
CAssociationModelService::CreateNewAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                         TEntity owner, TEntity inverse)
{
    Quenta::CXmlManipulator document;
    CreateAssociationTemplateDocument(document, manager, owner, inverse);
    return CreateFromDocumentAs<OrmModel::CAssociation>(document, manager, ModuleOf(owner));
}

// Reads both ends from the association itself, so they must be set before the call. Module and end
// marks are chosen as in CreateAssociationTemplateDocument, which keeps creation and update on the
// same template.
void CAssociationModelService::UpdateAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                           TAssociation association)
{
    const TEntity owner = association->GetFromEntity(false);
    const TEntity inverse = association->GetToEntity(false);
    UpdateByTemplate(manager, ModuleOf(owner), L"association", EndMarks(owner, inverse),
                     association);
}

// Replaces the editor's previous proposal and loads a row for the current choice of entities. If
// 12 was a proposal and both entities are chosen, 12 is discarded, a new association is stored,
// say as 13, and 13 is loaded. If one entity is still open, nothing is created and the row carries
// a null id.
bool CAssociationModelService::GenerateNewAssociationDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t previousAssociationId, std::int32_t projectId, std::int32_t ownerEntityId,
    std::int32_t inverseEntityId)
{
    // Only a proposal of this editor goes; any other association is the user's.
    std::int32_t id = previousAssociationId;
    if (DiscardPrevious<TAssociations>(manager, kProvisionalKind, kKind, previousAssociationId))
        id = kNoId;
    // The columns are needed on both ways out, since the fallback row below is filled by column
    // name.
    EmptyDatapack(datapack, AssociationColumns());
    if (ownerEntityId != kNoId && inverseEntityId != kNoId) {
        const std::int32_t created =
            StoreProposal(manager, kProvisionalKind,
                          CreateNewAssociationByTemplate(manager, ownerEntityId, inverseEntityId));
        // When no new association came about, id keeps its value, so a previous association that
        // was not discarded is loaded again.
        if (created != kNoId)
            id = created;
    }
    if (id != kNoId)
        return GenerateAssociationDatapack(manager, datapack, id);
    // The null id tells CommitAssociationDatapackRow that the row has no association yet. The
    // project and entity ids are filled in so that the choices already made are not lost.
    AddRowOfCells(datapack, {{L"id", NullText()},
                             {L"projectId", IdText(projectId)},
                             {L"entityOwnerId", IdText(ownerEntityId)},
                             {L"entityInverseId", IdText(inverseEntityId)}});
    return true;
}

// ---- Checks and commit

Quenta::Services::CValidatorResultHolder
CAssociationModelService::ValidateAssociationDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                         Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    // Missing ends are reported into result, but the alias check below runs regardless, so the
    // user can see both kinds of error at once.
    const auto [ownerId, inverseId] = ChosenOwnerAndInverse(
        row, result, kContext, L"Please enter owner entity", L"Please enter inverse entity");
    // The row's own id is skipped, otherwise a stored association would clash with itself on each
    // save. The row is no many-to-many association, so nothing is skipped there.
    ValidateAssociationAliasUniqueness(manager, ownerId, inverseId, Current(row, L"aliasOwner"),
                                       Current(row, L"aliasInverse"), CurrentId(row, L"id"), kNoId,
                                       result);
    return result;
}

// An alias has to be unique in the entity it is read from, which is the opposite end. With Order
// as owner, Customer as inverse, owner alias "orders" and inverse alias "customer", "customer"
// must be free in Order and "orders" in Customer. Of the two skipped ids, the one for the kind not
// being checked is kNoId.
void CAssociationModelService::ValidateAssociationAliasUniqueness(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t ownerEntityId,
    std::int32_t inverseEntityId, WString ownerAlias, WString inverseAlias,
    std::int32_t skippedAssociationId, std::int32_t skippedManyToManyId,
    Quenta::Services::CValidatorResultHolder& result)
{
    // Apart from saving the lookups, this keeps a self-association without aliases from failing
    // the last check, where two empty aliases would count as equal.
    if (ownerAlias.IsNullOrEmpty() && inverseAlias.IsNullOrEmpty())
        return;
    TAssociations& associations = OrmModel::FetchRepository<TAssociations>(manager);
    // Looks for the inverse alias in the owner entity; the second lookup takes the owner alias in
    // the inverse entity. The crossing is intended, see the rule above.
    const TAssociation a1 =
        associations.GetByEntityAndAlias(ownerEntityId, inverseAlias, skippedAssociationId);
    const TAssociation a2 =
        associations.GetByEntityAndAlias(inverseEntityId, ownerAlias, skippedAssociationId);
    // Only the first of the two clashes with associations is told.
    const bool bInverseClash = !a1.IsEmpty();
    if (bInverseClash || !a2.IsEmpty()) {
        const TAssociation& other = bInverseClash ? a1 : a2;
        AddError(
            result, bInverseClash ? L"aliasInverse" : L"aliasOwner",
            FormatText(Tr(kContext, L"Alias [%ts] already exists in association from [%ts] "
                                    L"to [%ts]."),
                       {bInverseClash ? inverseAlias : ownerAlias,
                        NameOf(other->GetFromEntity(false)), NameOf(other->GetToEntity(false))}));
    }
    OrmModel::CManyToManyAssociationRepository& manyToMany =
        OrmModel::FetchRepository<OrmModel::CManyToManyAssociationRepository>(manager);
    const WString inManyToMany =
        Tr(kContext, L"Alias [%ts] already exists in MN association between [%ts] and [%ts].");
    // The sides of a clash name the entities in the order the alias reads them.
    auto clash = [&](std::int32_t entityId, const WString& alias, const wchar_t* column,
                     unsigned int first) {
        const OrmModel::TSingle<OrmModel::CManyToManyAssociation> other =
            manyToMany.GetByEntityAndAlias(entityId, alias, skippedManyToManyId);
        if (other.IsEmpty())
            return;
        // Two sides are expected: with first as 1 the message names sides 1 and 0, with first as 0
        // it names sides 0 and 1, since 1 - first is the other one.
        OrmModel::TCollection<OrmModel::CManyToManyAssociationEntity> sides =
            other->GetManyToManyEntities(false);
        AddError(
            result, column,
            FormatText(inManyToMany, {alias, NameOf(sides.Get(first)->GetDestinationEntity(false)),
                                      NameOf(sides.Get(1 - first)->GetDestinationEntity(false))}));
    };
    // Unlike the clashes with associations above, both of these can be reported in one pass, each
    // on the column of its own alias.
    clash(ownerEntityId, inverseAlias, L"aliasInverse", 1);
    clash(inverseEntityId, ownerAlias, L"aliasOwner", 0);
    // The lookups cannot find this case: they compare with other associations, while here the two
    // aliases of the same association meet in one entity.
    AddErrorIf(inverseEntityId == ownerEntityId && inverseAlias == ownerAlias, result,
               L"aliasOwner", kContext,
               L"You cannot define the same alias [%ts] for both sides of self-association.",
               {inverseAlias});
}

// Stores the row's association and returns its id, which the caller needs to commit the field
// pairs of a new one. The row should have passed ValidateAssociationDatapackRow first, as nothing
// is checked here.
std::int32_t
CAssociationModelService::CommitAssociationDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapackRow& row)
{
    // The lambda makes an association from the row's two entity ids if RowObject has to create
    // one, so those ids must be filled in for a new row.
    const TAssociation association = RowObject<TAssociations>(manager, row, kKind, [&]() {
        return CreateNewAssociationByTemplate(manager, CurrentId(row, L"entityOwnerId"),
                                              CurrentId(row, L"entityInverseId"));
    });
    // Tests the row's id and not the association's, to tell an existing association from one made
    // just above. A new one gets its flags later, when CommitNewAssociationFieldsDatapack creates
    // its fields.
    if (!Current(row, L"id").IsNullOrEmpty())
        ApplyAssociationTypeToFields(manager, row, association->GetId());
    // These values are written whether edited or not, so for a new association they replace what
    // the template proposed.
    association->SetCaption(Current(row, L"caption"));
    association->SetDescription(Current(row, L"description"));
    association->SetOwnerAlias(Current(row, L"aliasOwner"));
    association->SetInverseAlias(Current(row, L"aliasInverse"));
    association->SetVisSplitted(ReadBool(Current(row, L"visSplitted")));
    AttachAndFlush(manager, association);
    // A proposal that the editor commits is the user's association from now on.
    ForgetProposal(manager, kProvisionalKind, association);
    // Comes last so that the template works on the stored association with its final aliases and
    // caption.
    UpdateAssociationByTemplate(manager, association);
    return association->GetId();
}

// ---- Field pairs of a new association

bool CAssociationModelService::GenerateNewAssociationFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t inverseEntityId, std::int32_t ownerEntityId, bool bInverseFieldEditable)
{
    Pairs().DefineNewPairColumns(
        datapack, bInverseFieldEditable,
        {{L"ownerFieldName", L"Owner Field", L"Association field in the owner entity", false},
         {L"inverseFieldName", L"Inverse Field", L"Field referenced by association field", true}},
        ownerEntityId);
    // As long as one end is open, the datapack has its columns but no rows, and that counts as
    // success.
    if (inverseEntityId == kNoId || ownerEntityId == kNoId)
        return true;
    // Starts from the key fields of the inverse entity, which the new owner fields are to
    // reference. The rows must be copied in before ProposeNames runs, because it names the rows it
    // finds in the datapack.
    Quenta::Orm::CQueryBuilder builder = Pairs().KeyFieldsQuery(manager, inverseEntityId, nullptr);
    CopyQueryResult(builder, datapack);
    const TEntity owner = FindEntity(manager, ownerEntityId);
    // Without an owner entity the rows stay, just without proposed names.
    if (!owner.IsEmpty())
        Pairs().ProposeNames(manager, owner, datapack);
    return true;
}

bool CAssociationModelService::AddEmptyFieldToDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapack& datapack,
                                                       std::int32_t inverseEntityId)
{
    Pairs().AddEmptyRow(manager, datapack, inverseEntityId);
    return true;
}

void CAssociationModelService::RegenerateOwnerFieldName(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapackRow* pRow)
{
    // A null row is allowed and does nothing.
    if (pRow == nullptr)
        return;
    // The name must be free where the field is made: in the owner entity.
    std::int32_t entityId = Pairs().Receiver(*pRow);
    // A row that names no receiving entity falls back to the inverse entity, so there is still an
    // entity to propose a name for.
    if (entityId == kNoId)
        entityId = CurrentId(*pRow, L"inverseEntityId");
    Pairs().ProposeName(manager, FindEntity(manager, entityId), *pRow);
}

Quenta::Services::CValidatorResultHolder
CAssociationModelService::ValidateAssociationFieldsDatapack(Quenta::Orm::IOrmEntityManager&,
                                                            Quenta::Services::CDatapack& datapack)
{
    Quenta::Services::CValidatorResultHolder result;
    // ValidateNames adds its own errors to result and returns a count. A count of 0 adds the
    // general error as well, so a datapack without usable pairs cannot pass.
    AddErrorIf(Pairs().ValidateNames(datapack, result, false, nullptr) == 0, result, L"name",
               kContext, L"Cannot create association without defined association fields");
    return result;
}

// Creates the fields and pairs of an association that must already be stored, as it is fetched by
// id. Type and parent connection are passed as ids from the choice lists; a value other than
// "one2one" or "required" leaves the matching flag false.
bool CAssociationModelService::CommitNewAssociationFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId, WString associationType, WString parentConnection)
{
    TAssociation association = RequireById<TAssociations>(manager, associationId, kKind);
    const bool bUnique = IsText(associationType, L"one2one");
    const bool bRequired = IsText(parentConnection, L"required");
    // The entity passed here is the owner, which receives the new fields. The first callback
    // prepares a new field, the second supplies for a row the step that ties its pair to the
    // association.
    Pairs().CommitNewPairs<OrmModel::CAssociationField>(
        manager, datapack, association->GetFromEntity(false),
        [&](OrmModel::CField& field) {
            // Each new field gets the same flags, so FillAssociationTypeColumns later derives the
            // type that was chosen here.
            field.SetUnique(bUnique);
            field.SetRequired(bRequired);
        },
        [&](Quenta::Services::CDatapackRow&) {
            // The returned function refers to the local association, so it may be used during
            // CommitNewPairs but not kept beyond this method.
            return [&](OrmModel::CAssociationField& link) { link.SetAssociation(association); };
        });
    return true;
}

// ---- Removal

Quenta::Services::CDataCommandResultHolder
CAssociationModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                      std::int32_t associationId)
{
    // The result is used without a check for empty, here and in the other methods that call
    // RequireById; they count on it to deliver an association.
    const TAssociation association = RequireById<TAssociations>(manager, associationId, kKind);
    return Confirmation(
        L"Association Remove", kContext,
        L"Do you want to remove association [%ts - %ts] from your model?",
        {NameOf(association->GetFromEntity(false)), NameOf(association->GetToEntity(false))});
}

// Asks about the owner-side fields that RemoveAssociation takes along when bRemoveOwnerFields is
// true. It changes nothing, but has to run before the removal, while the pairs can still be read.
// Fields "customerId" and "regionId" appear as "customerId, regionId".
Quenta::Services::CDataCommandResultHolder
CAssociationModelService::GetRemoveAlsoAssociationFieldsParams(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t associationId)
{
    const TAssociation association = RequireById<TAssociations>(manager, associationId, kKind);
    std::wstring names;
    OrmModel::TCollection<OrmModel::CAssociationField> links =
        association->GetAssociationFields(false);
    for (unsigned int i = 0; i < links.GetCount(); ++i) {
        if (i > 0)
            names += L", ";
        const TField field = links.Get(i)->GetFromField(false);
        // A pair may lack its field and a field may lack its name; appending a null text to the
        // string would be undefined.
        if (!field.IsEmpty() && !field->GetName().IsNull())
            names += field->GetName().c_str();
    }
    return Confirmation(L"Association Fields Remove", kContext,
                        L"Do you want to remove association fields [%ts] from owner entity [%ts]?",
                        {WString(names.c_str()), NameOf(association->GetFromEntity(false))});
}

// The short form keeps the owner-side fields, so losing them takes an explicit request.
bool CAssociationModelService::RemoveAssociation(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t associationId)
{
    return RemoveAssociation(manager, associationId, false);
}

bool CAssociationModelService::RemoveAssociation(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t associationId,
                                                 bool bRemoveOwnerFields)
{
    TAssociation association = RequireById<TAssociations>(manager, associationId, kKind);
    // A field pair that goes takes its owner-side field along; kept fields are let go first.
    if (!bRemoveOwnerFields) {
        OrmModel::TCollection<OrmModel::CAssociationField> links =
            association->GetAssociationFields(false);
        // Setting an empty reference cuts the pair from its field without changing the number of
        // pairs, so the loop can run by index.
        for (unsigned int i = 0; i < links.GetCount(); ++i)
            links.Get(i)->SetFromField(TField());
    }
    ForgetAndRemove(manager, kProvisionalKind, association);
    manager.Flush();
    return true;
}

// ---- Core attributes

ModelServiceTools::stCoreRecord
CAssociationModelService::CoreRecord(CAssociationModelService& service)
{
    // Binds the core attributes to the same generate, validate and commit methods that the
    // editor's rows use, so a change made through the core record meets the same alias checks and
    // template update.
    return MakeCoreRecord(service, CoreAttributes(), kContext,
                          &CAssociationModelService::GenerateAssociationDatapack,
                          &CAssociationModelService::ValidateAssociationDatapackRow,
                          &CAssociationModelService::CommitAssociationDatapackRow);
}

} // namespace Services
