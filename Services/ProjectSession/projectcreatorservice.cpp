#include <Services/ProjectSession/projectcreatorservice.h>

#include <Services/ModelObjects/projectmodelservice.h>
#include <Services/ProjectSession/projectconfigurationservice.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnQt/qnQtSystem/qtfilehelper.h>

#include <qnOrm/interfaces/iormentitymanager.h>

#include <qnCore/qnFileSystem/helpers/filehelper.h>
#include <qnCore/qnString/Utils/stringutils.h>
#include <qnCore/qnTranslation/translation.h>

#include <cwctype>
#include <string>

namespace Services
{

namespace
{

typedef String::CSmartString<wchar_t> TString;

const wchar_t* const kDefaultFileName = L"unnamed";
const wchar_t* const kProjectFileExtension = L"tabula2";
const wchar_t* const kDefaultFolderName = L"Tolvi";

// Letters (by the C library's wide classification) and digits stay; everything else separates
// the words of the camel-cased file name.
TString MakeFileNameFromProjectName(const TString& name)
{
    std::wstring text(name.c_str());
    for (wchar_t& ch : text) {
        const std::wint_t c = static_cast<std::wint_t>(ch);
        if (!std::iswlower(c) && !std::iswupper(c) && !std::iswdigit(c))
            ch = L'_';
    }
    // The camel-case conversion keeps a leading separator; dropping it first makes a name of
    // punctuation only come out empty, so it gets the default file name.
    const std::size_t first = text.find_first_not_of(L'_');
    if (first == std::wstring::npos)
        return TString(L"");
    return String::ConvertSeparatedToCamelCase(text.c_str() + first, L'_', false);
}

} // namespace

OrmModel::TSingle<OrmModel::CProject>
CProjectCreatorService::CreateNewProject(OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                         bool bApplyTemplates,
                                         const stProjectCreatorParams* pParams)
{
    projectCfg.CreateIfEmpty();
    Quenta::Orm::IOrmEntityManager& entityManager = projectCfg->GetOwnerEntityManagerRef();

    OrmModel::TSingle<OrmModel::CProject> project;
    project.CreateIfEmpty();
    project->SetProjectCfg(projectCfg);
    project->SetName(QN_TRANSLATE(L"Unnamed project"));
    if (pParams != nullptr) {
        if (pParams->bAssignFileName)
            project->SetFullFileName(MakeProjectFileName(pParams).GetPath());
        if (!pParams->strProjectName.IsNullOrEmpty())
            project->SetName(pParams->strProjectName);
    }
    entityManager.Attach(project.Get());

    if (bApplyTemplates)
        CProjectModelService().ApplyNewProjectTemplate(entityManager, project);
    return project;
}

OrmModel::TSingle<OrmModel::CProject> CProjectCreatorService::CreateNewProject(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    OrmModel::TSingle<OrmModel::COrmFramework> orm, OrmModel::TSingle<OrmModel::CMvcFramework> mvc,
    const stProjectCreatorParams* pParams)
{
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg =
        CProjectConfigurationService().LoadAndCreateProjectConfiguration(entityManager, locator,
                                                                          orm, mvc);
    return CreateNewProject(projectCfg, true, pParams);
}

OrmModel::TSingle<OrmModel::CProject> CProjectCreatorService::CreateNewProject(
    Quenta::Orm::IOrmEntityManager& entityManager, XmlSerialization::IConfigurationLocator& locator,
    const wchar_t* ormName, const wchar_t* mvcName, const stProjectCreatorParams* pParams)
{
    OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg =
        CProjectConfigurationService().LoadAndCreateProjectConfiguration(entityManager, locator,
                                                                          ormName, mvcName);
    return CreateNewProject(projectCfg, true, pParams);
}

Quenta::CFilePath CProjectCreatorService::MakeProjectFileName(const stProjectCreatorParams* pParams)
{
    Quenta::CFilePath directory;
    TString name(L"");
    if (pParams != nullptr) {
        if (!pParams->pathProjectDirectory.IsEmpty())
            directory = pParams->pathProjectDirectory;
        if (!pParams->strProjectName.IsNullOrEmpty())
            name = MakeFileNameFromProjectName(pParams->strProjectName);
    }
    if (directory.IsEmpty())
        directory = GetDefaultProjectDirectory();
    if (name.IsNullOrEmpty())
        name = kDefaultFileName;

    const Quenta::CFilePath candidate = Quenta::CombinePathWithName(
        directory, (name + L"." + kProjectFileExtension).c_str());
    if (!Quenta::CFileHelper::FileExists(candidate))
        return candidate;
    return Quenta::CFilePath(Quenta::CFileHelper::FindUniqueFileName(
        directory, Quenta::CFilePath(name), kProjectFileExtension));
}

Quenta::CFilePath CProjectCreatorService::GetDefaultProjectDirectory()
{
    // Not the shared temporary folder: a later save would write there under a guessable name.
    return Quenta::CombinePathWithName(Quenta::QtExt::CQtFileHelper::GetDocumentsLocation(),
                                       kDefaultFolderName);
}

} // namespace Services
