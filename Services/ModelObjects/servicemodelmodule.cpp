#include <Services/ModelObjects/servicemodelmodule.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/importexportformat.h>
#include <OrmModel/projectConfiguration/repositoryimportexportformat.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/projectModel/repositoryproject.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrowiterator.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>

#include <cwchar>

namespace Services
{

using namespace ModelServiceTools;

namespace
{

const char kContext[] = "Services::CModuleModelService";

typedef CModuleModelService::TModule TModule;
typedef OrmModel::TSingle<OrmModel::CProject> TProject;
typedef OrmModel::TSingle<OrmModel::CImportExportFormat> TFormat;

const TCoreAttributes& CoreAttributes()
{
    static const TCoreAttributes attributes = {
        {L"name", L"string", nullptr, L"{{Module}} name."},
        {L"description", L"string", nullptr,
         L"{{Module}} description. It is not exported to schema definition files."},
    };
    return attributes;
}

TModule FindModule(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<OrmModel::CModuleRepository>(manager).GetById(id);
}

TModule RequireModule(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    TModule module = FindModule(manager, id);
    if (module.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find module with ID = %d", id));
    }
    return module;
}

TFormat FindFormat(Quenta::Orm::IOrmEntityManager& manager, std::int32_t id)
{
    return OrmModel::FetchRepository<OrmModel::CImportExportFormatRepository>(manager).GetById(id);
}

WString EmptyWhenNull(const WString& text)
{
    return text.IsNull() ? WString(L"") : text;
}

// The folder of the project's file; empty without a project or file name.
Quenta::CFilePath ProjectRootPath(const TProject& project)
{
    if (project.IsEmpty() || project->GetFullFileName().IsNullOrEmpty())
        return Quenta::CFilePath();
    return Quenta::CFilePath(project->GetFullFileName()).GetParentPath();
}

// A path cell: empty for the empty and the null text.
Quenta::CFilePath PathOf(const WString& text)
{
    return text.IsNull() ? Quenta::CFilePath() : Quenta::CFilePath(text);
}

// A relative path joined under the folder; an empty or absolute one as it is.
Quenta::CFilePath Resolve(const Quenta::CFilePath& folder, const Quenta::CFilePath& path)
{
    if (path.IsEmpty() || path.IsAbsolute() || folder.IsEmpty())
        return path;
    return Quenta::CombinePaths(folder, path);
}

// The leading decimal number of a text; 0 for the null and the empty text.
long LeadingNumber(const WString& text)
{
    return text.IsNullOrEmpty() ? 0 : std::wcstol(text.c_str(), nullptr, 10);
}

} // namespace

bool CModuleModelService::InitializeModuleDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    struct stColumn {
        const wchar_t* name;
        TenmColumnDataType dataType;
        TenmColumnType columnType;
    };
    static const stColumn columns[] = {
        {L"id", enmColumnDataTypeNumber, enmColumnTypeHidden},
        {L"projectId", enmColumnDataTypeNumber, enmColumnTypeHidden},
        {L"name", enmColumnDataTypeString, enmColumnTypeNormal},
        {L"description", enmColumnDataTypeString, enmColumnTypeNormal},
        {L"exportFormat", enmColumnDataTypeString, enmColumnTypeNormal},
        {L"exportFormatId", enmColumnDataTypeNumber, enmColumnTypeHidden},
        {L"importExportPath", enmColumnDataTypeString, enmColumnTypeNormal},
        {L"storagePath", enmColumnDataTypeString, enmColumnTypeNormal},
        {L"color-background", enmColumnDataTypeNumber, enmColumnTypeNormal},
        {L"projectRootPath", enmColumnDataTypeString, enmColumnTypeNormal},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(WString(column.name), column.dataType, column.columnType, true, true);
    return true;
}

bool CModuleModelService::GenerateModuleDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                 Quenta::Services::CDatapack& datapack,
                                                 std::int32_t moduleId, bool bFillDefaults)
{
    datapack.Clear(true);
    TModule module = RequireModule(manager, moduleId);
    if (bFillDefaults) {
        if (module->GetName().IsNullOrEmpty())
            module->SetName(Tr(kContext, L"Unnamed {{Module}}"));
        if (module->GetVisBkColor().IsNullOrEmpty())
            module->SetVisBkColor(GetDefaultBackgroundColor());
    }
    const TProject project = module->GetProject(false);
    const TFormat format = module->GetImportExportFormat(false);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    SetCell(*row, L"id", IdText(moduleId));
    SetCell(*row, L"projectId", IdText(project.IsEmpty() ? kNoId : project->GetId()));
    SetCell(*row, L"name", module->GetName());
    SetCell(*row, L"description", module->GetDescription());
    SetCell(*row, L"importExportPath", EmptyWhenNull(module->GetImportExportPath()));
    SetCell(*row, L"storagePath", EmptyWhenNull(module->GetExternalStoragePath()));
    SetCell(*row, L"projectRootPath", ProjectRootPath(module->GetOwnerProject(false)).GetPath());
    SetCell(*row, L"color-background", module->GetVisBkColor());
    SetCell(*row, L"exportFormat", format.IsEmpty() ? NullText() : format->GetCaption());
    SetCell(*row, L"exportFormatId", IdText(format.IsEmpty() ? kNoId : format->GetId()));
    return true;
}

