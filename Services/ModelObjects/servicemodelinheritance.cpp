#include <Services/ModelObjects/servicemodelinheritance.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>
#include <Services/ModelObjects/provisionalobjects.h>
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
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

const char kContext[] = "Services::CInheritanceModelService";
// Provisional kinds: a child made for the editor's pair, and a parent made with it.
const char kProvisionalChild[] = "InheritanceChild";
const char kProvisionalParent[] = "InheritanceParent";

typedef CInheritanceModelService::TEntity TEntity;
typedef CInheritanceModelService::TField TField;
typedef CInheritanceModelService::TParent TParent;
typedef CInheritanceModelService::TChild TChild;
typedef OrmModel::ProjectModel PM;
typedef OrmModel::ProjectConfiguration PC;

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

TChild RequireChild(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return RequireById<OrmModel::CInheritanceChildRepository>(manager, id, L"InheritanceChild");
}

TParent ParentOfBase(Quenta::Orm::IOrmEntityManager& manager, const TEntity& base)
{
    return OrmModel::FetchRepository<OrmModel::CInheritanceParentRepository>(manager)
        .GetByBaseEntity(base);
}

TEntity BaseOf(const TChild& child)
{
    const TParent parent = child->GetInheritanceParent(false);
    return parent.IsEmpty() ? TEntity() : parent->GetBaseEntity(false);
}

void RequireEntity(const TEntity& entity, const wchar_t* role)
{
    if (entity.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Error, can't get %ls entity of inheritance", role));
    }
}

// A parent and child that the editor commits or removes are no proposal any more.
void Forget(Quenta::Orm::IOrmEntityManager& manager, const TParent& parent, const TChild& child)
{
    CProvisionalObjects& provisional = CProvisionalObjects::Instance();
    if (!child.IsEmpty())
        provisional.Unregister(manager, kProvisionalChild, child->GetUuid());
    if (!parent.IsEmpty())
        provisional.Unregister(manager, kProvisionalParent, parent->GetUuid());
}

// The stored object of the id, or for no id the one that make gives; throws when there is none.
template <class TRepository, class TMake>
auto StoredOrMade(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id, const wchar_t* kind,
                  const TMake& make)
{
    const auto object = id != kNoId ? FindById<TRepository>(manager, id) : make();
    if (object.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"%ls is NULL. Invalid %ls ID = [%d]", kind, kind, id));
    }
    return object;
}

// The inheritances of the entity as the base (each child's) or as the derived entity.
Quenta::Orm::CQueryBuilder EntityInheritancesQuery(Quenta::Orm::IOrmEntityManager& manager,
                                                   std::int32_t entityId, bool bAsBase)
{
    typedef PM::InheritanceChild IC;
    typedef PM::InheritanceParent IP;
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    if (bAsBase) {
        builder.From<IP>(WString(L"ip"));
    } else {
        builder.From<IC>(WString(L"ich"));
        builder.Join<IC::Associations::InheritanceParent>(WString(L"ip"), WString(L"ich"));
    }
    builder.Join<IP::Associations::InheritanceType>(WString(L"it"), WString(L"ip"));
    builder.Join<IP::Associations::DiscriminatorField>(WString(L"df"), WString(L"ip"));
    builder.Join<IP::Associations::BaseEntity>(WString(L"be"), WString(L"ip"));
    if (bAsBase)
        builder.Join<IP::Associations::InheritanceChilds>(WString(L"ich"), WString(L"ip"));
    builder.Join<IC::Associations::ChildEntity>(WString(L"che"), WString(L"ich"));
    if (bAsBase)
        WhereEqual<IP::BaseEntityId>(builder, L"ip", Quenta::CVariantValue(entityId));
    else
        WhereEqual<IC::ChildEntityId>(builder, L"ich", Quenta::CVariantValue(entityId));
    builder.Select<IC::Id>(WString(L"ich"), WString(L"id"));
    // A child's own description and caption; the parent's description seen from the child.
    if (bAsBase) {
        builder.Select<IC::Description>(WString(L"ich"), WString(L"description"));
        builder.Select<IC::Caption>(WString(L"ich"), WString(L"caption"));
    } else {
        builder.Select<IP::Description>(WString(L"ip"), WString(L"description"));
    }
    builder.Select<PC::InheritanceType::Caption>(WString(L"it"), WString(L"type"));
    builder.Select<PM::Field::Name>(WString(L"df"), WString(L"discriminatorField"));
    builder.Select<IC::DiscriminatorValue>(WString(L"ich"), WString(L"discriminatorValue"));
    builder.Select<IP::DiscriminatorValueBase>(WString(L"ip"), WString(L"discriminatorValueBase"));
    builder.Select<PM::Entity::Name>(WString(L"be"), WString(L"baseEntity"));
    builder.Select<PM::Entity::Name>(WString(L"che"), WString(L"childEntity"));
    builder.SelectExpression(
        WString(bAsBase ? L"'Extended by ' || che.name" : L"'Inherits from ' || be.name"),
        WString(L"inheritance"));
    return builder;
}

} // namespace

