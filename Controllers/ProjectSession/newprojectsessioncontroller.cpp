/*
 * Creates, fills, opens and saves project sessions. An import checks its arguments, creates a
 * session without templates named after the source folder, scans the folder for schema files and
 * reads those into the session's project. Creating and opening go through a configuration locator,
 * by default one over the application data archive, so the archive loader has to be set before
 * them. The work is done by services made for each call, on this controller's entity manager where
 * they need one.
 */
#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <Services/ProjectSession/projectconfigurationservice.h>
#include <Services/ProjectSession/projectcreatorparams.h>
#include <Services/ProjectSession/projectserializerservice.h>
#include <Services/ProjectSession/projectsessionscriptservice.h>
#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/tblaConfiguration/ormframework.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnFileSystem/helpers/directoryhelper.h>
#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/stringconversions.h>
#include <qnCore/qnTranslation/translation.h>

#include <cerrno>
#include <cstring>
#include <list>
#include <string>

#include <dirent.h>
#include <sys/stat.h>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

// Translations are refused at load time unless their conversions match the source's, so the
// translated text is a safe format.
void TraceUser(const TString& text)
{
    QN_TRACEW(Quenta::Debug::TraceTypeUser, L"%ts", text.c_str());
}

// Takes a saved error number instead of reading errno itself, since calls made while a message is
// built may change errno.
TString ReasonOf(int error) { return String::ConvertToWide(std::strerror(error)); }

} // namespace

