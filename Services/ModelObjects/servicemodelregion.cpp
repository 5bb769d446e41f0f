#include <Services/ModelObjects/servicemodelregion.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/region.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/projectModel/repositoryregion.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

const char kContext[] = "Services::CRegionModelService";

typedef CRegionModelService::TRegion TRegion;
typedef OrmModel::TSingle<OrmModel::CModule> TModule;

const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"caption", L"string", nullptr, L"Region name."},
        {L"description", L"string", nullptr,
         L"Region description. It is not exported to the schema definition files."},
    };
    return attributes;
}

TRegion FindRegion(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<OrmModel::CRegionRepository>(manager).GetById(id);
}

TRegion RequireRegion(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    TRegion region = FindRegion(manager, id);
    if (region.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find Region with ID = %d", id));
    }
    return region;
}

} // namespace

bool CRegionModelService::InitializeRegionDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    for (const wchar_t* name : {L"id", L"moduleId", L"ownerRegionId"})
        datapack.DefineColumn(WString(name), enmColumnDataTypeNumber, enmColumnTypeHidden, true,
                              true);
    for (const wchar_t* name : {L"caption", L"description"})
        datapack.DefineColumn(WString(name), enmColumnDataTypeString, enmColumnTypeNormal, true,
                              true);
    datapack.DefineColumn(WString(L"color-background"), enmColumnDataTypeNumber,
                          enmColumnTypeNormal, true, true);
    return true;
}

bool CRegionModelService::GenerateRegionDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                 Quenta::Services::CDatapack& datapack,
                                                 std::int32_t regionId, bool bFillDefaults)
{
    datapack.Clear(true);
    TRegion region = RequireRegion(manager, regionId);
    if (bFillDefaults) {
        if (region->GetCaption().IsNullOrEmpty())
            region->SetCaption(Tr(kContext, L"Unnamed Region"));
        if (region->GetVisBkColor().IsNullOrEmpty())
            region->SetVisBkColor(GetDefaultBackgroundColor());
    }
    const TModule module = region->GetModule(false);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    SetCell(*row, L"id", IdText(regionId));
    SetCell(*row, L"moduleId", IdText(module.IsEmpty() ? kNoId : module->GetId()));
    SetCell(*row, L"caption", region->GetCaption());
    SetCell(*row, L"description", region->GetDescription());
    SetCell(*row, L"color-background", region->GetVisBkColor());
    return true;
}

Quenta::Services::CValidatorResultHolder
CRegionModelService::ValidateRegionDatapackRow(Quenta::Orm::IOrmEntityManager&,
                                               Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    if (Current(row, L"caption").IsNullOrEmpty())
        AddError(result, L"name", Tr(kContext, L"Please enter region caption"));
    return result;
}

std::int32_t CRegionModelService::CommitRegionDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapackRow& row)
{
    const WString idText = Current(row, L"id");
    TRegion region = FindRegion(manager, ReadId(idText));
    if (region.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Region is NULL. Invalid Region ID = [%ls]",
                     idText.IsNull() ? L"(NULL)" : idText.c_str()));
    }
    region->SetCaption(Current(row, L"caption"));
    region->SetDescription(Current(row, L"description"));
    region->SetVisBkColor(Current(row, L"color-background"));
    manager.Attach(region.Get());
    manager.Flush();
    UpdateRegionByTemplate(manager, region);
    return region->GetId();
}

CRegionModelService::TRegion
CRegionModelService::CreateNewRegionByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                               std::int32_t moduleId, std::int32_t parentRegionId)
{
    TModule module =
        OrmModel::FetchRepository<OrmModel::CModuleRepository>(manager).GetById(moduleId);
    TRegion parentRegion = FindRegion(manager, parentRegionId);
    if (module.IsEmpty() && !parentRegion.IsEmpty())
        module = parentRegion->GetModule(false);
    if (module.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create region without correct module/region object"));
    }
    if (parentRegionId != kNoId && parentRegion.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find region with ID = %d", parentRegionId));
    }
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"module")] = module->GetName();
    const Quenta::Orm::COrmObjectSingleContainer parent =
        parentRegionId != kNoId ? Quenta::Orm::COrmObjectSingleContainer(parentRegion)
                                : Quenta::Orm::COrmObjectSingleContainer(module);
    TRegion region;
    CModelObjectTemplateService templates(parent, manager);
    templates.SetTemplateParams(&marks);
    region.Attach(templates
                      .CreateObjectByTemplate(WString(L"region"), WString(L"create"),
                                              WString(L"none"), NullText())
                      .Get());
    return region;
}

void CRegionModelService::UpdateRegionByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                 TRegion region)
{
    const TModule module = region->GetModule(false);
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"module")] = module.IsEmpty() ? NullText() : module->GetName();
    marks[WString(L"region")] = region->GetCaption();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(module), manager);
    templates.SetTemplateParams(&marks);
    const Quenta::Orm::COrmObjectSingleContainer updated =
        templates.UpdateObjectByTemplate(WString(L"region"), WString(L"update"), WString(L"none"),
                                         Quenta::Orm::COrmObjectSingleContainer(region));
    if (!updated.IsEmpty() && updated.Get() != region.Get()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid template function loader. Integrity error..."));
    }
}

Quenta::Services::CDataCommandResultHolder
CRegionModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t regionId)
{
    const TRegion region = RequireRegion(manager, regionId);
    return Confirmation(
        WString(L"Region Remove"),
        FormatText(Tr(kContext, L"Do you want to remove region [%ts] from your model?"),
                   {region->GetCaption()}));
}

bool CRegionModelService::RemoveRegion(Quenta::Orm::IOrmEntityManager& manager,
                                       std::int32_t regionId)
{
    TRegion region = RequireRegion(manager, regionId);
    manager.Remove(region.Get());
    manager.Flush();
    return true;
}

void CRegionModelService::GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                         Quenta::Services::CDatapack& coreDatapack,
                                                         std::int32_t regionId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateRegionDatapack(manager, *service, regionId, false);
    AppendCoreAttributeRows(*this, *service, coreDatapack, CoreAttributes(), kContext);
}

Quenta::Services::CValidatorResultHolder
CRegionModelService::ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                    Quenta::Services::CDatapack& changeRequest,
                                                    std::int32_t regionId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateRegionDatapack(manager, *service, regionId, false);
    const WString name = RequestedAttribute(changeRequest);
    if (!IsCoreAttribute(CoreAttributes(), name))
        return UnknownAttributeResult(name, kContext);
    return ValidateRegionDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service));
}

bool CRegionModelService::CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapack& changeRequest,
                                                       std::int32_t regionId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateRegionDatapack(manager, *service, regionId, false);
    RequireCoreAttribute(CoreAttributes(), RequestedAttribute(changeRequest));
    return CommitRegionDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service)) != 0;
}

} // namespace Services
