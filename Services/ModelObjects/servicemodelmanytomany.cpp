/*
 * Edits many-to-many associations as single rows: one query reads an association, its two sides
 * and the entity between them, and a commit writes them back together. While the user is choosing
 * entities, a provisional association is stored at once; the next choice discards it, and a commit
 * or removal ends its provisional state. Creation and update run through XML templates whose side
 * elements are told apart by the owning-side attribute. Field pairs of a new association are
 * proposed as rows, checked, then committed into the many-to-many entity. Free functions at the
 * end reach the same core attributes from a side's id.
 */
#include <Services/ModelObjects/servicemodelmanytomany.h>

#include <Services/ModelObjects/datapackcolumns.h>
#include <Services/ModelObjects/datapackquery.h>
#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/relationends.h>
#include <Services/ModelObjects/relationfieldpairs.h>
#include <Services/ModelObjects/relationservicetools.h>
#include <Services/ModelObjects/servicemodelassociation.h>
#include <Services/ModelObjects/servicemodelentity.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorymanytomanyassociation.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationentity.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationfieldtags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <array>
#include <cwchar>
#include <memory>
#include <string>

namespace Services
{

// The shared instance behind AssociationOfSide and the free functions at the end of the namespace,
// whose callers hold only a side's id and no service object.
CManyToManyModelService g_ManyToManyModelService;

using namespace ModelServiceTools;

namespace
{

const char kContext[] = "Services::CManyToManyModelService";
// Provisional kinds: the proposed association, and a many-to-many entity made for it.
const char kProvisionalAssociation[] = "ManyToManyAssociation";
// Recorded apart from the association because a proposal may also use an entity that existed
// before. Only an entity made for the proposal may disappear together with it.
const char kProvisionalEntity[] = "ManyToManyEntity";
// Used both to search a template document and to add a missing side element, so elements created
// here are found again by the same paths.
const wchar_t kSideElement[] = L"many-to-many-entity";
const wchar_t kOwningSide[] = L"owning-side";

typedef CManyToManyModelService::TManyToMany TManyToMany;
typedef CManyToManyModelService::TEntity TEntity;
typedef OrmModel::TSingle<OrmModel::CManyToManyAssociationEntity> TSide;
typedef OrmModel::TSingle<OrmModel::CModule> TModule;
typedef OrmModel::TSingle<OrmModel::CProject> TProject;
typedef OrmModel::ProjectModel PM;
typedef PM::ManyToManyAssociation MN;
typedef PM::ManyToManyAssociationEntity MNE;
typedef PM::ManyToManyAssociationField MNF;
typedef boost::shared_ptr<Quenta::CXmlElement> TElement;
typedef OrmModel::CManyToManyAssociationRepository TAssociations;
typedef OrmModel::CManyToManyAssociationEntityRepository TSideRepository;
// How messages name an association.
const wchar_t kKind[] = L"ManyToMany";

// The first text of each entry is also a column name in ManyToManyColumns. CoreRecord ties this
// list to the methods that fill and commit those columns, so renaming an attribute means renaming
// the column, and the reverse.
const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"caption", L"string", nullptr, L"Name of the MN association."},
        {L"description", L"string", nullptr,
         L"Description of MN association. It is not exported to schema definition files."},
        {L"aliasInverse", L"string", L"inverse-alias", L"Inverse alias."},
        {L"aliasOwner", L"string", L"owner-alias", L"Owner alias."},
        {L"visSplittedInverse", L"bool-nn", L"inverse-split",
         L"When true, association connector on the inverse side will be drawn as rwo divided "
         L"parts."},
        {L"visSplittedOwner", L"bool-nn", L"owner-split",
         L"When true, association connecto on the owner sider will be drawn as rwo divided "
         L"parts."},
    };
    return attributes;
}

// Both sides of an association lead to the same id: if sides 11 and 12 belong to association 5,
// either one gives 5.
std::int32_t AssociationOfSide(Quenta::Orm::IOrmEntityManager& manager, std::int32_t sideId)
{
    return g_ManyToManyModelService.GetManyToManyIdByAssociationEntityId(manager, sideId);
}

// An empty side gives the null text instead of being dereferenced, so a confirmation message can
// still be built for it.
WString DestinationName(const TSide& side)
{
    return side.IsEmpty() ? NullText() : NameOf(side->GetDestinationEntity(false));
}

// A cell of a result row, or the null text where the row or the column is missing.
WString ResultValue(const Quenta::Database::CDataResult& result, unsigned int row,
                    const wchar_t* column)
{
    // The row check matters for an association with a single stored side: its result has one row,
    // so the cells of the inverse side, looked up in row 1, become null texts. The column check
    // covers names that the query did not select.
    if (row >= result.GetRowCount() || result.GetColumnIndex(column) < 0)
        return NullText();
    return result.GetValue(row, column);
}

// An association's two sides, the owning side first; the datapack's columns of a side end in
// its name.
enum { kOwner, kInverse };
// These texts are parts of column names, not mere labels: SideColumn appends them, and
// GenerateManyToManyDatapack recognises the inverse side's columns by finding the second text in
// their names. The order must match kOwner and kInverse.
const wchar_t* const kSideNames[] = {L"Owner", L"Inverse"};
typedef std::array<TSide, 2> TSides;

// For example, SideColumn(L"mnEntity", kOwner, L"Id") gives "mnEntityOwnerId" and
// SideColumn(L"alias", kInverse) gives "aliasInverse". The results must match names in
// ManyToManyColumns.
std::wstring SideColumn(const wchar_t* prefix, int side, const wchar_t* suffix = L"")
{
    return prefix + std::wstring(kSideNames[side]) + suffix;
}

// A set flag on the first side makes it the owner, else the second is.
TSides SidesOf(const TManyToMany& association)
{
    // The stored order of the sides is not relied on. With stored flags 0 and 1 the first test
    // fails and the pair is swapped, so the flagged side lands at kOwner.
    OrmModel::TCollection<OrmModel::CManyToManyAssociationEntity> sides =
        association->GetManyToManyEntities(false);
    // A missing side stays an empty holder in the returned pair, so callers have to test a side
    // before they dereference it.
    const TSide first = sides.GetCount() > 0 ? sides.Get(0) : TSide();
    const TSide second = sides.GetCount() > 1 ? sides.Get(1) : TSide();
    if (!first.IsEmpty() && first->GetIsOwningSide() != 0)
        return {first, second};
    // The second side's flag is not looked at here. With flags 0 and 0 the second side still lands
    // at kOwner, which is why the commit tests the flag itself. A lone side without the flag ends
    // up at kInverse, with kOwner empty.
    return {second, first};
}

