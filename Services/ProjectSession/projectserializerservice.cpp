/*
 * Moves projects between files, XML documents and sessions. The loading methods, attaching
 * included, end in LoadProjectIntoSession: a preloader gathers the document, a loader turns it
 * into objects, and the session is pointed at the result. Saving hands the session's entity
 * manager and project to a saver and may clear the modified flag afterwards. The class has no
 * state of its own, as everything lives in the session passed in. Order matters: the session has
 * to exist before the load, and the modified flag is reset only once the load or save is done.
 */
#include <Services/ProjectSession/projectserializerservice.h>

#include <Services/ProjectSession/projectconfigurationservice.h>
#include <Services/ProjectSession/projectsessionscriptservice.h>
#include <Services/ProjectSession/projectsessionservice.h>

#include <Logic/tblaProjectSession/tblaprojectsession.h>
#include <Logic/xmlSerialization/projectLoader/projectloader.h>
#include <Logic/xmlSerialization/projectLoader/projectpreloader.h>
#include <Logic/xmlSerialization/projectSaver/projectsaver.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnServices/datapacks/baseDatapack/datapack.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnTranslation/translation.h>
#include <qnCore/qnXmlManipulator/xmlattribute.h>
#include <qnCore/qnXmlManipulator/xmlelement.h>
#include <qnCore/qnXmlManipulator/xmlmanipulator.h>

#include <vector>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

// Serves both as the comparison value for a missing framework and as the text shown for it in the
// mismatch message.
const wchar_t* const kNullText = L"(NULL)";

// A name that is the null text stands for no framework.
const wchar_t* NameOrNull(const TString& name)
{
    // The pointer refers to the caller's string, so that string has to outlive its use.
    return name.IsNull() ? nullptr : name.c_str();
}

template <class TFramework> TString FrameworkName(const OrmModel::TSingle<TFramework>& framework)
{
    // A null string and not an empty one, because AsText tests for null: a missing framework
    // becomes "(NULL)", while an empty name would stay empty and compare differently.
    return framework.IsEmpty() ? TString(static_cast<const wchar_t*>(nullptr))
                               : framework->GetName();
}

// Compared as texts, so that a missing framework reads as the null text, as the preloader's
// joined names do.
TString AsText(const TString& name)
{
    return name.IsNull() ? TString(kNullText) : name;
}

} // namespace

CProjectSerializerService::~CProjectSerializerService() = default;

bool CProjectSerializerService::LoadProjectFromFile(const TSession& pSession,
                                                    const Quenta::CFilePath& file, bool bUpdate)
{
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(file, bUpdate);
    return LoadProjectIntoSession(pSession, preloader);
}

bool CProjectSerializerService::LoadReadProject(const TSession& pSession,
                                                const Quenta::CFilePath& file,
                                                Quenta::CXmlManipulator& read, bool bUpdate)
{
    XmlSerialization::CProjectPreloader preloader;
    // The content comes from the document already read, so only the preload step differs from
    // LoadProjectFromFile; the path still goes along with it.
    preloader.PreloadReadProject(file, read, bUpdate);
    return LoadProjectIntoSession(pSession, preloader);
}

CProjectSerializerService::TSession CProjectSerializerService::OpenProjectSession(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    Quenta::CFilePath file, Quenta::CGfsLoader* pArchiveLoader, bool bUpdate)
{
    // Preloading comes before the session is made, because the configuration depends on the
    // framework names in the file and the session depends on the configuration. The same preloader
    // is then loaded, so the file is preloaded once.
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadProject(file, bUpdate);
    // Both names are held in locals because NameOrNull hands out pointers into them for the
    // configuration call.
    const TString ormName = preloader.GetOrmName();
    const TString mvcName = preloader.GetMvcName();
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg =
        CProjectConfigurationService().LoadAndCreateProjectConfiguration(
            entityManager, locator, NameOrNull(ormName), NameOrNull(mvcName));
    TSession pSession =
        CProjectSessionService().CreateProjectSession(locator, projectCfg, pArchiveLoader);
    LoadProjectIntoSession(pSession, preloader);
    // Has to follow the load, whose flush can run the project's update hooks and so set the flag
    // again.
    ResetProjectModifiedFlag(pSession);
    return pSession;
}

