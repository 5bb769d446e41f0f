#include <Services/ProjectSession/projectsessionservice.h>

#include <Services/ProjectSession/projectcreatorservice.h>
#include <Services/ProjectSession/projectserializerservice.h>
#include <Services/ProjectSession/projectsessionscriptservice.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapackrow.h>
#include <qnCore/qnString/smartstringmanipulation.h>
#include <qnCore/qnTranslation/translation.h>

#include <memory>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

const long kNoValue = 2147483646L;

TString Trimmed(Quenta::Services::CDatapackRow& row, const wchar_t* column)
{
    TString value = row.GetValue(TString(column), false);
    if (!value.IsNull())
        value.Trim();
    return value;
}

// The null text gives the no-value marker, any text that is no number 0; clamped to 32 bits.
long IdOf(const TString& text)
{
    return text.ToLong(true);
}

void AddError(Quenta::Services::CValidatorResultHolder& result, const wchar_t* field,
              const TString& message)
{
    // The message is already formatted: it must not be read as a format again.
    result.CreateIfEmpty();
    result->AddMessageFormat(Quenta::Services::enmValidatorError, TString(field), L"%ts",
                             message.c_str());
}

} // namespace

bool CProjectSessionService::GenerateNewProjectSessionDatapack(
    Quenta::Orm::IOrmEntityManager& entityManager, Quenta::Services::CDatapack& datapack,
    const TString& defaultPath)
{
    static_cast<void>(entityManager);
    struct stColumn {
        const wchar_t* name;
        Quenta::Services::TenmColumnDataType type;
        Quenta::Services::TenmColumnType kind;
    };
    const stColumn columns[] = {
        {L"id", Quenta::Services::enmColumnDataTypeNumber, Quenta::Services::enmColumnTypeHidden},
        {L"name", Quenta::Services::enmColumnDataTypeString, Quenta::Services::enmColumnTypeNormal},
        {L"path", Quenta::Services::enmColumnDataTypeString, Quenta::Services::enmColumnTypeNormal},
        {L"mvcName", Quenta::Services::enmColumnDataTypeString, Quenta::Services::enmColumnTypeNormal},
        {L"mvcId", Quenta::Services::enmColumnDataTypeNumber, Quenta::Services::enmColumnTypeNormal},
        {L"ormName", Quenta::Services::enmColumnDataTypeString, Quenta::Services::enmColumnTypeNormal},
        {L"ormId", Quenta::Services::enmColumnDataTypeNumber, Quenta::Services::enmColumnTypeNormal},
    };
    for (const stColumn& column : columns)
        datapack.DefineColumn(TString(column.name), column.type, column.kind, true, true);

    TString path = defaultPath;
    if (path.IsNull()) {
        // The per-user documents folder, as for a new project's file.
        const Quenta::CFilePath directory = CProjectCreatorService::GetDefaultProjectDirectory();
        if (!directory.IsEmpty())
            path = directory.GetPath();
    }
    boost::shared_ptr<Quenta::Services::CDatapackRow> row = datapack.AddRow();
    const TString name = QN_TRANSLATE(L"New Project");
    row->SetValueEx(TString(L"name"), name, name);
    row->SetValueEx(TString(L"path"), path, path);
    return true;
}

Quenta::Services::CValidatorResultHolder CProjectSessionService::ValidateNewProjectDatapackRow(
    Quenta::Orm::IOrmEntityManager& entityManager, Quenta::Services::CDatapackRow& row,
    bool bCheckPath, const TString& strPathType)
{
    static_cast<void>(entityManager);
    Quenta::Services::CValidatorResultHolder result;
    const TString name = Trimmed(row, L"name");
    const TString path = Trimmed(row, L"path");
    const long ormId = IdOf(row.GetValue(TString(L"ormId"), false));
    const long mvcId = IdOf(row.GetValue(TString(L"mvcId"), false));

    if (name.IsNullOrEmpty())
        AddError(result, L"name", QN_TRANSLATE(L"Please enter project name"));
    if (path.IsNullOrEmpty())
        AddError(result, L"path", QN_TRANSLATE(L"Please enter valid path"));
    if (ormId == kNoValue)
        AddError(result, L"nOrmId", QN_TRANSLATE(L"Please choose ORM framework"));
    if (mvcId == kNoValue)
        AddError(result, L"nMvcId", QN_TRANSLATE(L"Please choose MVC"));

    if (!path.IsNullOrEmpty() && bCheckPath) {
        const Quenta::CFilePath target(path);
        if (strPathType.Compare(L"directory") == 0) {
            if (!Quenta::CDirectoryHelper::DirectoryExists(target)) {
                AddError(result, L"path",
                         String::FormatString(
                             QN_TRANSLATE(L"Specified path [%ts] doesn't exist.").c_str(),
                             path.c_str()));
            }
        } else if (strPathType.Compare(L"file") == 0) {
            if (!Quenta::CFileHelper::FileExists(target)) {
                AddError(result, L"path",
                         String::FormatString(
                             QN_TRANSLATE(L"Specified file [%ts] doesn't exist.").c_str(),
                             path.c_str()));
            }
        } else {
            QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                         L"Unknown path type [%ts]", strPathType.c_str()));
        }
    }
    return result;
}

