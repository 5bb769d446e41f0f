/*
 * Edits inheritances, which are stored in two records: a child that belongs to the derived entity,
 * and a parent that belongs to the base entity and is shared by the children of that base. Column
 * tables pair datapack columns with their query sources, and the same tables define and fill the
 * datapacks. While a user picks a pair of entities, GenerateNewInheritanceDatapack stores a
 * provisional child and, if needed, a parent, registers them as proposals, and takes them back
 * when the pair changes. CommitInheritanceDatapackRow writes the row and ends the proposal.
 * RemoveInheritance drops the child, and the parent along with its last child.
 */
#include <Services/ModelObjects/servicemodelinheritance.h>

#include <Services/ModelObjects/datapackcolumns.h>
#include <Services/ModelObjects/datapackquery.h>
#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/relationends.h>
#include <Services/ModelObjects/relationservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>
#include <OrmModel/projectConfiguration/repositoryinheritancetype.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositoryinheritancechild.h>
#include <OrmModel/projectModel/repositoryinheritanceparent.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>
#include <OrmModel/schema/inheritancetypetags.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>

#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

// Context handed to the helpers that produce texts for the user: column titles, validation errors,
// the removal question and the core attributes.
const char kContext[] = "Services::CInheritanceModelService";
// Provisional kinds: a child made for the editor's pair, and a parent made with it.
const char kProvisionalChild[] = "InheritanceChild";
// The kind used to register a record has to be used again to check, forget or remove it; child and
// parent are tracked apart because either may have existed before the other was made.
const char kProvisionalParent[] = "InheritanceParent";

typedef CInheritanceModelService::TEntity TEntity;
typedef CInheritanceModelService::TField TField;
typedef CInheritanceModelService::TParent TParent;
typedef CInheritanceModelService::TChild TChild;
typedef OrmModel::ProjectModel PM;
typedef PM::InheritanceChild IC;
typedef PM::InheritanceParent IP;
typedef OrmModel::ProjectConfiguration PC;
// Repository types in spite of the plural names: they serve as template arguments for
// FetchRepository, StoredOrMade, FindIfId and RequireById, while TChild and TParent hold single
// objects.
typedef OrmModel::CInheritanceChildRepository TChildren;
typedef OrmModel::CInheritanceParentRepository TParents;

// The names equal columns of InheritanceColumns. "discriminatorValueBase" is the one read from the
// parent record, so editing it through one child changes what the other children of the same base
// show; the rest belong to the child.
const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"caption", L"string", nullptr, L"Inheritance name."},
        {L"description", L"string", nullptr,
         L"Inheritance description. It is not exported to the schema definition files."},
        {L"visSplitted", L"bool-nn", L"split",
         L"When true, inheritance connector will be drawn as rwo divided parts."},
        {L"discriminatorValueBase", L"string", L"discriminator-value-base",
         L"Base discriminator value."},
        {L"discriminatorValue", L"string", L"discriminator-value-child", L"inher-discr-child"},
    };
    return attributes;
}

// Parents are found by base entity, which is how several children come to share one. Empty if the
// base has no parent record yet.
TParent ParentOfBase(Quenta::Orm::IOrmEntityManager& manager, const TEntity& base)
{
    return OrmModel::FetchRepository<TParents>(manager).GetByBaseEntity(base);
}

// Goes from the child through its parent record to the base entity. A child without a parent gives
// an empty entity, not a failure, so callers can pass the result straight to NameOf.
TEntity BaseOf(const TChild& child)
{
    const TParent parent = child->GetInheritanceParent(false);
    return parent.IsEmpty() ? TEntity() : parent->GetBaseEntity(false);
}

// The role only completes the message: "derived" gives "can't get derived entity of inheritance".
void RequireEntity(const TEntity& entity, const wchar_t* role)
{
    ThrowIf(entity.IsEmpty(), L"Error, can't get %ls entity of inheritance", role);
}