Quenta::Services::CValidatorResultHolder
CModuleModelService::ValidateModuleDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                               Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    const std::int32_t id = CurrentId(row, L"id");
    const TModule module = FindModule(manager, id);
    if (module.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Module is NULL. Invalid module ID = [%d]", id));
    }
    WString name = Current(row, L"name");
    if (name.IsNullOrEmpty())
        AddError(result, L"name", Tr(kContext, L"Please enter {{module}} name"));
    if (!OrmModel::FetchRepository<OrmModel::CModuleRepository>(manager).IsNameUniqueInProject(
            kNoId, module->GetId(), name)) {
        AddError(result, L"name",
                 FormatText(Tr(kContext, L"Model already contains {{module}} with name [%ts]."),
                            {name}));
    }
    const Quenta::CFilePath path = PathOf(Current(row, L"importExportPath"));
    const WString formatIdText = Current(row, L"exportFormatId");
    if (path.IsEmpty() && LeadingNumber(formatIdText) != 0) {
        AddError(result, L"importExportPath",
                 Tr(kContext, L"Export format selected but export path is missing."));
    }
    const TFormat format = FindFormat(manager, ReadId(formatIdText));
    if (!format.IsEmpty()) {
        const Quenta::CFilePath target =
            Resolve(ProjectRootPath(module->GetOwnerProject(false)), path);
        const int kind = target.IsEmpty() ? Quenta::CFileHelper::PATH_TYPE_NOT_FOUND
                                          : Quenta::CFileHelper::GetPathType(target);
        if (format->GetIsFile() && kind == Quenta::CFileHelper::PATH_TYPE_DIRECTORY) {
            AddError(result, L"importExportPath",
                     Tr(kContext, L"Export format requires complete file path, not directory path."));
        } else if (!format->GetIsFile() && kind == Quenta::CFileHelper::PATH_TYPE_FILE) {
            AddError(result, L"importExportPath",
                     Tr(kContext,
                        L"Export format requires directory path, not path to specific file."));
        }
    }
    return result;
}