Quenta::Services::CDataCommandResultHolder CProjectSessionService::CommitNewProjectDatapackRow(
    Quenta::Orm::IOrmEntityManager& entityManager, Quenta::Services::CDatapackRow& row)
{
    static_cast<void>(entityManager);
    Quenta::Services::CDataCommandResultHolder result;
    result.CreateIfEmpty();
    for (const wchar_t* name : {L"name", L"path", L"ormId", L"mvcId"})
        result->SetParam(TString(name), Trimmed(row, name));
    return result;
}

void CProjectSessionService::GetProjectFiles(const TSession& pSession,
                                             std::list<Quenta::CFilePath>& files,
                                             bool bIncludeProjectFile, bool bOnlyExisting)
{
    OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
    if (project.IsEmpty())
        return;
    auto add = [&](const TString& path) {
        if (path.IsNullOrEmpty())
            return;
        const Quenta::CFilePath file(path);
        if (bOnlyExisting && !Quenta::CFileHelper::FileExists(file))
            return;
        files.push_back(file);
    };
    if (bIncludeProjectFile) {
        const TString projectFile = project->GetFullFileName();
        // Listed even without existing unless bOnlyExisting; a project without a file name
        // has no file to list.
        add(projectFile);
    }
    OrmModel::TCollection<OrmModel::CModule> modules = project->GetModules(false);
    for (unsigned int i = 0; i < modules.GetCount(); ++i)
        add(modules.Get(i)->GetExternalStoragePath());
}

CProjectSessionService::TSession CProjectSessionService::MakeProjectSession(
    XmlSerialization::IConfigurationLocator& locator,
    Logic::CTblaProjectScriptSession* pScriptSession,
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
    OrmModel::TSingle<OrmModel::CProject> project)
{
    if (projectCfg.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Missing ProjectCfg in CTblaProjectSession constructor"));
    }
    Quenta::Orm::IOrmEntityManager& entityManager = projectCfg->GetOwnerEntityManagerRef();
    return TSession(
        new Logic::CTblaProjectSession(locator, entityManager, pScriptSession, projectCfg, project));
}

CProjectSessionService::TSession
CProjectSessionService::CreateProjectSession(XmlSerialization::IConfigurationLocator& locator,
                                             OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                             Quenta::CGfsLoader* pArchiveLoader)
{
    return CreateProjectSessionForProject(locator, projectCfg,
                                          OrmModel::TSingle<OrmModel::CProject>(), pArchiveLoader);
}

CProjectSessionService::TSession CProjectSessionService::CreateProjectSessionForProject(
    XmlSerialization::IConfigurationLocator& locator,
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
    OrmModel::TSingle<OrmModel::CProject> project, Quenta::CGfsLoader* pArchiveLoader)
{
    if (projectCfg.IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Missing ProjectCfg in CTblaProjectSession constructor"));
    }
    Quenta::Orm::IOrmEntityManager& entityManager = projectCfg->GetOwnerEntityManagerRef();
    std::unique_ptr<Logic::CTblaProjectScriptSession> pScriptSession(
        CProjectSessionScriptService().CreateScriptSession(entityManager, locator, pArchiveLoader,
                                                           projectCfg));
    // The project object's LoadProject and SaveProjectToSpecificFile go through it.
    pScriptSession->SetProjectSerializer(
        boost::shared_ptr<Logic::IProjectSerializer>(new CProjectSerializerService()));
    TSession pSession = MakeProjectSession(locator, pScriptSession.get(), projectCfg, project);
    pScriptSession.release();
    return pSession;
}

CProjectSessionService::TSession CProjectSessionService::CreateNewProjectSession(
    XmlSerialization::IConfigurationLocator& locator,
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, Quenta::CGfsLoader* pArchiveLoader,
    const stProjectCreatorParams* pParams, bool bApplyTemplates)
{
    Quenta::Orm::IOrmEntityManager& entityManager = projectCfg->GetOwnerEntityManagerRef();
    OrmModel::TSingle<OrmModel::CProject> project =
        CProjectCreatorService().CreateNewProject(projectCfg, bApplyTemplates, pParams);
    entityManager.Flush();
    return CreateProjectSessionForProject(locator, projectCfg, project, pArchiveLoader);
}

CProjectSessionService::TSession CProjectSessionService::CreateNewProjectSession(
    XmlSerialization::IConfigurationLocator& locator,
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, Quenta::CGfsLoader* pArchiveLoader,
    const stProjectCreatorParams* pParams)
{
    return CreateNewProjectSession(locator, projectCfg, pArchiveLoader, pParams, true);
}

CProjectSessionService::TSession CProjectSessionService::CreateNewProjectSessionWithoutTemplates(
    XmlSerialization::IConfigurationLocator& locator,
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, Quenta::CGfsLoader* pArchiveLoader,
    const stProjectCreatorParams* pParams)
{
    return CreateNewProjectSession(locator, projectCfg, pArchiveLoader, pParams, false);
}

} // namespace Services