// The inheritance datapack as the child's query reads it.
const TDatapackColumns& InheritanceColumns()
{
    // The aliases (ip, ic, ep, ec, df, it) are those of the tables listed in
    // GenerateInheritanceDatapack and have to change together with them.
    // "inheritanceAlreadyExists" has no source in the query; GenerateNewInheritanceDatapack
    // supplies its value.
    static const TDatapackColumns columns = {
        {L"inheritanceParentId", kHiddenNumber, From<IP::Id>(L"ip")},
        {L"inheritanceChildId", kHiddenNumber, From<IC::Id>(L"ic")},
        {L"inheritanceAlreadyExists", kHiddenFlag, {}},
        {L"caption", kText, From<IC::Caption>(L"ic")},
        {L"description", kText, From<IC::Description>(L"ic")},
        {L"projectId", kHiddenNumber, From<IC::OwnerProjectId>(L"ic")},
        {L"visSplitted", kFlag, From<IC::VisSplitted>(L"ic")},
        {L"discriminatorField", kText, From<PM::Field::Name>(L"df")},
        {L"discriminatorValue", kText, From<IC::DiscriminatorValue>(L"ic")},
        {L"discriminatorValueBase", kText, From<IP::DiscriminatorValueBase>(L"ip")},
        {L"entityBaseName", kText, From<PM::Entity::Name>(L"ep")},
        {L"entityBaseId", kHiddenNumber, From<PM::Entity::Id>(L"ep")},
        {L"entityDerivedName", kText, From<PM::Entity::Name>(L"ec")},
        {L"entityDerivedId", kHiddenNumber, From<PM::Entity::Id>(L"ec")},
        {L"inheritanceTypeCaption", kText, From<PC::InheritanceType::Caption>(L"it")},
        {L"inheritanceTypeName", kText, From<PC::InheritanceType::Name>(L"it")},
        {L"inheritanceTypeId", kHiddenNumber, From<PC::InheritanceType::Id>(L"it")},
    };
    return columns;
}

// The inheritances of the entity as the base (each child's) or as the derived entity: a
// child's own caption and description; the parent's description seen from the child.
TDatapackColumns EntityInheritanceColumns(bool bAsBase)
{
    // If Employee derives from Person, the list of Person shows 'Extended by Employee' and the
    // list of Employee shows 'Inherits from Person'. Both variants keep the same column names and
    // kinds, because their rows land in one datapack. Seen from the derived entity, the caption
    // column has an empty source.
    return {
        {L"id", kHiddenNumber, From<IC::Id>(L"ich")},
        {L"inheritance", kShownText,
         Expression(bAsBase ? L"'Extended by ' || che.name" : L"'Inherits from ' || be.name")},
        {L"type", kShownText, From<PC::InheritanceType::Caption>(L"it")},
        {L"baseEntity", kHiddenText, From<PM::Entity::Name>(L"be")},
        {L"childEntity", kHiddenText, From<PM::Entity::Name>(L"che")},
        {L"discriminatorField", kHiddenText, From<PM::Field::Name>(L"df")},
        {L"discriminatorValueBase", kShownText, From<IP::DiscriminatorValueBase>(L"ip")},
        {L"discriminatorValue", kShownText, From<IC::DiscriminatorValue>(L"ich")},
        {L"caption", kHiddenText, bAsBase ? From<IC::Caption>(L"ich") : stColumnSource()},
        {L"description", kHiddenText,
         bAsBase ? From<IC::Description>(L"ich") : From<IP::Description>(L"ip")},
    };
}

// The tables, then the discriminator field "df" and the inheritance type "it" of the parent "ip".
TQueryTables WithDiscriminatorAndType(TQueryTables tables)
{
    // Both joins start at "ip", so the tables passed in must already contain that alias.
    tables.push_back(Joined<IP::Associations::DiscriminatorField>(L"df", L"ip"));
    tables.push_back(Joined<IP::Associations::InheritanceType>(L"it", L"ip"));
    return tables;
}