// ---- Datapacks

bool CInheritanceModelService::InitInheritanceDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    DefineColumns(datapack, {L"inheritanceParentId", L"inheritanceChildId"},
                  enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"inheritanceAlreadyExists", enmColumnDataTypeBool, enmColumnTypeHidden);
    DefineColumns(datapack, {L"caption", L"description"}, enmColumnDataTypeString,
                  enmColumnTypeNormal);
    DefineColumn(datapack, L"projectId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"visSplitted", enmColumnDataTypeBool, enmColumnTypeNormal);
    DefineColumns(datapack,
                  {L"discriminatorField", L"discriminatorValue", L"discriminatorValueBase",
                   L"entityBaseName"},
                  enmColumnDataTypeString, enmColumnTypeNormal);
    DefineColumn(datapack, L"entityBaseId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"entityDerivedName", enmColumnDataTypeString, enmColumnTypeNormal);
    DefineColumn(datapack, L"entityDerivedId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumns(datapack, {L"inheritanceTypeCaption", L"inheritanceTypeName"},
                  enmColumnDataTypeString, enmColumnTypeNormal);
    DefineColumn(datapack, L"inheritanceTypeId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    return true;
}

bool CInheritanceModelService::GenerateInheritanceDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t inheritanceId)
{
    typedef PM::InheritanceChild IC;
    typedef PM::InheritanceParent IP;
    if (!datapack.HasColumns())
        InitInheritanceDatapack(datapack);
    datapack.Clear(true);
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<IC>(WString(L"ic"));
    builder.Join<IC::Associations::InheritanceParent>(WString(L"ip"), WString(L"ic"));
    builder.Join<IC::Associations::ChildEntity>(WString(L"ec"), WString(L"ic"));
    builder.Join<IP::Associations::BaseEntity>(WString(L"ep"), WString(L"ip"));
    builder.Join<IP::Associations::DiscriminatorField>(WString(L"df"), WString(L"ip"));
    builder.Join<IP::Associations::InheritanceType>(WString(L"it"), WString(L"ip"));
    WhereEqual<IC::Id>(builder, L"ic", Quenta::CVariantValue(inheritanceId));
    builder.Select<IP::Id>(WString(L"ip"), WString(L"inheritanceParentId"));
    builder.Select<IC::Id>(WString(L"ic"), WString(L"inheritanceChildId"));
    builder.Select<IC::Caption>(WString(L"ic"), WString(L"caption"));
    builder.Select<IC::Description>(WString(L"ic"), WString(L"description"));
    builder.Select<IC::OwnerProjectId>(WString(L"ic"), WString(L"projectId"));
    builder.Select<IC::VisSplitted>(WString(L"ic"), WString(L"visSplitted"));
    builder.Select<PM::Field::Name>(WString(L"df"), WString(L"discriminatorField"));
    builder.Select<IC::DiscriminatorValue>(WString(L"ic"), WString(L"discriminatorValue"));
    builder.Select<IP::DiscriminatorValueBase>(WString(L"ip"), WString(L"discriminatorValueBase"));
    builder.Select<PM::Entity::Name>(WString(L"ep"), WString(L"entityBaseName"));
    builder.Select<PM::Entity::Id>(WString(L"ep"), WString(L"entityBaseId"));
    builder.Select<PM::Entity::Name>(WString(L"ec"), WString(L"entityDerivedName"));
    builder.Select<PM::Entity::Id>(WString(L"ec"), WString(L"entityDerivedId"));
    builder.Select<PC::InheritanceType::Caption>(WString(L"it"),
                                                 WString(L"inheritanceTypeCaption"));
    builder.Select<PC::InheritanceType::Name>(WString(L"it"), WString(L"inheritanceTypeName"));
    builder.Select<PC::InheritanceType::Id>(WString(L"it"), WString(L"inheritanceTypeId"));
    CopyQueryResult(builder, datapack);
    return true;
}

bool CInheritanceModelService::InitBaseEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapack& datapack,
                                                        std::int32_t projectId, bool bAddEmptyRow)
{
    using namespace Quenta::Services;
    typedef PM::InheritanceParent IP;
    datapack.Clear(true);
    DefineColumn(datapack, L"id", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"name", enmColumnDataTypeString, enmColumnTypeVisible);
    DefineColumn(datapack, L"inheritanceParentId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"discriminatorFieldId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"discriminatorField", enmColumnDataTypeString, enmColumnTypeVisible);
    DefineColumn(datapack, L"inheritanceTypeId", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumn(datapack, L"inheritanceTypeName", enmColumnDataTypeString, enmColumnTypeVisible);
    DefineColumn(datapack, L"inheritanceTypeCaption", enmColumnDataTypeString,
                 enmColumnTypeVisible);
    if (bAddEmptyRow)
        datapack.AddRow();
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<PM::Entity>(WString(L"e"));
    builder.Join<PM::Entity::Associations::InheritanceParent>(WString(L"ip"), WString(L"e"));
    builder.Join<IP::Associations::DiscriminatorField>(WString(L"df"), WString(L"ip"));
    builder.Join<IP::Associations::InheritanceType>(WString(L"it"), WString(L"ip"));
    WhereEqual<PM::Entity::OwnerProjectId>(builder, L"e", Quenta::CVariantValue(projectId));
    builder.OrderBy<PM::Entity::Name>(WString(L"e"), 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    builder.Select<PM::Entity::Id>(WString(L"e"), WString(L"id"));
    builder.Select<PM::Entity::Name>(WString(L"e"), WString(L"name"));
    builder.Select<IP::Id>(WString(L"ip"), WString(L"inheritanceParentId"));
    builder.Select<PM::Field::Id>(WString(L"df"), WString(L"discriminatorFieldId"));
    builder.Select<PM::Field::Name>(WString(L"df"), WString(L"discriminatorField"));
    builder.Select<PC::InheritanceType::Id>(WString(L"it"), WString(L"inheritanceTypeId"));
    builder.Select<PC::InheritanceType::Name>(WString(L"it"), WString(L"inheritanceTypeName"));
    builder.Select<PC::InheritanceType::Caption>(WString(L"it"),
                                                 WString(L"inheritanceTypeCaption"));
    CopyQueryResult(builder, datapack);
    return true;
}

bool CInheritanceModelService::InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                           Quenta::Services::CDatapack& datapack,
                                                           std::int32_t projectId,
                                                           bool bAddEmptyRow)
{
    return FillProjectEntitiesDatapack(manager, datapack, projectId, bAddEmptyRow);
}

bool CInheritanceModelService::GenerateEntityInheritancesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t entityId)
{
    using namespace Quenta::Services;
    DefineColumn(datapack, L"id", enmColumnDataTypeNumber, enmColumnTypeHidden);
    DefineColumns(datapack, {L"inheritance", L"type"}, enmColumnDataTypeString,
                  enmColumnTypeVisible);
    DefineColumns(datapack, {L"baseEntity", L"childEntity", L"discriminatorField"},
                  enmColumnDataTypeString, enmColumnTypeHidden);
    DefineColumns(datapack, {L"discriminatorValueBase", L"discriminatorValue"},
                  enmColumnDataTypeString, enmColumnTypeVisible);
    DefineColumns(datapack, {L"caption", L"description"}, enmColumnDataTypeString,
                  enmColumnTypeHidden);
    datapack.SetColumnProperties(WString(L"inheritance"), Tr(kContext, L"Inheritance"),
                                 Tr(kContext, L"Inheritance name."), 80, false);
    datapack.SetColumnProperties(
        WString(L"type"), Tr(kContext, L"Type"),
        Tr(kContext, L"Describes a method of defining the inheritance in the database."), 50,
        false);
    datapack.SetColumnProperties(
        WString(L"discriminatorValueBase"), Tr(kContext, L"Discriminator Base"),
        Tr(kContext, L"Discriminator base value. Refers to the inheritance parent."), 40, false);
    datapack.SetColumnProperties(
        WString(L"discriminatorValue"), Tr(kContext, L"Discriminator Value"),
        Tr(kContext, L"Discriminator value. Refers to specific child entity."), 40, true);
    datapack.Clear(true);

    Quenta::Orm::CQueryBuilder asBase = EntityInheritancesQuery(manager, entityId, true);
    Quenta::Orm::CQueryBuilder asDerived = EntityInheritancesQuery(manager, entityId, false);
    boost::shared_ptr<Quenta::Database::CDataResult> first =
        asBase.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    boost::shared_ptr<Quenta::Database::CDataResult> second =
        asDerived.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    for (const auto& result : {first, second})
        AppendResult(*result, datapack);
    return true;
}