CProjectSerializerService::TSession CProjectSerializerService::OpenProjectSessionWithConfiguration(
    XmlSerialization::IConfigurationLocator& locator,
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, Quenta::CFilePath file,
    Quenta::CGfsLoader* pArchiveLoader, bool bUpdate)
{
    // The caller's configuration decides here. This method does not ask the preloader for the
    // framework names of the file, as OpenProjectSession does.
    TSession pSession =
        CProjectSessionService().CreateProjectSession(locator, projectCfg, pArchiveLoader);
    LoadProjectFromFile(pSession, file, bUpdate);
    return pSession;
}

bool CProjectSerializerService::SaveProject(const TSession& pSession, const Quenta::CFilePath& file,
                                            bool bWithAttributeTypeDetails, bool bKeepStoragePaths,
                                            bool bSaveVisualData, bool bMarkSaved)
{
    typedef XmlSerialization::CProjectSaver TSaver;
    // The flags are turned into the saver's mode bits, and bSaveVisualData is the inverted one:
    // true adds nothing, false adds SaveWithoutVisualData. SaveProjectToItsFile passes false,
    // false, true, true and so ends with SaveClearModifiedFlag alone.
    int mode = 0;
    if (!bSaveVisualData)
        mode |= TSaver::SaveWithoutVisualData;
    if (bKeepStoragePaths)
        mode |= TSaver::SaveAsOneFile;
    if (bWithAttributeTypeDetails)
        mode |= TSaver::SaveWithExportTags;
    if (bMarkSaved)
        mode |= TSaver::SaveClearModifiedFlag;
    {
        // The block ends the saver's life before the flag is reset below, so nothing its
        // destructor does can come after the reset. A save that throws skips the reset too.
        TSaver saver(pSession->GetEntityManager(), pSession->GetProject(), mode);
        saver.SaveTblaProject(file);
    }
    if (bMarkSaved)
        ResetProjectModifiedFlag(pSession);
    return true;
}

bool CProjectSerializerService::SaveProjectToItsFile(const TSession& pSession)
{
    return SaveProject(pSession, Quenta::CFilePath(pSession->GetProjectFileName()), false, false,
                       true, true);
}

bool CProjectSerializerService::SaveProjectToDocument(const TSession& pSession,
                                                      Quenta::CXmlManipulator& document,
                                                      unsigned char options)
{
    {
        // The options reach the saver untranslated, and unlike in SaveProject the reset below
        // depends on none of them.
        XmlSerialization::CProjectSaver saver(pSession->GetEntityManager(), pSession->GetProject(),
                                              options);
        saver.SaveTblaProjectToDocument(document);
    }
    ResetProjectModifiedFlag(pSession);
    return true;
}