std::int32_t CModuleModelService::CommitModuleDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapackRow& row)
{
    const WString idText = Current(row, L"id");
    TModule module = FindModule(manager, ReadId(idText));
    if (module.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Module is NULL. Invalid module ID = [%ls]",
                     idText.IsNull() ? L"(NULL)" : idText.c_str()));
    }
    const Quenta::CFilePath folder = ProjectRootPath(module->GetOwnerProject(false));
    auto storedPath = [&](const wchar_t* column) {
        const WString text = Current(row, column);
        const Quenta::CFilePath path = PathOf(text);
        return path.IsEmpty() ? text : Resolve(folder, path).GetPath();
    };
    const WString exportPath = storedPath(L"importExportPath");
    const WString storagePath = storedPath(L"storagePath");
    module->SetName(Current(row, L"name"));
    module->SetDescription(Current(row, L"description"));
    module->SetImportExportPath(exportPath);
    module->SetExternalStoragePath(storagePath);
    module->SetVisBkColor(Current(row, L"color-background"));
    module->SetImportExportFormat(FindFormat(manager, CurrentId(row, L"exportFormatId")));
    manager.Attach(module.Get());
    manager.Flush();
    UpdateModuleByTemplate(manager, module);
    return module->GetId();
}

CModuleModelService::TModule
CModuleModelService::CreateNewModuleByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                               std::int32_t projectId)
{
    const TProject project =
        OrmModel::FetchRepository<OrmModel::CProjectRepository>(manager).GetById(projectId);
    if (project.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create module without correct project object"));
    }
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"project")] = project->GetName();
    TModule module;
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(project), manager);
    templates.SetTemplateParams(&marks);
    module.Attach(templates
                      .CreateObjectByTemplate(WString(L"module"), WString(L"create"),
                                              WString(L"none"), Tr(kContext, L"Unnamed {{Module}}"))
                      .Get());
    return module;
}

void CModuleModelService::UpdateModuleByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                 TModule module)
{
    const TProject project = module->GetProject(false);
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"module")] = module->GetName();
    marks[WString(L"project")] = project.IsEmpty() ? NullText() : project->GetName();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(project), manager);
    templates.SetTemplateParams(&marks);
    TModule updated;
    updated.Attach(templates
                       .UpdateObjectByTemplate(WString(L"module"), WString(L"update"),
                                               WString(L"none"),
                                               Quenta::Orm::COrmObjectSingleContainer(module))
                       .Get());
    if (!updated.IsEmpty() && updated.Get() != module.Get()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid template function loader. Integrity error..."));
    }
}

Quenta::Services::CDataCommandResultHolder
CModuleModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                 std::int32_t moduleId)
{
    const TModule module = RequireModule(manager, moduleId);
    return Confirmation(
        WString(L"Module Remove"),
        FormatText(Tr(kContext, L"Do you want to remove {{module}} [%ts] from your model?"),
                   {module->GetName()}));
}

bool CModuleModelService::RemoveModule(Quenta::Orm::IOrmEntityManager& manager,
                                       std::int32_t moduleId)
{
    TModule module = RequireModule(manager, moduleId);
    manager.Remove(module.Get());
    manager.Flush();
    return true;
}