// ---- Check and commit

Quenta::Services::CValidatorResultHolder
CInheritanceModelService::ValidateInheritanceDatapackRow(Quenta::Orm::IOrmEntityManager&,
                                                         Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    const std::int32_t baseId = CurrentId(row, L"entityBaseId");
    const std::int32_t derivedId = CurrentId(row, L"entityDerivedId");
    if (baseId == kNoId)
        AddError(result, L"entityBaseId", Tr(kContext, L"Please enter base entity"));
    if (derivedId == kNoId)
        AddError(result, L"entityDerivedId", Tr(kContext, L"Please enter derived entity"));
    if (baseId == derivedId)
        AddError(result, L"entityDerivedId",
                 Tr(kContext, L"Cannot create self-refering inheritance."));
    return result;
}

std::int32_t
CInheritanceModelService::CommitInheritanceDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapackRow& row)
{
    const std::int32_t parentId = CurrentId(row, L"inheritanceParentId");
    const std::int32_t childId = CurrentId(row, L"inheritanceChildId");
    const std::int32_t baseId = CurrentId(row, L"entityBaseId");
    const std::int32_t derivedId = CurrentId(row, L"entityDerivedId");
    const std::int32_t typeId = CurrentId(row, L"inheritanceTypeId");
    const WString discriminatorField = Current(row, L"discriminatorField");
    const WString discriminatorValue = Current(row, L"discriminatorValue");
    const WString discriminatorValueBase = Current(row, L"discriminatorValueBase");
    const WString description = Current(row, L"description");
    const WString caption = Current(row, L"caption");
    const bool bSplitted = ReadBool(Current(row, L"visSplitted"));
    // Everything is looked up before anything changes: a row naming no stored object, or one
    // that cannot be made, changes no inheritance.
    const TParent parent = StoredOrMade<OrmModel::CInheritanceParentRepository>(
        manager, parentId, L"InheritanceParent",
        [&]() { return GetOrCreateInheritanceParent(manager, baseId); });
    const TChild child = StoredOrMade<OrmModel::CInheritanceChildRepository>(
        manager, childId, L"InheritanceChild",
        [&]() { return GetOrCreateInheritanceChild(manager, baseId, derivedId, nullptr); });
    const WString fieldColumn(L"discriminatorField");
    if (row.HasValue(fieldColumn) && row.IsModified(fieldColumn))
        parent->SetDiscriminatorField(
            GetOrCreateDiscriminatorField(manager, baseId, discriminatorField));
    const WString typeColumn(L"inheritanceTypeId");
    if (row.HasValue(typeColumn) && row.IsModified(typeColumn)) {
        parent->SetInheritanceType(
            OrmModel::FetchRepository<OrmModel::CInheritanceTypeRepository>(manager).GetById(
                typeId));
    }
    parent->SetDiscriminatorValueBase(discriminatorValueBase);
    child->SetDiscriminatorValue(discriminatorValue);
    child->SetVisSplitted(bSplitted);
    child->SetDescription(description);
    child->SetCaption(caption);
    manager.Attach(parent.Get());
    manager.Attach(child.Get());
    manager.Flush();
    Forget(manager, parent, child);
    return child->GetId();
}