bool CProjectSerializerService::AttachExternalModuleFiles(const TSession& pSession,
                                                          TFileList& files)
{
    // Nothing to attach is no framework mismatch.
    if (files.empty())
        return true;

    XmlSerialization::CProjectPreloader preloader;
    // The preloader gets the open project's own file name together with the module files, and
    // merges the modules into one document that the checks below question before it is loaded.
    preloader.AttachModuleFiles(Quenta::CFilePath(pSession->GetProjectFileName()), files);

    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg = pSession->GetProjectCfg();
    const TString projectMvc = AsText(FrameworkName(projectCfg->GetMvc(false)));
    const TString projectOrm = AsText(FrameworkName(projectCfg->GetOrm(false)));
    const TString modulesMvc = AsText(preloader.GetMvcNamesText());
    const TString modulesOrm = AsText(preloader.GetOrmNamesText());
    // The comparison is made only when the modules name both frameworks. Modules with ORM "A" and
    // MVC "B" against a project with ORM "A" and no MVC compare "B" with "(NULL)" and are refused.
    // Modules with ORM "C" and no MVC are not compared.
    if (modulesMvc != kNullText && modulesOrm != kNullText &&
        (modulesMvc != projectMvc || modulesOrm != projectOrm)) {
        Quenta::Services::CValidatorResult::ThrowError(
            TString(L"mvc-orm"),
            L"You're trying to attach a module with different ORM/MVC framework than your "
            L"project is using.\nModule settings: ORM is [%ts] and MVC is [%ts]\nProject "
            L"settings: ORM is [%ts] and MVC is [%ts]",
            modulesOrm.c_str(), modulesMvc.c_str(), projectOrm.c_str(), projectMvc.c_str());
    }
    // Runs second, so a complete project whose frameworks differ as well is reported as a
    // framework mismatch and not with this message.
    if (preloader.IsProjectFound()) {
        Quenta::Services::CValidatorResult::ThrowError(
            TString(L"path"), L"%ts",
            L"You're trying to attach complete Tabula project. This isn't allowed operation.\n"
            L"If you want to share part of your model among multiple projects, you need to "
            L"split \nyour project to several modules first. Use Module settings->Files&Export->"
            L"Store in External File.\n");
    }
    // The target is the project already open: this leaves the loader no root attributes of the
    // merged document to write over the project's own.
    StripProjectRootElement(preloader.GetDocument());
    return LoadProjectIntoSession(pSession, preloader);
}

bool CProjectSerializerService::AttachExternalModuleFile(const TSession& pSession,
                                                         const TString& path)
{
    // A named list, because the method called takes it by non-const reference and a temporary
    // would not bind.
    TFileList files{Quenta::CFilePath(path)};
    return AttachExternalModuleFiles(pSession, files);
}

bool CProjectSerializerService::TestIfProjectCanBeExported(const TSession& pSession,
                                                           TString& message, bool& bConfigurable)
{
    // The configuration is asked first, since without an export function the module settings make
    // no difference. On success neither this call nor the code below writes message or
    // bConfigurable, so a caller reads them only after false.
    if (!CProjectSessionScriptService().TestIfProjectCanBeExported(pSession, message,
                                                                   bConfigurable))
        return false;
    OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
    // An empty project holder counts as zero modules, which avoids reading an id from it and gives
    // the same answer as a project with nothing configured.
    const int count =
        project.IsEmpty()
            ? 0
            : OrmModel::FetchRepository<OrmModel::CModuleRepository>(pSession->GetEntityManager())
                  .GetCountOfImportExportModules(project->GetId());
    if (count == 0) {
        bConfigurable = true;
        message = TString(L"Your project doesn't contain any module configured to export.\n\nYou "
                          L"need to configure it in export dialog or inside module editor.");
        return false;
    }
    return true;
}

void CProjectSerializerService::PrepareExportResultsDatapack(Quenta::Services::CDatapack& datapack)
{
    using namespace Quenta::Services;
    datapack.Clear(false);
    // ConvertExportScriptResultToDatapack fills the rows by these same names, so a name changed
    // here has to change there too. Captions and widths follow below for the two visible columns
    // only.
    const struct {
        const wchar_t* name;
        TenmColumnType type;
    } columns[] = {
        {L"filename", enmColumnTypeHidden},  {L"relativeFilename", enmColumnTypeVisible},
        {L"status", enmColumnTypeHidden},    {L"statusCaption", enmColumnTypeVisible},
        {L"sortorder", enmColumnTypeHidden},
    };
    for (const auto& column : columns)
        datapack.DefineColumn(TString(column.name), enmColumnDataTypeString, column.type, true,
                              true);
    datapack.SetColumnProperties(
        TString(L"relativeFilename"), QN_TRANSLATE(L"File Name"),
        QN_TRANSLATE(L"Relative path to the exported definition schema file."), 500, false);
    datapack.SetColumnProperties(TString(L"statusCaption"), QN_TRANSLATE(L"Status"),
                                 QN_TRANSLATE(L"Changes made in the file."), 100, true);
}