// Adds the rows for one of the entity's two roles and clears nothing, so it can be called twice on
// the same datapack.
void AppendEntityInheritances(Quenta::Orm::IOrmEntityManager& manager,
                              Quenta::Services::CDatapack& datapack, std::int32_t entityId,
                              bool bAsBase)
{
    // As the base, the query starts at the parent record and goes down to its children. As the
    // derived entity, it starts at the child and goes up to the parent. Either way "ip" is present
    // before the discriminator and type are joined to it.
    TQueryTables tables = WithDiscriminatorAndType(
        bAsBase ? TQueryTables{Table<IP>(L"ip")}
                : TQueryTables{Table<IC>(L"ich"),
                               Joined<IC::Associations::InheritanceParent>(L"ip", L"ich")});
    tables.push_back(Joined<IP::Associations::BaseEntity>(L"be", L"ip"));
    if (bAsBase)
        tables.push_back(Joined<IP::Associations::InheritanceChilds>(L"ich", L"ip"));
    // Comes last because "ich" is either the starting table or joined just above, depending on the
    // role.
    tables.push_back(Joined<IC::Associations::ChildEntity>(L"che", L"ich"));
    // The filter follows the role: the parent's base entity id in one case, the child's own entity
    // id in the other.
    Quenta::Orm::CQueryBuilder builder = QueryWhere(
        manager, tables, bAsBase ? From<IP::BaseEntityId>(L"ip") : From<IC::ChildEntityId>(L"ich"),
        Quenta::CVariantValue(entityId));
    AppendSelected(builder, EntityInheritanceColumns(bAsBase), datapack);
}

} // namespace

// ---- Datapacks

bool CInheritanceModelService::InitInheritanceDatapack(Quenta::Services::CDatapack& datapack)
{
    DefineColumns(datapack, InheritanceColumns());
    return true;
}

// The inheritance id is the id of the child record, not of the parent. One parent can serve
// several children, so its id would not name a single inheritance.
bool CInheritanceModelService::GenerateInheritanceDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t inheritanceId)
{
    FillRowsById(manager, datapack, InheritanceColumns(),
                 WithDiscriminatorAndType(
                     {Table<IC>(L"ic"), Joined<IC::Associations::InheritanceParent>(L"ip", L"ic"),
                      Joined<IC::Associations::ChildEntity>(L"ec", L"ic"),
                      Joined<IP::Associations::BaseEntity>(L"ep", L"ip")}),
                 From<IC::Id>(L"ic"), inheritanceId);
    return true;
}

// Lists the project's entities as possible bases, with the discriminator field and inheritance
// type of the parent record that a base already has. The editor can thus show these settings as
// soon as a base is picked.
bool CInheritanceModelService::InitBaseEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapack& datapack,
                                                        std::int32_t projectId, bool bAddEmptyRow)
{
    static const TDatapackColumns columns = {
        {L"id", kHiddenNumber, From<PM::Entity::Id>(L"e")},
        {L"name", kShownText, From<PM::Entity::Name>(L"e")},
        {L"inheritanceParentId", kHiddenNumber, From<IP::Id>(L"ip")},
        {L"discriminatorFieldId", kHiddenNumber, From<PM::Field::Id>(L"df")},
        {L"discriminatorField", kShownText, From<PM::Field::Name>(L"df")},
        {L"inheritanceTypeId", kHiddenNumber, From<PC::InheritanceType::Id>(L"it")},
        {L"inheritanceTypeName", kShownText, From<PC::InheritanceType::Name>(L"it")},
        {L"inheritanceTypeCaption", kShownText, From<PC::InheritanceType::Caption>(L"it")},
    };
    datapack.Clear(true);
    DefineColumns(datapack, columns);
    // Added before the query's rows, so the empty choice stands first; the ordering by name
    // applies to the queried rows only.
    if (bAddEmptyRow)
        datapack.AddRow();
    Quenta::Orm::CQueryBuilder builder =
        QueryWhere(manager,
                   WithDiscriminatorAndType(
                       {Table<PM::Entity>(L"e"),
                        Joined<PM::Entity::Associations::InheritanceParent>(L"ip", L"e")}),
                   From<PM::Entity::OwnerProjectId>(L"e"), Quenta::CVariantValue(projectId));
    builder.OrderBy<PM::Entity::Name>(WString(L"e"), 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    AppendSelected(builder, columns, datapack);
    return true;
}

bool CInheritanceModelService::InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t projectId,
                                                           bool bAddEmptyRow)
{
    return FillProjectEntitiesDatapack(manager, datapack, projectId, bAddEmptyRow);
}