// The association datapack as its query reads it: one row for the association and both sides,
// the owning side's result row first.
const TDatapackColumns& ManyToManyColumns()
{
    // The owner and inverse variants of a column share one source, for example Alias of "mne" for
    // both aliasOwner and aliasInverse; which side a value belongs to is decided by the result row
    // it is read from. entityMnIsNew has no source, because it describes the current proposal and
    // not stored data.
    static const TDatapackColumns columns = {
        {L"id", kHiddenNumber, From<MN::Id>(L"mn")},
        {L"mnEntityOwnerId", kHiddenNumber, From<MNE::Id>(L"mne")},
        {L"mnEntityInverseId", kHiddenNumber, From<MNE::Id>(L"mne")},
        {L"projectId", kHiddenNumber, From<MN::OwnerProjectId>(L"mn")},
        {L"caption", kText, From<MN::Caption>(L"mn")},
        {L"description", kText, From<MN::Description>(L"mn")},
        {L"aliasOwner", kText, From<MNE::Alias>(L"mne")},
        {L"aliasInverse", kText, From<MNE::Alias>(L"mne")},
        {L"entityOwnerName", kText, From<PM::Entity::Name>(L"e")},
        {L"entityOwnerId", kNumber, From<PM::Entity::Id>(L"e")},
        {L"entityInverseName", kText, From<PM::Entity::Name>(L"e")},
        {L"entityInverseId", kNumber, From<PM::Entity::Id>(L"e")},
        {L"entityMnName", kText, From<PM::Entity::Name>(L"eMN")},
        {L"entityMnId", kNumber, From<PM::Entity::Id>(L"eMN")},
        {L"entityMnIsNew", kHiddenFlag, {}},
        {L"visSplittedOwner", kFlag, From<MNE::VisSplitted>(L"mne")},
        {L"visSplittedInverse", kFlag, From<MNE::VisSplitted>(L"mne")},
    };
    return columns;
}

// The association and its many-to-many entity are the user's from now on.
void KeepProposal(Quenta::Orm::IOrmEntityManager& manager, const TManyToMany& association)
{
    // Both records are dropped together. If the entity's record stayed behind, the entity would
    // still count as provisional although its association no longer does.
    ForgetProposal(manager, kProvisionalAssociation, association);
    ForgetProposal(manager, kProvisionalEntity, association->GetManyToManyEntity(false));
}

// The association "mn" of the id with its sides "mne", their destination entities "e" and the
// many-to-many entity "eMN"; with each side's field pairs "mnf" and both their fields, "ff" and
// "tf", when asked. The selection is the caller's.
Quenta::Orm::CQueryBuilder AssociationQuery(Quenta::Orm::IOrmEntityManager& manager,
                                            std::int32_t associationId, bool bFieldPairs)
{
    // Each join refers to an alias introduced before it, so the order of the list matters: "mne"
    // needs "mn", "mnf" needs "mne", and "ff" and "tf" need "mnf".
    TQueryTables tables = {Table<MN>(L"mn"),
                           Joined<MN::Associations::ManyToManyEntities>(L"mne", L"mn")};
    // These joins multiply the rows, one for each field pair of a side. The association datapack
    // expects one row per side and therefore asks for none of them.
    if (bFieldPairs) {
        tables.push_back(Joined<MNE::Associations::ManyToManyFields>(L"mnf", L"mne"));
        tables.push_back(Joined<MNF::Associations::FromField>(L"ff", L"mnf"));
        tables.push_back(Joined<MNF::Associations::ToField>(L"tf", L"mnf"));
    }
    tables.push_back(Joined<MNE::Associations::DestinationEntity>(L"e", L"mne"));
    tables.push_back(Joined<MN::Associations::ManyToManyEntity>(L"eMN", L"mn"));
    return QueryWhere(manager, tables, From<MN::Id>(L"mn"), Quenta::CVariantValue(associationId));
}

// A pair's row names its side and that side's entity; new fields go to the many-to-many entity.
const CRelationFieldPairs& Pairs()
{
    // A function-local static, so the one description of the pair columns is built on first use
    // and shared by the methods that propose, check and commit pairs.
    static const CRelationFieldPairs pairs(kContext, L"many-to-many-field",
                                           {L"manyToManyEntityId", L"entityId"}, L"entityName",
                                           {L"postfix", L"side"}, L"mnEntityId", L"postfix");
    return pairs;
}

// The many-to-many entity that receives the fields of a new-fields datapack: kept on the root
// row, else found through the row's side.
TEntity ReceivingEntity(Quenta::Orm::IOrmEntityManager& manager,
                        Quenta::Services::CDatapackRow& row)
{
    // The id stored when the columns were defined comes first. It is kNoId when
    // GenerateNewManyToManyFieldsDatapack had no association at hand, and then the row's own side
    // is tried.
    const std::int32_t id = Pairs().Receiver(row);
    if (id != kNoId)
        return FindEntity(manager, id);
    if (row.HasValue(WString(L"manyToManyEntityId"))) {
        const TSide side =
            FindById<TSideRepository>(manager, CurrentId(row, L"manyToManyEntityId"));
        // Both steps can fail: the id may find no side, and a side may have no association. In
        // either case the result is an empty entity, and RegenerateOwnerFieldName falls back to
        // the entity of the row.
        if (!side.IsEmpty() && !side->GetManyToManyAssociation(false).IsEmpty())
            return side->GetManyToManyAssociation(false)->GetManyToManyEntity(false);
    }
    return TEntity();
}

} // namespace

// ---- Other services' members

bool CManyToManyModelService::GenerateProjectEntitiesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t projectId, bool bAddEmptyRow)
{
    // The entity service is created just for this call, and its answer is passed on as it is.
    CEntityModelService entities;
    return entities.InitProjectEntitiesDatapack(manager, datapack, projectId, bAddEmptyRow);
}

