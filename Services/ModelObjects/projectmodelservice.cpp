#include <Services/ModelObjects/projectmodelservice.h>

#include <Services/ModelObjects/modelobjecttemplateservice.h>
#include <Services/ModelObjects/modelservicetools.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnServices/datapacks/containerDatapack/containerdatapack.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>

#include <climits>
#include <cwchar>
#include <cwctype>
#include <filesystem>
#include <string>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
typedef CProjectModelService::TProject TProject;

const char kContext[] = "Services::CProjectModelService";

WString Tr(const wchar_t* text)
{
    return Quenta::CTranslations::Instance().Translate(kContext, text);
}

int Id32(long id)
{
    return static_cast<int>(id < INT_MIN ? INT_MIN : (id > INT_MAX ? INT_MAX : id));
}

// The project of the id; null when there is none.
TProject FindProject(Quenta::Orm::IOrmEntityManager& manager, long id)
{
    if (id < INT_MIN || id > INT_MAX)
        return TProject();
    return OrmModel::FetchRepository<OrmModel::CProjectRepository>(manager).GetById(
        static_cast<int>(id));
}

TProject RequireProject(Quenta::Orm::IOrmEntityManager& manager, long id)
{
    TProject project = FindProject(manager, id);
    if (project.IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find Project with ID = %d", Id32(id)));
    }
    return project;
}

void SetBoth(Quenta::Services::CDatapackRow& row, const wchar_t* name, const WString& value)
{
    row.SetValueEx(WString(name), value, value);
}

std::wstring Trim(const WString& text)
{
    std::wstring value = text.IsNull() ? std::wstring() : std::wstring(text.c_str());
    while (!value.empty() && std::iswspace(static_cast<wint_t>(value.back())))
        value.pop_back();
    std::size_t begin = 0;
    while (begin < value.size() && std::iswspace(static_cast<wint_t>(value[begin])))
        ++begin;
    return value.substr(begin);
}

bool IsDirectory(const std::wstring& path)
{
    std::error_code error;
    return std::filesystem::is_directory(
        std::filesystem::path(String::ConvertToStdString(WString(path.c_str()))), error);
}

const ModelServiceTools::TCoreAttributes& CoreAttributes()
{
    static const ModelServiceTools::TCoreAttributes attributes = {
        {L"name", L"string", nullptr, L"Project name."},
        {L"description", L"string", nullptr,
         L"Project description. Is not exported to the schema definition files."},
    };
    return attributes;
}

} // namespace

bool CProjectModelService::DefineProjectDatapackColumns(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    datapack.DefineColumn(WString(L"id"), enmColumnDataTypeNumber, enmColumnTypeHidden, true, true);
    for (const wchar_t* name : {L"name", L"description", L"projectFileName", L"mvc", L"orm"})
        datapack.DefineColumn(WString(name), enmColumnDataTypeString, enmColumnTypeNormal, true,
                              true);
    return true;
}

bool CProjectModelService::GenerateProjectDatapack_New(Quenta::Orm::IOrmEntityManager&,
                                                       Quenta::Services::CDatapack& datapack)
{
    datapack.Clear(true);
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    SetBoth(*row, L"name", WString(L"Unnamed Project"));
    return true;
}

bool CProjectModelService::GenerateProjectDatapack_Exist(Quenta::Orm::IOrmEntityManager& manager,
                                                         Quenta::Services::CDatapack& datapack,
                                                         long projectId)
{
    datapack.Clear(true);
    TProject project = RequireProject(manager, projectId);
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg = project->GetProjectCfg(false);
    WString mvc(static_cast<const wchar_t*>(nullptr));
    WString orm(static_cast<const wchar_t*>(nullptr));
    if (!projectCfg.IsEmpty()) {
        OrmModel::TSingle<OrmModel::CMvcFramework> mvcFramework = projectCfg->GetMvc(false);
        OrmModel::TSingle<OrmModel::COrmFramework> ormFramework = projectCfg->GetOrm(false);
        if (!mvcFramework.IsEmpty())
            mvc = mvcFramework->GetName();
        if (!ormFramework.IsEmpty())
            orm = ormFramework->GetName();
    }
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    SetBoth(*row, L"id", String::ConvertNullableIntToString(Id32(projectId)));
    SetBoth(*row, L"name", project->GetName());
    SetBoth(*row, L"description", project->GetDescription());
    SetBoth(*row, L"projectFileName", project->GetFullFileName());
    SetBoth(*row, L"mvc", mvc);
    SetBoth(*row, L"orm", orm);
    return true;
}

Quenta::Services::CValidatorResultHolder
CProjectModelService::ValidateProjectDatapackRow(Quenta::Orm::IOrmEntityManager&,
                                                 Quenta::Services::CDatapackRow& row)
{
    Quenta::Services::CValidatorResultHolder result;
    const WString field(L"name");
    auto add = [&](const wchar_t* message) {
        result.CreateIfEmpty();
        result->AddMessageFormat(Quenta::Services::enmValidatorError, field, L"%ls",
                                 Tr(message).c_str());
    };
    if (row.GetValue(WString(L"name"), false).IsNullOrEmpty())
        add(L"Please enter project name");
    const std::wstring file = Trim(row.GetValue(WString(L"projectFileName"), false));
    if (file.empty()) {
        add(L"Please enter project file name.");
    } else if (file.back() == L'/' || file.back() == L'\\' || IsDirectory(file)) {
        add(L"Please enter full project file name, not directory only.");
    }
    return result;
}