// An entity can be base and derived at once. For Employee between Person and Manager the list
// holds 'Extended by Manager' first, then 'Inherits from Person'.
bool CInheritanceModelService::GenerateEntityInheritancesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t entityId)
{
    // The base variant defines the columns for both kinds of row, which works because the two
    // variants differ in their sources alone.
    DefineColumns(datapack, EntityInheritanceColumns(true));
    SetColumnTitles(
        datapack, kContext,
        {{L"inheritance", L"Inheritance", L"Inheritance name.", 80, false},
         {L"type", L"Type", L"Describes a method of defining the inheritance in the database.", 50,
          false},
         {L"discriminatorValueBase", L"Discriminator Base",
          L"Discriminator base value. Refers to the inheritance parent.", 40, false},
         {L"discriminatorValue", L"Discriminator Value",
          L"Discriminator value. Refers to specific child entity.", 40, true}});
    // Must come before the two calls below, since each of them only appends.
    datapack.Clear(true);
    AppendEntityInheritances(manager, datapack, entityId, true);
    AppendEntityInheritances(manager, datapack, entityId, false);
    return true;
}

// ---- Check and commit

Quenta::Services::CValidatorResultHolder
CInheritanceModelService::ValidateInheritanceDatapackRow(Quenta::Orm::IOrmEntityManager&,
                                                         Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    // The check works on the row alone, without the manager. Whether the chosen ids lead to stored
    // entities shows up later, when the commit looks them up.
    const std::int32_t baseId = ChosenEnd(row, L"entityBaseId", result, L"entityBaseId", kContext,
                                          L"Please enter base entity");
    const std::int32_t derivedId = ChosenEnd(row, L"entityDerivedId", result, L"entityDerivedId",
                                             kContext, L"Please enter derived entity");
    // Base 4 with derived 4 is reported on the derived end, the one the user is asked to change.
    AddErrorIf(baseId == derivedId, result, L"entityDerivedId", kContext,
               L"Cannot create self-refering inheritance.");
    return result;
}

std::int32_t
CInheritanceModelService::CommitInheritanceDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapackRow& row)
{
    // Used for finding or making the parent and for the discriminator field, which belongs to the
    // base entity.
    const std::int32_t baseId = CurrentId(row, L"entityBaseId");
    // Everything is looked up before anything changes: a row naming no stored object, or one
    // that cannot be made, changes no inheritance.
    const TParent parent = StoredOrMade<TParents>(
        manager, CurrentId(row, L"inheritanceParentId"), L"InheritanceParent",
        [&]() { return GetOrCreateInheritanceParent(manager, baseId); });
    // The child is resolved after the parent. With nullptr the call does not report whether a
    // child already existed, which makes no difference to a commit.
    const TChild child = StoredOrMade<TChildren>(
        manager, CurrentId(row, L"inheritanceChildId"), L"InheritanceChild", [&]() {
            return GetOrCreateInheritanceChild(manager, baseId, CurrentId(row, L"entityDerivedId"),
                                               nullptr);
        });
    // Only an edited name is resolved, because resolving it may create a field in the base entity.
    // A name edited to empty yields an empty field, which is then set on the parent in place of
    // the former one.
    if (IsEdited(row, L"discriminatorField")) {
        parent->SetDiscriminatorField(
            GetOrCreateDiscriminatorField(manager, baseId, Current(row, L"discriminatorField")));
    }
    // The type is taken by its id. The type's name and caption columns are there for display and
    // are not read here.
    if (IsEdited(row, L"inheritanceTypeId")) {
        parent->SetInheritanceType(FindById<OrmModel::CInheritanceTypeRepository>(
            manager, CurrentId(row, L"inheritanceTypeId")));
    }
    // From here on the cells are written whether edited or not, so the row has to be complete: a
    // cell left empty replaces the stored value. The base value goes to the shared parent and so
    // applies to its other children too.
    parent->SetDiscriminatorValueBase(Current(row, L"discriminatorValueBase"));
    child->SetDiscriminatorValue(Current(row, L"discriminatorValue"));
    child->SetVisSplitted(ReadBool(Current(row, L"visSplitted")));
    child->SetDescription(Current(row, L"description"));
    child->SetCaption(Current(row, L"caption"));
    // Parent and child are stored together, and the child's id returned below is that of a stored
    // record.
    AttachAndFlush(manager, parent, child);
    // A parent and child that the editor commits are no proposal any more.
    ForgetProposal(manager, kProvisionalChild, child);
    // Were they still registered, a later GenerateNewInheritanceDatapack call with this child as
    // the previous one would remove what the user has just committed.
    ForgetProposal(manager, kProvisionalParent, parent);
    return child->GetId();
}