// The columns are those of ordinary associations, so the rows that
// GenerateEntityManyToManyAssociationsDatapack appends can stand in one list with them.
bool CManyToManyModelService::InitEntityAssociationsDatapack(Quenta::Services::CDatapack& datapack)
{
    CAssociationModelService associations;
    return associations.InitEntityAssociationsDatapack(datapack);
}

// ---- The association datapack

bool CManyToManyModelService::InitManyToManyDatapack(Quenta::Services::CDatapack& datapack)
{
    // The columns come from the same table that the query selection uses, so the empty datapack
    // and the filled one have the same shape.
    DefineColumns(datapack, ManyToManyColumns());
    return true;
}

// Folds up to two result rows, one per side, into a single datapack row. The row is added even if
// the id finds nothing; its cells then hold null texts and the method still returns true.
bool CManyToManyModelService::GenerateManyToManyDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                         Quenta::Services::CDatapack& datapack,
                                                         std::int32_t associationId)
{
    EmptyDatapack(datapack, ManyToManyColumns());
    Quenta::Orm::CQueryBuilder builder = AssociationQuery(manager, associationId, false);
    SelectColumns(builder, ManyToManyColumns());
    // The order carries meaning: the loop below takes row 0 for the owning side and row 1 for the
    // inverse side. Without it, the two sides' aliases, entities and ids could change places.
    builder.OrderBy<MNE::IsOwningSide>(WString(L"mne"), 0, Quenta::Orm::DataTypes::enmDataTypeNone);
    boost::shared_ptr<Quenta::Database::CDataResult> result = AllRows(builder);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    // The inverse side's columns name it and come from its row; all others from the first.
    for (const stDatapackColumn& column : ManyToManyColumns()) {
        // "aliasInverse" contains "Inverse" and is read from row 1, while "aliasOwner" and
        // "caption" are read from row 0. A new column whose name contains that text for another
        // reason would also be read from row 1.
        const unsigned int resultRow = std::wcsstr(column.name, kSideNames[kInverse]) ? 1 : 0;
        if (column.source.tag != nullptr)
            row->SetValue(WString(column.name), ResultValue(*result, resultRow, column.name),
                          false);
    }
    return true;
}

// Runs in three steps: the proposal of the previous call is discarded, a new association is made
// and stored if the choice is complete and usable, and the datapack is filled from it or from the
// bare choice. The discard comes first, so that an entity made for the old proposal does not block
// the same name in the new one.
bool CManyToManyModelService::GenerateNewManyToManyDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t previousId, std::int32_t projectId, std::int32_t ownerEntityId,
    std::int32_t inverseEntityId, WString manyToManyEntityName)
{
    // Whether the entity went along is this service's record, not the caller's datapack.
    DiscardPrevious<TAssociations>(
        manager, kProvisionalAssociation, kKind, previousId, [&](const TManyToMany& previous) {
            // The many-to-many entity is reached through the association, so this has to run while
            // the previous association is still there. Its provisional record decides whether it
            // goes; an entity that the user already had stays.
            RemoveIfProposal(manager, kProvisionalEntity, previous->GetManyToManyEntity(false));
        });
    // The id stays kNoId if an entity or the name is missing, or if the named entity already
    // serves another association. The datapack then only echoes the choice, with an empty id.
    std::int32_t id = kNoId;
    bool bNewEntity = false;
    if (ownerEntityId != kNoId && inverseEntityId != kNoId &&
        !manyToManyEntityName.IsNullOrEmpty()) {
        // Looked up before the creation, because CreateNewManyToManyByTemplate makes a missing
        // entity itself. Afterwards the name would be found either way, and bNewEntity could no
        // longer be determined.
        const TEntity existing = FindEntityByName(manager, manyToManyEntityName, projectId);
        bNewEntity = existing.IsEmpty();
        // An existing entity qualifies only while no association uses it as its many-to-many
        // entity, which keeps the proposal in line with the check in
        // ValidateManyToManyDatapackRow.
        if (bNewEntity || existing->GetManyToManyAssociations(false).GetCount() == 0) {
            const TManyToMany created = CreateNewManyToManyByTemplate(
                manager, ownerEntityId, inverseEntityId, manyToManyEntityName);
            id = StoreProposal(manager, kProvisionalAssociation, created);
            // If storing gave no id there is nothing to register, so an empty entity is passed on
            // in place of the created association's entity.
            const TEntity entity = id == kNoId ? TEntity() : created->GetManyToManyEntity(false);
            RegisterIfMade(manager, kProvisionalEntity, entity, bNewEntity);
        }
    }
    // With an id, the row is read back through GenerateManyToManyDatapack and so shows what the
    // template produced. Without one, the listed values keep the user's choice visible. The flag
    // column is passed separately because the query has no source for it.
    FillChoiceDatapack(
        datapack, ManyToManyColumns(), id,
        [&](std::int32_t made) { GenerateManyToManyDatapack(manager, datapack, made); },
        {{L"id", NullText()},
         {L"projectId", IdText(projectId)},
         {L"entityOwnerId", IdText(ownerEntityId)},
         {L"entityInverseId", IdText(inverseEntityId)},
         {L"entityMnName", manyToManyEntityName}},
        L"entityMnIsNew", bNewEntity);
    return true;
}