CInheritanceModelService::TField CInheritanceModelService::GetOrCreateDiscriminatorField(
    Quenta::Orm::IOrmEntityManager& manager, std::int32_t baseEntityId, const WString& fieldName)
{
    if (fieldName.IsNullOrEmpty())
        return TField();
    const TEntity entity = FindEntity(manager, baseEntityId);
    if (entity.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Unknown entity with id [%d]", baseEntityId));
    }
    TField field =
        OrmModel::FetchRepository<OrmModel::CFieldRepository>(manager).GetByNameAndEntity(fieldName,
                                                                                          entity);
    if (!field.IsEmpty())
        return field;
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(entity), manager);
    field.Attach(templates
                     .CreateObjectByTemplateForceName(WString(L"field"), WString(L"create"),
                                                      WString(L"discriminator-field"), fieldName)
                     .Get());
    return field;
}

// ---- Creation and update

void CInheritanceModelService::CreateInheritanceParentTemplateXml(
    Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager, TEntity baseEntity)
{
    if (!TemplateEntitiesPresent(document, {&baseEntity}))
        return;
    LoadCreateTemplate(document, manager, Quenta::Orm::COrmObjectSingleContainer(baseEntity),
                       L"inheritance-parent", Marks({{L"entity-parent", baseEntity->GetName()}}));
}