CInheritanceModelService::TField CInheritanceModelService::GetOrCreateDiscriminatorField(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t baseEntityId, const WString& fieldName)
{
    // An empty name means no discriminator. It is answered before the entity lookup, so an unknown
    // base id does not throw in this case.
    if (fieldName.IsNullOrEmpty())
        return TField();
    const TEntity entity = FindEntity(manager, baseEntityId);
    ThrowIf(entity.IsEmpty(), L"Unknown entity with id [%d]", baseEntityId);
    // Searched by name within the base entity, so a field that is already there is reused, not
    // doubled. Only a name not found there leads to the template.
    const TField field =
        OrmModel::FetchRepository<OrmModel::CFieldRepository>(manager).GetByNameAndEntity(fieldName,
                                                                                          entity);
    if (!field.IsEmpty())
        return field;
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(entity), manager);
    return FieldByTemplate(templates, L"discriminator-field", fieldName);
}

// ---- Creation and update

void CInheritanceModelService::CreateInheritanceParentTemplateXml(
    Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager, TEntity baseEntity)
{
    // Fills the caller's document with the "inheritance-parent" template; no parent is made here.
    // GetOrCreateInheritanceParent turns the document into an object, with the same base entity as
    // its context.
    LoadCreateTemplate(document, manager, {&baseEntity},
                       Quenta::Orm::COrmObjectSingleContainer(baseEntity), L"inheritance-parent",
                       Marks({{L"entity-parent", NameOf(baseEntity)}}));
}

void CInheritanceModelService::CreateInheritanceChildTemplateXml(
    Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager, TEntity baseEntity,
    TEntity derivedEntity)
{
    // The context is the derived entity, as in the CreateFromDocumentAs call that later uses this
    // document. The base entity contributes its name, both as a mark and as the "derived-from"
    // value.
    LoadCreateTemplate(
        document, manager, {&baseEntity, &derivedEntity},
        Quenta::Orm::COrmObjectSingleContainer(derivedEntity), L"inheritance-child",
        Marks({{L"entity-parent", NameOf(baseEntity)}, {L"entity-child", NameOf(derivedEntity)}}),
        {{L"derived-from", NameOf(baseEntity)}});
}

// Returns the base's existing parent untouched, or makes one from the template. An empty base
// entity throws, so callers get no parent without a base. The method does not flush; its callers
// in this class do.
CInheritanceModelService::TParent
CInheritanceModelService::GetOrCreateInheritanceParent(Quenta::Orm::IOrmEntityManager& manager,
                                                       TEntity baseEntity)
{
    RequireEntity(baseEntity, L"base");
    TParent parent = ParentOfBase(manager, baseEntity);
    if (!parent.IsEmpty())
        return parent;
    Quenta::CXmlManipulator document;
    CreateInheritanceParentTemplateXml(document, manager, baseEntity);
    return CreateFromDocumentAs<OrmModel::CInheritanceParent>(
        document, manager, Quenta::Orm::COrmObjectSingleContainer(baseEntity));
}

// An id without an entity behind it yields an empty entity, on which the other overload throws.
CInheritanceModelService::TParent
CInheritanceModelService::GetOrCreateInheritanceParent(Quenta::Orm::IOrmEntityManager& manager,
                                                       std::int32_t baseEntityId)
{
    return GetOrCreateInheritanceParent(manager, FindEntity(manager, baseEntityId));
}