// Lists the associations in which the entity takes part, as the destination of a side or as the
// many-to-many entity itself. With bClear false, rows can be collected in a datapack that other
// lists have already filled.
bool CManyToManyModelService::GenerateEntityManyToManyAssociationsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t entityId, bool bClear)
{
    PrepareDatapack(datapack, *this, &CManyToManyModelService::InitEntityAssociationsDatapack,
                    bClear);
    // Only the 32-bit id reaches the statement text.
    const WString sides = String::FormatString(
        L"SELECT mna.id, (SELECT id from ManyToManyAssociationEntity as m where "
        L"m.manyToManyAssociation_id = mna.id and m.isOwningSide!=0 order by id asc limit 1) as "
        L"ownerEntityId, (SELECT id from ManyToManyAssociationEntity as m where "
        L"m.manyToManyAssociation_id = mna.id and m.isOwningSide=0 order by id desc limit 1) as "
        L"inverseEntityId  FROM  ManyToManyAssociation as mna  LEFT JOIN "
        L"ManyToManyAssociationEntity as mne on mne.ManyToManyAssociation_id = mna.id  WHERE "
        L"mne.destinationEntity_id = %d or mna.manyToManyEntity_id = %d  GROUP BY mna.id ",
        entityId, entityId);
    // The inner statement yields one row per association; its GROUP BY is needed because the join
    // finds two rows when both sides point to the entity. foreignEntity is the other end: for
    // entity 5 in an association of owner 5 with inverse 8, it is the name of 8; seen from 8 it is
    // the name of 5. If the entity is the one in the middle, the ELSE branch gives the owner's
    // name.
    const WString statement = String::FormatString(
        L"SELECT mna.id, 'M:N' as associationSide, 'manyToMany' as associationType, 'Many to "
        L"Many' as associationTypeV, mna.caption as caption, mna.description as description, "
        L"e1.name as ownerEntity,e2.name as inverseEntity, CASE WHEN e1.id == %d THEN e2.name "
        L"ELSE e1.name END as foreignEntity, mne1.alias as ownerAlias, mne2.alias as "
        L"inverseAlias FROM (%ts) as MNInfo LEFT JOIN ManyToManyAssociation as mna on mna.id = "
        L"MNInfo.id LEFT JOIN ManyToManyAssociationEntity as MNE1 on MNE1.id = "
        L"MNInfo.ownerEntityId LEFT JOIN ManyToManyAssociationEntity as MNE2 on MNE2.id = "
        L"MNInfo.inverseEntityId LEFT JOIN Entity as e1 on e1.id = MNE1.DestinationEntity_id "
        L"LEFT JOIN Entity as e2 on e2.id = MNE2.DestinationEntity_id ",
        entityId, sides.c_str());
    Quenta::Database::CConnection& connection = *manager.GetConnection();
    connection.ExecuteQuery(statement.c_str());
    // The result is detached from the connection, which leaves its ownership here; the unique_ptr
    // frees it after the rows are copied. Without a result no rows are added, and the method still
    // returns true.
    std::unique_ptr<Quenta::Database::CDataResult> result(connection.DetachDataResult());
    if (result)
        AppendResult(*result, datapack);
    return true;
}

// ---- Checks and commit

Quenta::Services::CValidatorResultHolder
CManyToManyModelService::ValidateManyToManyDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    const std::int32_t projectId = CurrentId(row, L"projectId");
    // Reads both entity ids from the row and takes the messages for a missing one. The checks go
    // on afterwards, so the user sees the problems of the row together and not one at a time.
    const auto [ownerId, inverseId] = ChosenOwnerAndInverse(
        row, result, kContext, L"Please enter first entity", L"Please enter second entity");
    const WString name = Current(row, L"entityMnName");
    const std::int32_t id = CurrentId(row, L"id");
    AddErrorIf(name.IsNullOrEmpty(), result, L"name", kContext, L"Please enter MN entity");
    if (!name.IsNullOrEmpty()) {
        const TProject project = FindById<OrmModel::CProjectRepository>(manager, projectId);
        // An unknown project is an exception and not a validation message, because the user cannot
        // correct the hidden projectId column. It is only looked up once a name is given.
        ThrowIf(project.IsEmpty(), L"Invalid project id");
        const TEntity entity = FindEntityByName(manager, name, project);
        // A name that finds no entity is accepted, since the commit creates the missing entity.
        if (!entity.IsEmpty()) {
            TAssociations& associations = OrmModel::FetchRepository<TAssociations>(manager);
            const TManyToMany own = associations.GetById(id);
            const TManyToMany user = associations.GetByManyToManyEntity(entity);
            // The two holders are compared by object. They agree when the entity already belongs
            // to the association being edited, and also when both are empty, as for a new row that
            // names an entity no association uses yet.
            AddErrorIf(own.Get() != user.Get(), result, L"name", kContext,
                       L"Can't use entity [%ts] for multiple many-to-many associations.", {name});
            // The entity in the middle has to differ from both ends. The two tests are separate so
            // that the message can say which end it collides with; in a self-association both
            // messages appear.
            AddErrorIf(entity->GetId() == ownerId, result, L"name", kContext,
                       L"Can't use entity [%ts] as owner entity and mn-entity at the same time.",
                       {name});
            AddErrorIf(entity->GetId() == inverseId, result, L"name", kContext,
                       L"Can't use entity [%ts] as inverse entity and mn-entity at the same time.",
                       {name});
        }
    }
    CAssociationModelService associations;
    // The alias rules are kept in the association service, so many-to-many aliases are checked by
    // the same code as those of other associations. The row's id is passed along to identify the
    // association being edited.
    associations.ValidateAssociationAliasUniqueness(
        manager, ownerId, inverseId, Current(row, L"aliasOwner"), Current(row, L"aliasInverse"),
        kNoId, id, result);
    return result;
}