void CInheritanceModelService::CreateInheritanceChildTemplateXml(
    Quenta::CXmlManipulator& document, Quenta::Orm::IOrmEntityManager& manager, TEntity baseEntity,
    TEntity derivedEntity)
{
    if (!TemplateEntitiesPresent(document, {&baseEntity, &derivedEntity}))
        return;
    LoadCreateTemplate(document, manager, Quenta::Orm::COrmObjectSingleContainer(derivedEntity),
                       L"inheritance-child",
                       Marks({{L"entity-parent", baseEntity->GetName()},
                              {L"entity-child", derivedEntity->GetName()}}));
    // Set through the document, so any name stays one attribute value.
    document.GetRootElement()->SetAttribute(L"derived-from", baseEntity->GetName().c_str());
}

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

CInheritanceModelService::TParent
CInheritanceModelService::GetOrCreateInheritanceParent(Quenta::Orm::IOrmEntityManager& manager,
                                                       std::int32_t baseEntityId)
{
    return GetOrCreateInheritanceParent(manager, FindEntity(manager, baseEntityId));
}

CInheritanceModelService::TChild
CInheritanceModelService::GetOrCreateInheritanceChild(Quenta::Orm::IOrmEntityManager& manager,
                                                      TEntity baseEntity, TEntity derivedEntity,
                                                      bool* pAlreadyExists)
{
    RequireEntity(derivedEntity, L"derived");
    TChild child = OrmModel::FetchRepository<OrmModel::CInheritanceChildRepository>(manager)
                       .GetByDerivedEntity(derivedEntity);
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
    const TEntity base = FindEntity(manager, baseEntityId);
    const TEntity derived = FindEntity(manager, derivedEntityId);
    return GetOrCreateInheritanceChild(manager, base, derived, pAlreadyExists);
}

void CInheritanceModelService::UpdateInheritanceParentByTemplate(
    Quenta::Orm::IOrmEntityManager& manager, TParent parent)
{
    const TEntity base = parent->GetBaseEntity(false);
    UpdateByTemplate(manager, Quenta::Orm::COrmObjectSingleContainer(base), L"inheritance-parent",
                     Marks({{L"entity", NameOf(base)}}), parent);
}

