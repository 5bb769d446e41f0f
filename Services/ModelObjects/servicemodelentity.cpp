#include <Services/ModelObjects/servicemodelentity.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/projectModel/repositoryregion.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/moduletags.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnServices/datapacks/helpers/datapackdataconvertors.h>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

const char kContext[] = "Services::CEntityModelService";

typedef CEntityModelService::TEntity TEntity;
typedef CEntityModelService::TModule TModule;
typedef OrmModel::TSingle<OrmModel::CRegion> TRegion;

const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"name", L"string", nullptr, L"Entity name."},
        {L"description", L"string", nullptr,
         L"Entity description. It is not exported to the schema definition files."},
    };
    return attributes;
}

TEntity FindEntity(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).GetById(id);
}

TEntity RequireEntity(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    TEntity entity = FindEntity(manager, id);
    if (entity.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find Entity with ID = %d", id));
    }
    return entity;
}

WString ModuleName(const TModule& module)
{
    return module.IsEmpty() ? NullText() : module->GetName();
}

WString ProjectName(const OrmModel::TSingle<OrmModel::CProject>& project)
{
    return project.IsEmpty() ? NullText() : project->GetName();
}

} // namespace

bool CEntityModelService::InitEntityDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    datapack.DefineColumn(WString(L"id"), enmColumnDataTypeNumber, enmColumnTypeHidden, true, true);
    datapack.DefineColumn(WString(L"moduleId"), enmColumnDataTypeNumber, enmColumnTypeHidden, true,
                          true);
    datapack.DefineColumn(WString(L"regionId"), enmColumnDataTypeNumber, enmColumnTypeHidden, true,
                          true);
    datapack.DefineColumn(WString(L"name"), enmColumnDataTypeString, enmColumnTypeNormal, true,
                          true);
    datapack.DefineColumn(WString(L"description"), enmColumnDataTypeString, enmColumnTypeNormal,
                          true, true);
    datapack.DefineColumn(WString(L"location"), enmColumnDataTypeString, enmColumnTypeVisible, true,
                          true);
    return true;
}

bool CEntityModelService::GenerateEntityDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                 Quenta::Services::CDatapack& datapack,
                                                 std::int32_t entityId, bool bFillDefaults)
{
    datapack.Clear(true);
    TEntity entity = RequireEntity(manager, entityId);
    if (bFillDefaults && entity->GetName().IsNullOrEmpty())
        entity->SetName(Tr(kContext, L"Unnamed Entity"));
    const TModule module = entity->GetModule(false);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    SetCell(*row, L"id", IdText(entityId));
    SetCell(*row, L"moduleId", IdText(module.IsEmpty() ? kNoId : module->GetId()));
    SetCell(*row, L"name", entity->GetName());
    SetCell(*row, L"description", entity->GetDescription());
    SetCell(*row, L"location", ModuleName(module));
    return true;
}

Quenta::Services::CValidatorResultHolder
CEntityModelService::ValidateEntityDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                               Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    const std::int32_t id = CurrentId(row, L"id");
    const std::int32_t moduleId = CurrentId(row, L"moduleId");
    const std::int32_t projectId =
        moduleId == kNoId
            ? kNoId
            : OrmModel::FetchRepository<OrmModel::CModuleRepository>(manager).GetProjectId(
                  moduleId);
    WString name = Current(row, L"name");
    if (name.IsNullOrEmpty())
        AddError(result, L"name", Tr(kContext, L"Please enter Entity name"));
    if (!OrmModel::FetchRepository<OrmModel::CEntityRepository>(manager).IsNameUniqueInProject(
            projectId, id, name)) {
        AddError(result, L"name",
                 FormatText(Tr(kContext, L"Model already contains Entity with name [%ts]."),
                            {name}));
    }
    return result;
}

std::int32_t CEntityModelService::CommitEntityDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapackRow& row)
{
    const WString idText = Current(row, L"id");
    TEntity entity = FindEntity(manager, ReadId(idText));
    if (entity.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Entity is NULL. Invalid Entity ID = [%ls]",
                     idText.IsNull() ? L"(NULL)" : idText.c_str()));
    }
    entity->SetName(Current(row, L"name"));
    entity->SetDescription(Current(row, L"description"));
    manager.Attach(entity.Get());
    manager.Flush();
    UpdateEntityByTemplate(manager, entity);
    SetCell(row, L"id", IdText(entity->GetId()));
    return entity->GetId();
}

CEntityModelService::TEntity
CEntityModelService::CreateNewEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                               std::int32_t moduleId, std::int32_t regionId)
{
    TModule module = OrmModel::FetchRepository<OrmModel::CModuleRepository>(manager).GetById(moduleId);
    TRegion region = OrmModel::FetchRepository<OrmModel::CRegionRepository>(manager).GetById(regionId);
    if (module.IsEmpty() && !region.IsEmpty())
        module = region->GetModule(false);
    if (module.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create entity without correct module/region object"));
    }
    if (regionId != kNoId && region.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find region with ID = %d", regionId));
    }
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"module")] = module->GetName();
    marks[WString(L"project")] = ProjectName(module->GetProject(false));
    TEntity entity;
    {
        CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(module),
                                              manager);
        templates.SetTemplateParams(&marks);
        entity.Attach(templates
                          .CreateObjectByTemplate(WString(L"entity"), WString(L"create"),
                                                  WString(L"none"), Tr(kContext, L"Unnamed Entity"))
                          .Get());
    }
    if (!region.IsEmpty() && !entity.IsEmpty()) {
        entity->SetRegion(region);
        manager.Attach(entity.Get());
        manager.Flush();
    }
    return entity;
}