std::int32_t
CManyToManyModelService::CommitManyToManyDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                     Quenta::Services::CDatapackRow& row)
{
    // A new association's sides are its own, a stored one's those the row names.
    const bool bNew = Current(row, L"id").IsNullOrEmpty();
    // Filled inside the creation callback for a new association, and in the loop below for a
    // stored one. By the end of that loop both entries are set, or the commit has thrown.
    TSides sides;
    const TManyToMany association = RowObject<TAssociations>(manager, row, kKind, [&]() {
        const TManyToMany created = CreateNewManyToManyByTemplate(
            manager, CurrentId(row, L"entityOwnerId"), CurrentId(row, L"entityInverseId"),
            Current(row, L"entityMnName"));
        if (created.IsEmpty())
            return created;
        // A template decides how many sides are created. SidesOf looks at the first two and would
        // silently ignore a third, so the number is checked beforehand.
        const unsigned int count = created->GetManyToManyEntities(false).GetCount();
        ThrowIf(count != 2, L"Invalid nnmber of MN entities [%d!=2] in MN entity loader",
                static_cast<std::int32_t>(count));
        sides = SidesOf(created);
        // SidesOf puts the second side at kOwner whenever the first has no flag, so a template
        // that marks neither side is only noticed by this test.
        ThrowIf(sides[kOwner]->GetIsOwningSide() == 0,
                L"Integrity error in new many-to-many. Owning side is missing.");
        return created;
    });
    for (int side : {kOwner, kInverse}) {
        if (!bNew)
            sides[side] = FindById<TSideRepository>(
                manager, CurrentId(row, SideColumn(L"mnEntity", side, L"Id").c_str()));
        // Also ends the commit when the creation returned an empty association: the sides were
        // then never assigned, and this throws before the association is dereferenced below.
        ThrowIf(sides[side].IsEmpty(), L"ManyToMany is NULL. Invalid ManyToManyEntity%ls",
                kSideNames[side]);
    }
    // For a new association this value is taken before the flush, so it serves the error messages
    // only; the return statement asks for the id again.
    const std::int32_t id = static_cast<std::int32_t>(association->GetId());
    // A row naming another association's sides would rewrite that association.
    for (const TSide& side : sides) {
        ThrowIf(side->GetManyToManyAssociation(false).Get() != association.Get(),
                L"Side [%d] doesn't belong to ManyToMany [%d]",
                static_cast<std::int32_t>(side->GetId()), id);
    }
    const TSide& owner = sides[kOwner];
    // Catches a row that names the same side in both columns, and one that has the two ids
    // exchanged. Either would write the owner's alias and split flag to the wrong side.
    ThrowIf(owner.Get() == sides[kInverse].Get() || owner->GetIsOwningSide() == 0,
            L"Side [%d] is not the owning side of ManyToMany [%d]",
            static_cast<std::int32_t>(owner->GetId()), id);
    // Values are assigned only after all the ownership tests have passed, so a rejected row leaves
    // a stored association's caption, aliases and flags unchanged.
    association->SetCaption(Current(row, L"caption"));
    association->SetDescription(Current(row, L"description"));
    for (int side : {kOwner, kInverse}) {
        sides[side]->SetAlias(Current(row, SideColumn(L"alias", side).c_str()));
        sides[side]->SetVisSplitted(
            ReadBool(Current(row, SideColumn(L"visSplitted", side).c_str())));
    }
    AttachAndFlush(manager, association, sides[kInverse], owner);
    // Comes after the flush, so the proposal stops being provisional only once the row's values
    // are stored. If attaching or flushing throws, the provisional records are left as they were.
    KeepProposal(manager, association);
    UpdateManyToManyByTemplate(manager, association);
    // Read again here because a new association gets its id from the flush.
    return association->GetId();
}

// ---- Creation and update

CManyToManyModelService::TManyToMany CManyToManyModelService::CreateNewManyToManyByTemplate(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t ownerEntityId,
    std::int32_t inverseEntityId, WString manyToManyEntityName)
{
    // Turns the two ids into entities and leaves everything else to the overload that takes
    // entities, so there is a single creation path.
    const auto ends = FindEnds(manager, ownerEntityId, inverseEntityId);
    return CreateNewManyToManyByTemplate(manager, ends.first, ends.second, manyToManyEntityName);
}

CManyToManyModelService::TManyToMany
CManyToManyModelService::CreateNewManyToManyByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                       TEntity owner, TEntity inverse,
                                                       WString manyToManyEntityName)
{
    // Has to come first: the module and the project of everything created below are taken from the
    // owner entity.
    ThrowIf(owner.IsEmpty(), L"Error, can't get owner entity for ManyToMany");
    const TModule module = owner->GetModule(false);
    // The template document refers to the many-to-many entity by name alone, so an entity of that
    // name has to exist before the document is turned into objects. A missing one is made in the
    // owner's module; an existing one in the same project is reused.
    if (FindEntityByName(manager, manyToManyEntityName, owner->GetOwnerProject(false)).IsEmpty()) {
        CEntityModelService entities;
        entities.CreateNewManyToManyEntityByTemplate(manager, module, manyToManyEntityName);
    }
    Quenta::CXmlManipulator document;
    GenerateNewManyToManyTemplateXml(document, manager, owner, inverse, manyToManyEntityName);
    return CreateFromDocumentAs<OrmModel::CManyToManyAssociation>(document, manager,
                                                                  ModuleOf(owner));
}

void CManyToManyModelService::GenerateNewManyToManyTemplateXml(
    Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager, TEntity owner,
    TEntity inverse, WString manyToManyEntityName)
{
    // The chosen names go in twice: as marks that the template text can use, and as the mn-entity
    // attribute. If no template is loaded, the method leaves before touching side elements.
    if (!LoadCreateTemplate(document, manager, {&owner, &inverse}, ModuleOf(owner), L"many-to-many",
                            EndMarks(owner, inverse, {{L"entity-mn", manyToManyEntityName}}),
                            {{L"mn-entity", WString(TextOrEmpty(manyToManyEntityName))}}))
        return;
    TElement ownerElement;
    TElement inverseElement;
    // Asks for missing elements to be created, so both results can be dereferenced directly below,
    // even for a template that describes no sides.
    FindManyToManyEntityElements(document, ownerElement, inverseElement, true);
    ownerElement->SetAttribute(L"name", owner->GetName().c_str());
    inverseElement->SetAttribute(L"name", inverse->GetName().c_str());
}