CNewProjectSessionController::CNewProjectSessionController(
    Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CNewProjectSessionController::~CNewProjectSessionController() = default;

// Lets the callers build a locator from a reference; without a loader they stop here, before any
// session is made or opened.
Quenta::CGfsLoader& CNewProjectSessionController::ArchiveLoader() const
{
    if (m_pArchiveLoader == nullptr)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Application data archive isn't loaded"));
    return *m_pArchiveLoader;
}

// Checks in a fixed order: the path exists and is a directory, it can be listed, the framework
// names are known. The first failure is the one reported, so a wrong path hides a wrong framework
// name.
void CNewProjectSessionController::CheckImportArguments(const wchar_t* ormName,
                                                        const wchar_t* mvcName,
                                                        const Quenta::CFilePath& directory)
{
    // A mistyped path must not give an empty model reported as success, and a root that
    // can't be listed must be named itself, not by a file the import would look for in it.
    const std::string path = directory.GetNativePath(false);
    struct stat info;
    int error = 0;
    // stat follows symbolic links, so a link to a directory passes. For a plain file stat succeeds
    // and sets no error, so ENOTDIR is filled in by hand to give the message a reason.
    if (::stat(path.c_str(), &info) != 0)
        error = errno;
    else if (!S_ISDIR(info.st_mode))
        error = ENOTDIR;
    if (error != 0)
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Can't find directory [%ts]: %ts", directory.c_str(), ReasonOf(error).c_str()));
    // Opened only to prove that it can be listed, and closed at once. stat needs no read
    // permission on the directory itself, so a directory of mode 0311 passes the first check for
    // its owner and can fail only here with EACCES.
    DIR* listing = ::opendir(path.c_str());
    if (listing == nullptr) {
        error = errno;
        QN_THROW(Quenta::exception(false) << Quenta::MakeErrorMessage(
                     L"Can't read directory [%ts]: %ts", directory.c_str(), ReasonOf(error).c_str()));
    }
    ::closedir(listing);
    OrmModel::TSingle<OrmModel::COrmFramework> orm;
    OrmModel::TSingle<OrmModel::CMvcFramework> mvc;
    // The frameworks found are dropped; the call matters for the exception it throws on an unknown
    // name. Creating the session looks them up by name again.
    CProjectConfigurationService::FindFrameworks(GetEntityManager(), ormName, mvcName, orm, mvc);
}

CNewProjectSessionController::TSession CNewProjectSessionController::ImportProjectFromDirectory(
    const wchar_t* ormName, const wchar_t* mvcName, Quenta::CFilePath directory)
{
    CheckImportArguments(ormName, mvcName, directory);

    // A null name would be no valid argument for the format, so the progress text uses an empty
    // one. The import itself gets the caller's pointer.
    const TString orm(ormName != nullptr ? ormName : L"");
    TraceUser(String::FormatString(QN_TRANSLATE(L"Importing %ts").c_str(), orm.c_str()));
    // The pieces without a line break join into one line: ORM "A" and MVC "B" give "Importing A+B
    // project from directory:", while a null or empty MVC name leaves out "+B".
    if (mvcName != nullptr && *mvcName != L'\0')
        TraceUser(String::FormatString(QN_TRANSLATE(L"+%ts").c_str(), mvcName));
    TraceUser(String::FormatString(QN_TRANSLATE(L" project from directory:\n%ts\n").c_str(),
                                   directory.c_str()));
    TraceUser(QN_TRANSLATE(L"Initializing project...\n"));

    // Works on a copy, so the session and the scan still get the directory as the caller wrote it.
    // The trailing separator goes before the last part is taken: "/srv/shop/" becomes "/srv/shop"
    // and names the project "shop".
    Quenta::CFilePath normalized(directory);
    normalized.NormalizePath();
    normalized.RemoveTrailingSeparator();
    const TString projectName = normalized.GetFileName().GetPath();
    TSession pSession =
        CreateNewProjectSession(ormName, mvcName, directory.GetPath(), projectName, false);
    ImportDirectoryIntoSession(pSession, directory);
    return pSession;
}

// The scan fills the list through the session's script session, and the import then reads that
// same list, so the order is fixed. The session must not be null.
void CNewProjectSessionController::ImportDirectoryIntoSession(const TSession& pSession,
                                                              const Quenta::CFilePath& directory)
{
    TraceUser(QN_TRANSLATE(L"Scanning for files...\n"));
    CProjectSessionScriptService::TFileList files;
    CProjectSessionScriptService().ScanForOrmSchemaFiles(pSession->GetScriptSession(), directory,
                                                         files);
    TraceUser(QN_TRANSLATE(L"Importing files...\n"));
    CProjectSessionScriptService().ImportOrmSchemaFiles(pSession, files);
}

CNewProjectSessionController::TSession
CNewProjectSessionController::CreateNewProjectSession(const wchar_t* ormName,
                                                      const wchar_t* mvcName, TString directory,
                                                      TString projectName, bool bApplyTemplates)
{
    // The locator is local to this call, and the other overload does the work with it.
    XmlSerialization::CGfsConfigurationLocator locator(ArchiveLoader());
    return CreateNewProjectSession(locator, ormName, mvcName, directory, projectName,
                                   bApplyTemplates);
}

// Works with any locator. It doesn't call ArchiveLoader, so the archive pointer goes on to the
// session service as it is, null included.
CNewProjectSessionController::TSession CNewProjectSessionController::CreateNewProjectSession(
    XmlSerialization::IConfigurationLocator& locator, const wchar_t* ormName,
    const wchar_t* mvcName, TString directory, TString projectName, bool bApplyTemplates)
{
    const Quenta::CFilePath projectDirectory(directory);
    // Set before the configuration is loaded, because the service is given the locator and not the
    // project directory.
    locator.SetProjectPath(projectDirectory);
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg =
        CProjectConfigurationService().LoadAndCreateProjectConfiguration(GetEntityManager(),
                                                                         locator, ormName, mvcName);
    stProjectCreatorParams params;
    params.strProjectName = projectName;
    params.pathProjectDirectory = projectDirectory;
    params.bAssignFileName = true;
    CProjectSessionService service;
    TSession pSession =
        bApplyTemplates
            ? service.CreateNewProjectSession(locator, projectCfg, m_pArchiveLoader, &params)
            : service.CreateNewProjectSessionWithoutTemplates(locator, projectCfg, m_pArchiveLoader,
                                                              &params);
    // Released only after the session is made, since either way of creating it takes the
    // configuration.
    projectCfg.Release();
    return pSession;
}

CNewProjectSessionController::TSession CNewProjectSessionController::LoadProject(TString path)
{
    const Quenta::CFilePath file(path);
    // Comes before the archive is asked for, so a missing file is reported as such even when no
    // archive is loaded.
    if (!Quenta::CFileHelper::FileExists(file))
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't find project [%ts]", path.c_str()));
    XmlSerialization::CGfsConfigurationLocator locator(ArchiveLoader());
    return CProjectSerializerService().OpenProjectSession(GetEntityManager(), locator, file,
                                                          m_pArchiveLoader, true);
}

// Needs neither the archive nor a locator, unlike LoadProject, so a session can be saved without
// an archive loader being set here.
void CNewProjectSessionController::SaveProject(TSession pSession, TString path)
{
    CProjectSerializerService().SaveProject(pSession, Quenta::CFilePath(path), false, true, true,
                                            true);
}

} // namespace Services