long CProjectModelService::CommitProjectDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                                    Quenta::Services::CDatapackRow& row)
{
    const WString idText = row.GetValue(WString(L"id"), false);
    long id = 2147483646;
    if (!idText.IsNull())
        id = idText.IsEmpty() ? 0 : std::wcstol(idText.c_str(), nullptr, 10);
    TProject project = FindProject(manager, id);
    if (project.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Project is NULL. Invalid Project ID = [%ls]", idText.c_str()));
    }
    project->SetName(row.GetValue(WString(L"name"), false));
    project->SetDescription(row.GetValue(WString(L"description"), false));
    project->SetFullFileName(row.GetValue(WString(L"projectFileName"), false));
    manager.Attach(project.Get());
    manager.Flush();
    UpdateProjectByTemplate(manager, project);
    return project->GetId();
}

void CProjectModelService::UpdateProjectByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                   TProject project)
{
    CModelObjectTemplateService::TParams marks;
    marks[WString(L"project")] = project->GetName();
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(project), manager);
    templates.SetTemplateParams(&marks);
    const Quenta::Orm::COrmObjectSingleContainer updated =
        templates.UpdateObjectByTemplate(WString(L"project"), WString(L"update"), WString(L"none"),
                                         Quenta::Orm::COrmObjectSingleContainer(project));
    if (!updated.IsEmpty() && updated.Get() != project.Get()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Invalid template function loader. Integrity error..."));
    }
}

bool CProjectModelService::ApplyNewProjectTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                   TProject project)
{
    CModelObjectTemplateService templates(Quenta::Orm::COrmObjectSingleContainer(project), manager);
    templates.CreateObjectByTemplate(WString(L"project"), WString(L"create"),
                                     WString(L"new-project"),
                                     WString(static_cast<const wchar_t*>(nullptr)));
    return true;
}

Quenta::Services::CDataCommandResultHolder
CProjectModelService::GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                                  long projectId)
{
    TProject project = RequireProject(manager, projectId);
    // Translated first, then formatted: the name is data.
    const WString format = Tr(L"Do you want to remove project [%ts] from your model?");
    const std::wstring text = std::wstring(format.c_str());
    const std::size_t mark = text.find(L"%ts");
    std::wstring message = text;
    if (mark != std::wstring::npos)
        message = text.substr(0, mark) + project->GetName().c_str() + text.substr(mark + 3);
    Quenta::Services::CDataCommandResultHolder result;
    result.CreateIfEmpty();
    result->SetParam(WString(L"caption"), WString(L"Project Remove"));
    result->SetParam(WString(L"message"), WString(message.c_str()));
    return result;
}

bool CProjectModelService::RemoveProject(Quenta::Orm::IOrmEntityManager& manager, long projectId)
{
    TProject project = RequireProject(manager, projectId);
    const int id = project->GetId();
    manager.Remove(project.Get());
    manager.Flush();
    project.Release();
    // A project that is still there after its removal was turned into an update on the way.
    if (!FindProject(manager, id).IsEmpty()) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Project [%d] was not removed", id));
    }
    return true;
}

long CProjectModelService::GetProjectCfgIdOfProject(Quenta::Orm::IOrmEntityManager& manager,
                                                    long projectId)
{
    return OrmModel::FetchRepository<OrmModel::CProjectCfgRepository>(manager).GetProjectCfgId(
        projectId);
}

void CProjectModelService::GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapack& coreDatapack,
                                                          std::int32_t projectId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        ModelServiceTools::NewServiceDatapack();
    GenerateProjectDatapack_Exist(manager, *service, projectId);
    ModelServiceTools::AppendCoreAttributeRows(*this, *service, coreDatapack, CoreAttributes(),
                                               kContext);
}

Quenta::Services::CValidatorResultHolder
CProjectModelService::ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                     Quenta::Services::CDatapack& changeRequest,
                                                     std::int32_t projectId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        ModelServiceTools::NewServiceDatapack();
    GenerateProjectDatapack_Exist(manager, *service, projectId);
    const WString name = ModelServiceTools::RequestedAttribute(changeRequest);
    if (!ModelServiceTools::IsCoreAttribute(CoreAttributes(), name))
        return ModelServiceTools::UnknownAttributeResult(name, kContext);
    return ValidateProjectDatapackRow(
        manager, *ModelServiceTools::ApplyCoreChange(*this, changeRequest, *service));
}

bool CProjectModelService::CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                        Quenta::Services::CDatapack& changeRequest,
                                                        std::int32_t projectId)
{
    boost::shared_ptr<Quenta::Services::CContainerDatapack> service =
        ModelServiceTools::NewServiceDatapack();
    GenerateProjectDatapack_Exist(manager, *service, projectId);
    ModelServiceTools::RequireCoreAttribute(CoreAttributes(),
                                            ModelServiceTools::RequestedAttribute(changeRequest));
    return CommitProjectDatapackRow(
               manager, *ModelServiceTools::ApplyCoreChange(*this, changeRequest, *service)) != 0;
}

} // namespace Services