void CManyToManyModelService::UpdateManyToManyByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                         TManyToMany association)
{
    const TSides sides = SidesOf(association);
    // Both sides are dereferenced right below, so an incomplete association is refused before any
    // template is loaded.
    ThrowIf(sides[kOwner].IsEmpty() || sides[kInverse].IsEmpty(),
            L"ManyToMany [%d] has not both sides", static_cast<std::int32_t>(association->GetId()));
    const TEntity destinations[] = {sides[kOwner]->GetDestinationEntity(false),
                                    sides[kInverse]->GetDestinationEntity(false)};
    const TEntity entity = association->GetManyToManyEntity(false);
    // The update works in the module of the many-to-many entity, whereas creation uses the module
    // of the owner entity.
    const Quenta::Orm::COrmObjectSingleContainer module = ModuleOf(entity);
    // Kept in a named local because SetTemplateParams receives its address. It has to stay alive
    // while the templates are in use, and the pointer is cleared at the end of the method.
    const CModelObjectTemplateService::TParams marks =
        EndMarks(destinations[kOwner], destinations[kInverse], {{L"entity-mn", NameOf(entity)}});
    CModelObjectTemplateService templates(module, manager);
    templates.SetTemplateParams(&marks);
    Quenta::CXmlManipulator document;
    LoadTemplate(document, templates, L"many-to-many", L"update");
    TElement elements[2];
    // Missing elements are not created here: a side that the update template does not mention
    // comes back as null and is skipped in the loop, which leaves that side unchanged.
    FindManyToManyEntityElements(document, elements[kOwner], elements[kInverse], false);
    // What each element reads back must be the object it updated.
    auto update = [&](const TElement& element, const auto& object) {
        RequireSameObject(
            templates
                .UpdateObjectByTemplate(element, Quenta::Orm::COrmObjectSingleContainer(object))
                .Get(),
            object.Get());
    };
    // The parent object changes during the update: side elements are applied beneath the
    // association, then the root element is applied beneath the module. Exchanging the two calls
    // would apply each element in the wrong context.
    templates.SetParentObject(Quenta::Orm::COrmObjectSingleContainer(association));
    for (int side : {kOwner, kInverse}) {
        if (!elements[side])
            continue;
        elements[side]->SetAttribute(L"name", TextOrEmpty(NameOf(destinations[side])));
        update(elements[side], sides[side]);
        // An applied side element is taken out of the document, so the root element passed on
        // below describes the association alone and the side is not processed a second time.
        elements[side]->Remove();
        elements[side].reset();
    }
    templates.SetParentObject(module);
    update(document.GetRootElement(), association);
    templates.SetTemplateParams(nullptr);
}

void CManyToManyModelService::FindManyToManyEntityElements(Quenta::CXmlManipulator& document,
                                                           TElement& owner, TElement& inverse,
                                                           bool bCreateMissing)
{
    // The paths become "//many-to-many-entity[@owning-side='true']" and
    // "//many-to-many-entity[@owning-side='false' or not(@owning-side)]". An element without the
    // attribute therefore counts as inverse at first.
    const WString ownerPath =
        String::FormatString(L"//%ts[@%ts='true']", kSideElement, kOwningSide);
    const WString inversePath = String::FormatString(L"//%ts[@%ts='false' or not(@%ts)]",
                                                     kSideElement, kOwningSide, kOwningSide);
    owner = document.SelectSingleElement(ownerPath.c_str());
    boost::shared_ptr<Quenta::CXmlElement::ElementList> list =
        document.SelectElements(inversePath.c_str());
    const int count = list ? list->GetCount() : 0;
    inverse = count > 0 ? list->GetAt(0) : TElement();
    // Handles templates that mark no owner. With two unmarked elements the first becomes the owner
    // and gets the attribute, and the second becomes the inverse. With a single unmarked element
    // the count is 1: it stays the inverse, and the owner is missing.
    if (!owner && count >= 2) {
        owner = list->GetAt(0);
        inverse = list->GetAt(1);
        owner->SetAttribute(kOwningSide, L"true");
    }
    // The pairs hold pointers to the output parameters, so an element created in the loop reaches
    // the caller. The attribute is written at once, which lets a later search by path tell the new
    // elements apart.
    for (const auto& side : {std::make_pair(&owner, L"true"), std::make_pair(&inverse, L"false")}) {
        if (!*side.first && bCreateMissing) {
            *side.first = document.GetRootElement()->AddChildElement(kSideElement);
            (*side.first)->SetAttribute(kOwningSide, side.second);
        }
    }
}

CManyToManyModelService::WString
CManyToManyModelService::GetTemplateAttributeValue(Quenta::CXmlManipulator& document,
                                                   WString attribute, int side)
{
    // No attribute name or an empty document means there is nothing to look up, and the caller
    // gets an empty text.
    if (attribute.IsNullOrEmpty() || !document.GetRootElement())
        return WString(L"");
    std::wstring path = L"/*/";
    if (side == 1 || side == 2) {
        path += kSideElement;
        path += String::FormatString(L"[@%ts='%ts']/", kOwningSide, side == 1 ? L"false" : L"true")
                    .c_str();
    }
    path += L"@";
    path += attribute.c_str();
    const WString value = document.GetValueByXPath(path.c_str());
    // A value that was not found is turned from null into an empty text, so callers do not have to
    // tell the two apart.
    return value.IsNull() ? WString(L"") : value;
}

bool CManyToManyModelService::MarkDatapackRowDeleted(Quenta::Services::CDatapack*,
                                                     Quenta::Services::CDatapackRow& row)
{
    // The row is only marked and stays in the datapack, which is why the datapack argument is not
    // needed.
    MarkDropped(row);
    return true;
}

// ---- Removal

Quenta::Services::CDataCommandResultHolder
CManyToManyModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                     std::int32_t associationId)
{
    const TManyToMany association = RequireById<TAssociations>(manager, associationId, kKind);
    // The sides are named in their stored order, not owner first, since the question only has to
    // identify the association.
    OrmModel::TCollection<OrmModel::CManyToManyAssociationEntity> sides =
        association->GetManyToManyEntities(false);
    return Confirmation(L"ManyToMany Remove", kContext,
                        L"Do you want to remove many to many [%ts - %ts] from your model?",
                        {DestinationName(sides.Get(0)), DestinationName(sides.Get(1))});
}

Quenta::Services::CDataCommandResultHolder
CManyToManyModelService::GetRemoveAlsoMnEntityParams(Quenta::Orm::IOrmEntityManager& manager,
                                                     std::int32_t associationId)
{
    // A separate question, because the user may want to keep the entity. The answer reaches
    // RemoveManyToMany as bAlsoManyToManyEntity.
    const TManyToMany association = RequireById<TAssociations>(manager, associationId, kKind);
    return Confirmation(L"ManyToMany Entity Remove", kContext,
                        L"Do you want to remove also MN entity [%ts] from your model?",
                        {NameOf(association->GetManyToManyEntity(false))});
}

bool CManyToManyModelService::RemoveManyToMany(Quenta::Orm::IOrmEntityManager& manager,
                                               std::int32_t associationId,
                                               bool bAlsoManyToManyEntity)
{
    TManyToMany association = RequireById<TAssociations>(manager, associationId, kKind);
    // Has to precede the removal, since it reaches the entity through the association. It also
    // means that an entity which is kept no longer counts as provisional and is not cleared away
    // with a later proposal.
    KeepProposal(manager, association);
    // The entity is fetched through the association, so it is removed first. One flush afterwards
    // writes both removals.
    if (bAlsoManyToManyEntity)
        manager.Remove(association->GetManyToManyEntity(false).Get());
    manager.Remove(association.Get());
    manager.Flush();
    return true;
}