void CInheritanceModelService::UpdateInheritanceChildByTemplate(
    Quenta::Orm::IOrmEntityManager& manager, TChild child)
{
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
    if (!datapack.HasColumns())
        InitInheritanceDatapack(datapack);
    bool bAlreadyExists = false;
    if (datapack.GetRowsCount() > 0) {
        bAlreadyExists = ReadBool(datapack.GetRow(0)->GetValueOrDefault(
            WString(L"inheritanceAlreadyExists"), WString(L"0")));
    }
    datapack.Clear(true);
    CProvisionalObjects& provisional = CProvisionalObjects::Instance();
    const TChild previous =
        previousInheritanceId == kNoId
            ? TChild()
            : FindById<OrmModel::CInheritanceChildRepository>(manager, previousInheritanceId);
    // Only a child that this editor made goes, whatever the datapack says; one that existed
    // before, or was committed since, stays.
    if (!previous.IsEmpty() && !bAlreadyExists &&
        IsProvisional(manager, kProvisionalChild, previous->GetUuid())) {
        TParent parent = previous->GetInheritanceParent(false);
        provisional.Unregister(manager, kProvisionalChild, previous->GetUuid());
        bool bLastChild = false;
        if (!parent.IsEmpty()) {
            parent->GetInheritanceChilds(true);
            parent->RemoveInheritanceChilds(previous);
            bLastChild = parent->GetInheritanceChilds(false).GetCount() == 0;
        }
        manager.Remove(previous.Get());
        const bool bRemoveParent =
            bLastChild && IsProvisional(manager, kProvisionalParent, parent->GetUuid());
        if (bRemoveParent) {
            provisional.Unregister(manager, kProvisionalParent, parent->GetUuid());
            manager.Remove(parent.Get());
        }
        manager.Flush();
    }
    std::int32_t id = kNoId;
    if (baseEntityId != kNoId && derivedEntityId != kNoId && baseEntityId != derivedEntityId) {
        const TEntity base = FindEntity(manager, baseEntityId);
        const bool bParentExisted = !base.IsEmpty() && !ParentOfBase(manager, base).IsEmpty();
        const TParent parent = GetOrCreateInheritanceParent(manager, base);
        const TChild child =
            GetOrCreateInheritanceChild(manager, baseEntityId, derivedEntityId, &bAlreadyExists);
        manager.Flush();
        if (!child.IsEmpty()) {
            id = child->GetId();
            if (!bAlreadyExists)
                provisional.Register(manager, kProvisionalChild, child->GetUuid());
            if (!bParentExisted && !parent.IsEmpty())
                provisional.Register(manager, kProvisionalParent, parent->GetUuid());
        }
    }
    if (id != kNoId) {
        GenerateInheritanceDatapack(manager, datapack, id);
    } else {
        AddRowOfCells(datapack, {{L"projectId", IdText(projectId)},
                                 {L"entityBaseId", IdText(baseEntityId)},
                                 {L"entityDerivedId", IdText(derivedEntityId)},
                                 {L"inheritanceParentId", NullText()},
                                 {L"inheritanceChildId", NullText()}});
    }
    SetCell(*datapack.GetRow(0), L"inheritanceAlreadyExists",
            WString(bAlreadyExists ? L"true" : L"false"));
    return true;
}

Quenta::Services::CDataCommandResultHolder
CInheritanceModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                      std::int32_t inheritanceId)
{
    const TChild child = RequireChild(manager, inheritanceId);
    return Confirmation(
        WString(L"Inheritance Remove"),
        FormatText(Tr(kContext, L"Do you want to remove inheritance [%ts - %ts] from your model?"),
                   {NameOf(BaseOf(child)), NameOf(child->GetChildEntity(false))}));
}

bool CInheritanceModelService::RemoveInheritance(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t inheritanceId)
{
    const TChild child = RequireChild(manager, inheritanceId);
    const TParent parent = child->GetInheritanceParent(false);
    Forget(manager, TParent(), child);
    manager.Remove(child.Get());
    // The removed child still counts.
    if (!parent.IsEmpty() && parent->GetInheritanceChilds(false).GetCount() <= 1) {
        Forget(manager, parent, TChild());
        manager.Remove(parent.Get());
    }
    manager.Flush();
    return true;
}

// ---- Core attributes

ModelServiceTools::stCoreRecord
CInheritanceModelService::CoreRecord(CInheritanceModelService& service)
{
    return MakeCoreRecord(service, CoreAttributes(), kContext,
                          &CInheritanceModelService::GenerateInheritanceDatapack,
                          &CInheritanceModelService::ValidateInheritanceDatapackRow,
                          &CInheritanceModelService::CommitInheritanceDatapackRow);
}

} // namespace Services