bool CProjectSerializerService::LoadProjectIntoSession(
    const TSession& pSession, XmlSerialization::CProjectPreloader& preloader)
{
    // Declared outside the block so that it outlives the loader, which is gone before the session
    // is changed.
    OrmModel::TSingle<OrmModel::CProject> result;
    {
        XmlSerialization::CProjectLoader loader(pSession->GetEntityManager(), 0);
        OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
        // An existing project is loaded into, which is how attached modules join it. With none,
        // the loader creates one from the session's configuration.
        const bool bAdded = !project.IsEmpty();
        if (bAdded)
            loader.LoadProject(preloader, project, false);
        else
            result = loader.CreateAndLoadProject(preloader, pSession->GetProjectCfg(), false);
        // The merged document is read and no one looks at it again: freed before the flush,
        // which is the peak of the load, instead of after it.
        preloader.GetDocument().FreeDocument();
        pSession->GetEntityManager().Flush();
        // LoadProject returns no holder that is used here, so the project is fetched again from
        // the session after the flush.
        if (bAdded)
            result = pSession->GetProject();
    }
    // Comes after the flush, so the id that the session keeps is that of a project already
    // written. If the load or the flush throws, the session keeps what it referred to before.
    pSession->SetProject(result);
    // The session keeps the project's id, not its objects: the loaded graph goes here, all of
    // it, and its filings with it.
    const Quenta::Orm::CIdentityMapRelease release(pSession->GetEntityManager().GetIdentityMap());
    // Locals are destroyed in reverse order, so the guard above goes before result does. Letting
    // go here keeps this holder from still referring to the project when the guard ends.
    result.Release();
    return true;
}

bool CProjectSerializerService::LoadProjectFromDocument(const TSession& pSession,
                                                        Quenta::CXmlManipulator& document,
                                                        bool bUpdate)
{
    XmlSerialization::CProjectPreloader preloader;
    preloader.PreloadDocument(document, bUpdate);
    // Done after the preload, so a migration still sees the root's attributes, and on the
    // preloader's document, so the caller's one keeps them.
    StripProjectRootElement(preloader.GetDocument());
    return LoadProjectIntoSession(pSession, preloader);
}

bool CProjectSerializerService::StripProjectRootElement(Quenta::CXmlManipulator& document)
{
    const boost::shared_ptr<Quenta::CXmlElement> root = document.GetRootElement();
    // A document without a root has nothing to strip and counts as done.
    if (!root)
        return true;
    // Names first: removing an attribute invalidates the wrappers of the list.
    std::vector<TString> names;
    if (const boost::shared_ptr<Quenta::CXmlElement::AttributeList> attributes =
            root->GetAttributes()) {
        for (const boost::shared_ptr<Quenta::CXmlAttribute>& attribute : *attributes)
            names.push_back(attribute->GetName());
    }
    for (const TString& name : names)
        root->RemoveAttribute(name.c_str());
    if (const boost::shared_ptr<Quenta::CXmlElement> attributes =
            root->GetFirstChildElement(L"orm-attributes", true))
        attributes->Remove();
    return true;
}

void CProjectSerializerService::ResetProjectModifiedFlag(const TSession& pSession)
{
    Quenta::Orm::IOrmEntityManager& entityManager = pSession->GetEntityManager();
    OrmModel::TSingle<OrmModel::CProject> project = pSession->GetProject();
    if (project.IsEmpty())
        return;
    Quenta::Orm::TVariableList values;
    values.AddNew(Quenta::CVariantValue(project->GetId()));
    // A direct statement and not a flush, so changes of other objects that wait in the queue are
    // not written along with the flag.
    entityManager.GetConnection()->ExecuteNonQuery(
        L"update Project set tmpModifiedFlag = 0 where Project.id = [[?]]", values);
    // Brings the object in memory in line with the row. Without AcceptChanges the assignment would
    // itself count as a change still to be written.
    project->SetTmpModifiedFlag(0);
    project->AcceptChanges(Quenta::Orm::ObjectHolder::PartAll);
    // A queued update would run the project's update hooks on the next flush, which mark it
    // modified again; with nothing left to write it leaves the queue.
    if (entityManager.GetObjectState(project.Get()) == Quenta::Orm::ObjectStateModified)
        entityManager.Detach(project.Get());
}

} // namespace Services