// The lookup goes by the derived entity alone, so a derived entity that already has a child gets
// that child back even if its base is not the one passed. The base entity is required only when a
// child must be made.
CInheritanceModelService::TChild
CInheritanceModelService::GetOrCreateInheritanceChild(Quenta::Orm::IOrmEntityManager& manager,
                                                      TEntity baseEntity, TEntity derivedEntity,
                                                      bool* pAlreadyExists)
{
    RequireEntity(derivedEntity, L"derived");
    TChild child = OrmModel::FetchRepository<TChildren>(manager).GetByDerivedEntity(derivedEntity);
    // Set before anything is created, so it describes the state found and not the one left behind.
    // Callers without interest in it pass null.
    if (pAlreadyExists != nullptr)
        *pAlreadyExists = !child.IsEmpty();
    if (!child.IsEmpty())
        return child;
    RequireEntity(baseEntity, L"base");
    Quenta::CXmlManipulator document;
    CreateInheritanceChildTemplateXml(document, manager, baseEntity, derivedEntity);
    return CreateFromDocumentAs<OrmModel::CInheritanceChild>(
        document, manager, Quenta::Orm::COrmObjectSingleContainer(derivedEntity));
}

CInheritanceModelService::TChild CInheritanceModelService::GetOrCreateInheritanceChild(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t baseEntityId,
    std::int32_t derivedEntityId, bool* pAlreadyExists)
{
    // The pair comes back in the order of the arguments: base first, derived second.
    const auto ends = FindEnds(manager, baseEntityId, derivedEntityId);
    return GetOrCreateInheritanceChild(manager, ends.first, ends.second, pAlreadyExists);
}

void CInheritanceModelService::UpdateInheritanceParentByTemplate(
    Quenta::Orm::IOrmEntityManager& manager, TParent parent)
{
    // The update template receives the base entity's name under the mark "entity", whereas the
    // create template for a parent knows it as "entity-parent".
    const TEntity base = parent->GetBaseEntity(false);
    UpdateByTemplate(manager, Quenta::Orm::COrmObjectSingleContainer(base), L"inheritance-parent",
                     Marks({{L"entity", NameOf(base)}}), parent);
}

void CInheritanceModelService::UpdateInheritanceChildByTemplate(
    Quenta::Orm::IOrmEntityManager& manager, TChild child)
{
    // Uses the same two marks as the child's create template. The base is reached through the
    // parent record and may be empty.
    const TEntity derived = child->GetChildEntity(false);
    UpdateByTemplate(
        manager, Quenta::Orm::COrmObjectSingleContainer(derived), L"inheritance-child",
        Marks({{L"entity-parent", NameOf(BaseOf(child))}, {L"entity-child", NameOf(derived)}}),
        child);
}

CInheritanceModelService::WString
CInheritanceModelService::GetTemplateRootAttribute(Quenta::CXmlManipulator& document, WString name)
{
    return RootAttribute(document, name);
}

// ---- New inheritance and removal