void CEntityModelService::UpdateEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                 TEntity entity)
{
    const TModule module = entity->GetModule(false);
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"module")] = ModuleName(module);
    marks[WString(L"entity")] = entity->GetName();
    marks[WString(L"project")] = ProjectName(entity->GetOwnerProject(false));
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(module), manager);
    templates.SetTemplateParams(&marks);
    const Quenta::Orm::COrmObjectSingleContainer updated =
        templates.UpdateObjectByTemplate(WString(L"entity"), WString(L"update"), WString(L"none"),
                                         Quenta::Orm::COrmObjectSingleContainer(entity));
    if (!updated.IsEmpty() && updated.Get() != entity.Get()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid template function loader. Integrity error..."));
    }
}

Quenta::Services::CDataCommandResultHolder
CEntityModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t entityId)
{
    const TEntity entity = RequireEntity(manager, entityId);
    return Confirmation(
        WString(L"Entity Remove"),
        FormatText(Tr(kContext, L"Do you want to remove entity [%ts] from your model?"),
                   {entity->GetName()}));
}

bool CEntityModelService::RemoveEntity(Quenta::Orm::IOrmEntityManager& manager,
                                       std::int32_t entityId)
{
    TEntity entity = RequireEntity(manager, entityId);
    manager.Remove(entity.Get());
    manager.Flush();
    return true;
}

bool CEntityModelService::InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                      Quenta::Services::CDatapack& datapack,
                                                      std::int32_t projectId, bool bAddEmptyRow)
{
    using namespace Quenta::Services;
    typedef OrmModel::ProjectModel::Entity Tag;
    datapack.Clear(true);
    datapack.DefineColumn(WString(L"id"), enmColumnDataTypeNumber, enmColumnTypeHidden, true, true);
    datapack.DefineColumn(WString(L"projectId"), enmColumnDataTypeNumber, enmColumnTypeHidden, true,
                          true);
    datapack.DefineColumn(WString(L"name"), enmColumnDataTypeString, enmColumnTypeVisible, true,
                          true);
    if (bAddEmptyRow)
        datapack.AddRow();
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.Select<Tag::Id>(WString(L"e"), WString(L"id"));
    builder.Select<Tag::OwnerProjectId>(WString(L"e"), WString(L"projectId"));
    builder.Select<Tag::Name>(WString(L"e"), WString(L"name"));
    builder.From<Tag>(WString(L"e"));
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<Tag::OwnerProjectId>(),
                                              WString(L"e"), Quenta::CVariantValue(projectId),
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
    builder.OrderBy<Tag::Name>(WString(L"e"), 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    boost::shared_ptr<Quenta::Database::CDataResult> rows =
        builder.CreateQuery().ExecuteQuery(Quenta::Orm::CQuery::kNoLimit);
    CDatapackDataConvertors::ConvertQuentaContainerToDatapack(
        *rows->GetDataHeader(), rows->GetDataRowsIterator(), datapack);
    return true;
}

CEntityModelService::TEntity
CEntityModelService::CreateNewManyToManyEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                         std::int32_t moduleId, WString name)
{
    CModelObjectTemplateService templates(manager, Quenta::Orm::StaticTypeOf<OrmModel::ProjectModel::Module>(),
                                          moduleId);
    TEntity entity;
    entity.Attach(templates
                      .CreateObjectByTemplateForceName(WString(L"entity"), WString(L"create"),
                                                       WString(L"many-to-many"), name)
                      .Get());
    return entity;
}

CEntityModelService::TEntity
CEntityModelService::CreateNewManyToManyEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                         TModule module, WString name)
{
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(module), manager);
    TEntity entity;
    entity.Attach(templates
                      .CreateObjectByTemplateForceName(WString(L"entity"), WString(L"create"),
                                                       WString(L"many-to-many"), name)
                      .Get());
    return entity;
}

void CEntityModelService::GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                         Quenta::Services::CDatapack& coreDatapack,
                                                         std::int32_t entityId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateEntityDatapack(manager, *service, entityId, false);
    AppendCoreAttributeRows(*this, *service, coreDatapack, CoreAttributes(), kContext);
}

Quenta::Services::CValidatorResultHolder
CEntityModelService::ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                    Quenta::Services::CDatapack& changeRequest,
                                                    std::int32_t entityId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateEntityDatapack(manager, *service, entityId, false);
    const WString name = RequestedAttribute(changeRequest);
    if (!IsCoreAttribute(CoreAttributes(), name))
        return UnknownAttributeResult(name, kContext);
    return ValidateEntityDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service));
}

bool CEntityModelService::CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapack& changeRequest,
                                                       std::int32_t entityId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateEntityDatapack(manager, *service, entityId, false);
    RequireCoreAttribute(CoreAttributes(), RequestedAttribute(changeRequest));
    return CommitEntityDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service)) != 0;
}

} // namespace Services