std::int32_t CManyToManyModelService::GetManyToManyIdByAssociationEntityId(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t sideId)
{
    // Asks the repository for the id directly, without loading the side or its association as
    // objects.
    const int id =
        OrmModel::FetchRepository<TSideRepository>(manager).GetManyToManyAssociationId(sideId);
    return static_cast<std::int32_t>(id);
}

// ---- Field pairs of an existing association

bool CManyToManyModelService::GenerateManyToManyFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId)
{
    // The third field of a pair, the one in the many-to-many entity, is the only column described
    // with true; the destination entity and its field are described with false.
    Pairs().DefinePairColumns(
        datapack, Quenta::Services::enmColumnTypeVisible,
        {{L"entityName", L"Destination Entity", L"Destination Entity", false},
         {L"inverseFieldName", L"Destination Field", L"Destination Field", false},
         {L"ownerFieldName", L"MN Field", L"Many to Many Field", true}});
    Quenta::Orm::CQueryBuilder builder = AssociationQuery(manager, associationId, true);
    // "tf" is the field of the destination entity and "ff" the field in the many-to-many entity,
    // so a pair reads from the entity in the middle towards the side's entity.
    Pairs().AppendPairs(builder, {From<MNE::Id>(L"mne")}, L"tf", L"ff", L"e", datapack);
    return true;
}

bool CManyToManyModelService::GenerateManyToManyQualifiedFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId)
{
    // Shows each field with its entity in front, such as "Customer.id" beside
    // "CustomerOrder.customer_id". In this datapack manyToManyEntityId holds the id of the
    // destination entity, whereas AddNewManyToManySideFieldRows fills the column of that name with
    // the side's id.
    static const TDatapackColumns columns = {
        {L"manyToManyEntityId", kHiddenNumber, From<MNE::DestinationEntityId>(L"mne")},
        {L"inverseFieldName", kShownText, Expression(L"e.name || '.' || tf.name")},
        {L"ownerFieldName", kShownText, Expression(L"eMN.name || '.' || ff.name")},
    };
    datapack.Clear(true);
    DefineColumns(datapack, columns);
    Quenta::Orm::CQueryBuilder builder = AssociationQuery(manager, associationId, true);
    AppendSelected(builder, columns, datapack);
    return true;
}

Quenta::Services::CValidatorResultHolder
CManyToManyModelService::ValidateManyToManyFieldsDatapack(Quenta::Orm::IOrmEntityManager&,
                                                          Quenta::Services::CDatapack& datapack)
{
    Quenta::Services::CValidatorResultHolder result;
    int counts[] = {0, 0};
    Pairs().ValidateNames(datapack, result, true, [&](Quenta::Services::CDatapackRow& row) {
        // Anything other than "owner" counts for the inverse side here. The commit is stricter and
        // throws on a side that is neither "owner" nor "inverse".
        ++counts[IsText(Current(row, L"side"), L"owner") ? kOwner : kInverse];
    });
    const wchar_t* const missing[] = {
        L"Cannot create many to many association without defined association owner fields",
        L"Cannot create many to many association without defined association inverse fields"};
    // Each side needs at least one field. With three owner rows and no inverse row the counts are
    // 3 and 0, and only the inverse message is added; an empty datapack gets both.
    for (int side : {kInverse, kOwner})
        AddErrorIf(counts[side] == 0, result, L"name", kContext, missing[side]);
    return result;
}

// ---- Fields of a new association

bool CManyToManyModelService::GenerateNewManyToManyFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId, std::int32_t ownerEntityId, std::int32_t inverseEntityId,
    bool bInverseFieldEditable)
{
    // The association may not exist yet. The holder is then empty, no receiving entity is known,
    // and the later steps fall back to the owner entity.
    const TManyToMany association = FindIfId<TAssociations>(manager, associationId);
    const TEntity receiving =
        association.IsEmpty() ? TEntity() : association->GetManyToManyEntity(false);
    Pairs().DefineNewPairColumns(
        datapack, bInverseFieldEditable,
        {{L"entityName", L"Owner Entity", L"Entity containing association field.", false},
         {L"inverseFieldName", L"Inverse Field", L"Field referenced by association field", false},
         {L"ownerFieldName", L"Owner Field", L"Association field in the owner entity", true}},
        receiving.IsEmpty() ? kNoId : receiving->GetId());
    // Without both ends there are no key fields to propose. The caller still gets a datapack with
    // its columns defined, and true.
    if (ownerEntityId == kNoId || inverseEntityId == kNoId)
        return true;
    // In a self-association both sides contribute the key fields of the same entity, so the
    // proposed names would be equal. "First" and "Second" are given to the rows as a postfix to
    // keep them apart; with two different entities the postfix is empty.
    const bool bSelf = ownerEntityId == inverseEntityId;
    AddNewManyToManySideFieldRows(manager, datapack, associationId, inverseEntityId,
                                  WString(bSelf ? L"Second" : L""), WString(L"inverse"));
    AddNewManyToManySideFieldRows(manager, datapack, associationId, ownerEntityId,
                                  WString(bSelf ? L"First" : L""), WString(L"owner"));
    // Names must be free where the fields are made: in the many-to-many entity.
    Pairs().ProposeNames(
        manager, receiving.IsEmpty() ? FindEntity(manager, ownerEntityId) : receiving, datapack);
    return true;
}