bool CInheritanceModelService::GenerateNewInheritanceDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t previousInheritanceId, std::int32_t projectId, std::int32_t baseEntityId,
    std::int32_t derivedEntityId)
{
    // The flag comes from the row of the previous round and has to be read before the datapack is
    // refilled below. An empty datapack or a missing value counts as not existing.
    bool bAlreadyExists =
        datapack.GetRowsCount() > 0 && ReadBool(datapack.GetRow(0)->GetValueOrDefault(
                                           WString(L"inheritanceAlreadyExists"), WString(L"0")));
    const TChild previous = FindIfId<TChildren>(manager, previousInheritanceId);
    // Only a child that this editor made goes, whatever the datapack says; one that existed
    // before, or was committed since, stays.
    if (!previous.IsEmpty() && !bAlreadyExists &&
        IsProvisional(manager, kProvisionalChild, previous->GetUuid())) {
        // Fetched while the child still leads to it; it is needed again after the child is gone.
        TParent parent = previous->GetInheritanceParent(false);
        bool bLastChild = false;
        if (!parent.IsEmpty()) {
            // Called for its effect on the collection, as the result is not used. After detaching,
            // the count covers the siblings alone: two children leave 1 and the parent stays, a
            // single child leaves 0 and makes it the last.
            parent->GetInheritanceChilds(true);
            parent->RemoveInheritanceChilds(previous);
            bLastChild = parent->GetInheritanceChilds(false).GetCount() == 0;
        }
        ForgetAndRemove(manager, kProvisionalChild, previous);
        // Being childless is not enough for removal here: the parent has to be a proposal too. One
        // that was there before the editor came stays.
        if (bLastChild)
            RemoveIfProposal(manager, kProvisionalParent, parent);
        // The old child must be gone before the lookups below. If the user changes only the base,
        // say from 3 to 4 with derived entity 9, a search by entity 9 would otherwise still find
        // the child under base 3.
        manager.Flush();
    }
    std::int32_t id = kNoId;
    // Nothing is made until both ends are chosen and differ; the id then stays kNoId and the row
    // just carries the choice.
    if (baseEntityId != kNoId && derivedEntityId != kNoId && baseEntityId != derivedEntityId) {
        const TEntity base = FindEntity(manager, baseEntityId);
        // Has to be asked before the next line, which creates a missing parent and so wipes out
        // the difference.
        const bool bParentExisted = !base.IsEmpty() && !ParentOfBase(manager, base).IsEmpty();
        const TParent parent = GetOrCreateInheritanceParent(manager, base);
        // From here the flag describes the new pair; its old value has done its work in the
        // removal above.
        const TChild child =
            GetOrCreateInheritanceChild(manager, baseEntityId, derivedEntityId, &bAlreadyExists);
        // Stores the new records, so that the child's id can be read and handed to
        // GenerateInheritanceDatapack, which finds the row by query.
        manager.Flush();
        if (!child.IsEmpty()) {
            id = child->GetId();
            // Only records made in this call are registered. With an existing parent and a new
            // child, just the child becomes a proposal, and a later change of the pair leaves the
            // parent alone.
            RegisterIfMade(manager, kProvisionalChild, child, !bAlreadyExists);
            RegisterIfMade(manager, kProvisionalParent, parent, !bParentExisted);
        }
    }
    // The lambda loads the full row for a stored child. The listed cells carry the user's choice
    // with null record ids, which a commit of such a row takes as a request to find or make the
    // records.
    FillChoiceDatapack(
        datapack, InheritanceColumns(), id,
        [&](std::int32_t made) { GenerateInheritanceDatapack(manager, datapack, made); },
        {{L"projectId", IdText(projectId)},
         {L"entityBaseId", IdText(baseEntityId)},
         {L"entityDerivedId", IdText(derivedEntityId)},
         {L"inheritanceParentId", NullText()},
         {L"inheritanceChildId", NullText()}},
        L"inheritanceAlreadyExists", bAlreadyExists);
    return true;
}

Quenta::Services::CDataCommandResultHolder
CInheritanceModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                      std::int32_t inheritanceId)
{
    // The question names the base first and then the derived entity, as in [Person - Employee]. An
    // unknown id throws before anything is shown.
    const TChild child = RequireById<TChildren>(manager, inheritanceId, L"InheritanceChild");
    return Confirmation(L"Inheritance Remove", kContext,
                        L"Do you want to remove inheritance [%ts - %ts] from your model?",
                        {NameOf(BaseOf(child)), NameOf(child->GetChildEntity(false))});
}

bool CInheritanceModelService::RemoveInheritance(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t inheritanceId)
{
    const TChild child = RequireById<TChildren>(manager, inheritanceId, L"InheritanceChild");
    // Read before the child is removed. Unlike in GenerateNewInheritanceDatapack, the child is not
    // detached from the collection first, so the limit below is 1 and not 0: with two children the
    // count is 2 and the parent stays, with one it is 1 and the parent goes, proposal or not.
    const TParent parent = child->GetInheritanceParent(false);
    ForgetAndRemove(manager, kProvisionalChild, child);
    // The removed child still counts.
    if (!parent.IsEmpty() && parent->GetInheritanceChilds(false).GetCount() <= 1)
        ForgetAndRemove(manager, kProvisionalParent, parent);
    // One flush covers the child and, where it applies, the parent.
    manager.Flush();
    return true;
}

// ---- Core attributes

ModelServiceTools::stCoreRecord
CInheritanceModelService::CoreRecord(CInheritanceModelService& service)
{
    // Binds the core attribute handling to the same three methods that the full editor uses, so a
    // change of a single attribute meets the same checks and the same commit. Their signatures
    // have to stay in step with what MakeCoreRecord accepts.
    return MakeCoreRecord(service, CoreAttributes(), kContext,
                          &CInheritanceModelService::GenerateInheritanceDatapack,
                          &CInheritanceModelService::ValidateInheritanceDatapackRow,
                          &CInheritanceModelService::CommitInheritanceDatapackRow);
}

} // namespace Services