bool CModuleModelService::GenerateExportAsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                   Quenta::Services::CDatapack& datapack,
                                                   std::int32_t projectId)
{
    using namespace Quenta::Services;
    if (!datapack.HasColumns()) {
        datapack.DefineColumn(WString(L"id"), enmColumnDataTypeNumber, enmColumnTypeHidden, true,
                              true);
        for (const wchar_t* name : {L"name", L"exportFormat", L"importExportPath"})
            datapack.DefineColumn(WString(name), enmColumnDataTypeString, enmColumnTypeVisible,
                                  true, true);
        datapack.DefineColumn(WString(L"exportValid"), enmColumnDataTypeString,
                              enmColumnTypeHidden, true, true);
        datapack.SetColumnProperties(WString(L"name"), Tr(kContext, L"{{Module}} Name"),
                                     Tr(kContext, L"{{Module}} name."), 90, false);
        datapack.SetColumnProperties(
            WString(L"exportFormat"), Tr(kContext, L"Format"),
            Tr(kContext, L"Result export format of the definition schema files."), 90, false);
        datapack.SetColumnProperties(
            WString(L"importExportPath"), Tr(kContext, L"Export Path"),
            Tr(kContext,
               L"Location where the definition files of the specified {{module}} will be "
               L"exported."),
            250, true);
    }
    datapack.Clear(true);
    const TProject project =
        OrmModel::FetchRepository<OrmModel::CProjectRepository>(manager).GetById(projectId);
    // Without a project there is nothing to list.
    if (project.IsEmpty())
        return true;
    const Quenta::CFilePath folder = ProjectRootPath(project);
    OrmModel::TCollection<OrmModel::CModule> modules = project->GetModules(false);
    const WString italic(L"FontItalic");
    for (unsigned int i = 0; i < modules.GetCount(); ++i) {
        const TModule module = modules.Get(i);
        boost::shared_ptr<CDatapackRow> row = datapack.AddRow();
        SetCell(*row, L"id", IdText(module->GetId()));
        SetCell(*row, L"name", module->GetName());
        SetCell(*row, L"exportValid", WString(L"true"));
        const Quenta::CFilePath path = PathOf(module->GetImportExportPath());
        if (!path.IsEmpty()) {
            const Quenta::CFilePath shown =
                folder.IsEmpty() ? path : folder.GetRelativePathDirToFile(path);
            SetCell(*row, L"importExportPath", shown.GetPath());
        } else {
            SetCell(*row, L"exportValid", WString(L"false"));
            SetCell(*row, L"importExportPath", Tr(kContext, L"missing export path"));
            row->SetColumnCustomData(WString(L"importExportPath"), italic, WString(L"true"));
        }
        const TFormat format = module->GetImportExportFormat(false);
        if (!format.IsEmpty()) {
            SetCell(*row, L"exportFormat", format->GetCaption());
        } else {
            SetCell(*row, L"exportValid", WString(L"false"));
            SetCell(*row, L"exportFormat", Tr(kContext, L"missing export format"));
            row->SetColumnCustomData(WString(L"exportFormat"), italic, WString(L"true"));
        }
    }
    return true;
}

Quenta::Services::CValidatorResultHolder
CModuleModelService::ValidateExportAsDatapack(Quenta::Orm::IOrmEntityManager&,
                                              Quenta::Services::CDatapack& datapack)
{
    bool bAnyValid = false;
    boost::shared_ptr<Quenta::Services::CDatapackRowIterator> rows =
        datapack.GetRowIterator(false);
    while (rows->HasNext()) {
        if (ReadBool(rows->Next()->GetValue(WString(L"exportValid"), false)))
            bAnyValid = true;
    }
    Quenta::Services::CValidatorResultHolder result;
    if (!bAnyValid) {
        AddError(result, L"module",
                 Tr(kContext, L"You have to configure export settings for at least one {{module}}."));
    }
    return result;
}

void CModuleModelService::GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                         Quenta::Services::CDatapack& coreDatapack,
                                                         std::int32_t moduleId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateModuleDatapack(manager, *service, moduleId, false);
    AppendCoreAttributeRows(*this, *service, coreDatapack, CoreAttributes(), kContext);
}

Quenta::Services::CValidatorResultHolder
CModuleModelService::ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                    Quenta::Services::CDatapack& changeRequest,
                                                    std::int32_t moduleId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateModuleDatapack(manager, *service, moduleId, false);
    const WString name = RequestedAttribute(changeRequest);
    if (!IsCoreAttribute(CoreAttributes(), name))
        return UnknownAttributeResult(name, kContext);
    return ValidateModuleDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service));
}

bool CModuleModelService::CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                       Quenta::Services::CDatapack& changeRequest,
                                                       std::int32_t moduleId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service = NewServiceDatapack();
    GenerateModuleDatapack(manager, *service, moduleId, false);
    RequireCoreAttribute(CoreAttributes(), RequestedAttribute(changeRequest));
    return CommitModuleDatapackRow(manager, *ApplyCoreChange(*this, changeRequest, *service)) != 0;
}

} // namespace Services