bool CManyToManyModelService::AddNewManyToManySideFieldRows(Quenta::Orm::IOrmEntityManager& manager,
                                                            Quenta::Services::CDatapack& datapack,
                                                            std::int32_t associationId,
                                                            std::int32_t entityId, WString postfix,
                                                            WString side)
{
    Quenta::Orm::CQueryBuilder builder =
        Pairs().KeyFieldsQuery(manager, entityId, [&](Quenta::Orm::CQueryBuilder& query) {
            // The side's id is selected with every key field, so a row knows which side it belongs
            // to, and ReceivingEntity can find the many-to-many entity from it.
            query.Select<MNE::Id>(WString(L"mne"), WString(L"manyToManyEntityId"));
            // The two texts fill the expressions' marks, bound before any condition's value.
            for (const auto& text :
                 {std::make_pair(L"postfix", &postfix), std::make_pair(L"side", &side)}) {
                // The marks are filled in the order in which the variables are added, so each
                // expression is followed at once by its value: first the postfix, then the side.
                query.SelectExpression(WString(L"[[?]]"), WString(text.first));
                query.AddVariable(Quenta::CVariantValue(WString(TextOrEmpty(*text.second))), 0);
            }
            query.Join<PM::Entity::Associations::ManyToManyAssociationEntities>(WString(L"mne"),
                                                                                WString(L"e"));
        });
    // The join alone would bring in the entity's sides from all its associations. This keeps the
    // rows of the one being edited, so an id that matches no association adds no rows.
    WhereEqual<MNE::ManyToManyAssociationId>(builder, L"mne", Quenta::CVariantValue(associationId));
    // Needed for self-associations: both sides then point to the same entity, and without this
    // condition every key field would appear twice in each call.
    WhereEqual<MNE::IsOwningSide>(builder, L"mne",
                                  Quenta::CVariantValue(IsText(side, L"owner") ? 1 : 0));
    // The caller runs this method once per side on the same datapack, so the rows have to be added
    // to those already there.
    CopyQueryResult(builder, datapack);
    return true;
}

void CManyToManyModelService::GenerateOwnerFieldNameByTemplate(
    CModelObjectTemplateService& templates, Quenta::Services::CDatapackRow* pRow)
{
    // pRow is dereferenced without a test, so a row has to be passed; RegenerateOwnerFieldName is
    // the variant that accepts null.
    Pairs().ProposeName(templates, *pRow);
}

bool CManyToManyModelService::AddEmptyFieldToDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                      Quenta::Services::CDatapack& datapack,
                                                      std::int32_t entityId, bool bOwnerSide)
{
    boost::shared_ptr<Quenta::Services::CDatapackRow> row =
        Pairs().AddEmptyRow(manager, datapack, entityId);
    // The side has to be written here because the new row does not come from the query that fills
    // it. Validation counts rows by this text, and the commit rejects a row without a valid one.
    row->SetValue(WString(L"side"), WString(bOwnerSide ? L"owner" : L"inverse"), false);
    return true;
}

void CManyToManyModelService::RegenerateOwnerFieldName(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapackRow* pRow)
{
    if (pRow == nullptr)
        return;
    // The name should be free in the entity that will receive the field. Only if that entity
    // cannot be determined is the row's own entity used instead.
    TEntity naming = ReceivingEntity(manager, *pRow);
    if (naming.IsEmpty())
        naming = FindEntity(manager, CurrentId(*pRow, L"entityId"));
    Pairs().ProposeName(manager, naming, *pRow);
}

bool CManyToManyModelService::CommitNewManyToManyFieldsDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t associationId)
{
    const TManyToMany association = RequireById<TAssociations>(manager, associationId, kKind);
    const TSides sides = SidesOf(association);
    // The link to the owning side is resolved once, before any row is processed, so a broken
    // association stops the commit before it creates fields.
    ThrowIf(sides[kOwner].IsEmpty(), L"Can't find owning side of MN association for assoc ID = %d",
            associationId);
    typedef OrmModel::CManyToManyAssociationField TLink;
    // The outer callback runs for a row and picks its side; the function it returns is applied to
    // the link made for that row. The new fields themselves go to the many-to-many entity,
    // whichever side the row belongs to.
    Pairs().CommitNewPairs<TLink>(manager, datapack, association->GetManyToManyEntity(false),
                                  nullptr, [&](Quenta::Services::CDatapackRow& row) {
                                      const WString side = Current(row, L"side");
                                      const bool bOwner = IsText(side, L"owner");
                                      // Only the two known texts are accepted. Otherwise a
                                      // mistyped or missing side would quietly attach the pair to
                                      // the inverse side.
                                      ThrowIf(!bOwner && !IsText(side, L"inverse"),
                                              L"Invalid side [%ls]", TextOrNullMark(side));
                                      const TSide chosen = sides[bOwner ? kOwner : kInverse];
                                      // The side is captured by value, because this function is
                                      // returned and used after the local variable of the outer
                                      // callback is gone.
                                      return [chosen](TLink& link) {
                                          link.SetOwnerProject(chosen->GetOwnerProject(false));
                                          link.SetManyToManyAssociationEntity(chosen);
                                      };
                                  });
    return true;
}

// ---- Core attributes

ModelServiceTools::stCoreRecord
CManyToManyModelService::CoreRecord(CManyToManyModelService& service)
{
    // Core attributes go through the same three methods as the full association row, so the checks
    // on entities, names and aliases also apply when only a caption or a split flag is edited.
    return MakeCoreRecord(service, CoreAttributes(), kContext,
                          &CManyToManyModelService::GenerateManyToManyDatapack,
                          &CManyToManyModelService::ValidateManyToManyDatapackRow,
                          &CManyToManyModelService::CommitManyToManyDatapackRow);
}

// ---- The process-wide service by a side's id

void GenerateManyToManyAssociationEntityCoreAttributesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t sideId)
{
    // The attributes belong to the association, so opening either side shows the same row, with
    // the values of both sides in it.
    g_ManyToManyModelService.GenerateCoreAttributesDatapack(manager, datapack,
                                                            AssociationOfSide(manager, sideId));
}

Quenta::Services::CValidatorResultHolder
ValidateManyToManyAssociationEntityCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapack& datapack,
                                                          std::int32_t sideId)
{
    // The side's id is translated again on each call, so nothing has to be remembered between
    // generating, checking and committing.
    return g_ManyToManyModelService.ValidateCoreAttributesDatapack(
        manager, datapack, AssociationOfSide(manager, sideId));
}

bool CommitManyToManyAssociationEntityCoreAttributesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t sideId)
{
    // Commits the whole association row, so a change made from one side can also alter the alias
    // and the split flag of the other.
    return g_ManyToManyModelService.CommitCoreAttributesDatapack(
        manager, datapack, AssociationOfSide(manager, sideId));
}

} // namespace Services
