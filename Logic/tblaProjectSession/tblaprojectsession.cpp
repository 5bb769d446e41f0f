#include <Logic/tblaProjectSession/tblaprojectsession.h>

#include <Logic/tblaProjectSession/tblaprojectscriptsession.h>
#include <Logic/xmlSerialization/configurationLocators/iconfigurationlocator.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositoryproject.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnFileSystem/filePath/filepath.h>

namespace Logic
{

namespace
{

// The program-wide null value of an id.
const int kNoId = 2147483646;

} // namespace

CTblaProjectSession::CTblaProjectSession(const XmlSerialization::IConfigurationLocator& locator,
                                         Quenta::Orm::IOrmEntityManager& entityManager,
                                         CTblaProjectScriptSession* pScriptSession,
                                         const OrmModel::TSingle<OrmModel::CProjectCfg>& projectCfg,
                                         const OrmModel::TSingle<OrmModel::CProject>& project)
    : m_nProjectCfgId(kNoId),
      m_nProjectId(kNoId),
      m_entityManager(entityManager),
      m_pConfigurationLocator(locator.Clone())
{
    if (projectCfg.IsEmpty())
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Missing ProjectCfg in CTblaProjectSession constructor"));
    m_pScriptSession.reset(pScriptSession);
    m_nProjectCfgId = projectCfg->GetId();
    if (!project.IsEmpty())
        m_nProjectId = project->GetId();
    m_settingsStorage.LoadFromProjectCfg(projectCfg);
}

CTblaProjectSession::~CTblaProjectSession() = default;

void CTblaProjectSession::SetProject(const OrmModel::TSingle<OrmModel::CProject>& project)
{
    // An empty holder reads as the null id, like a project never stored.
    const int id = project.IsEmpty() ? kNoId : project->GetId();
    if (id == m_nProjectId)
        return;
    if (m_nProjectId != kNoId)
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Can't change Project in Project session"));
    m_nProjectId = id;
}

OrmModel::TSingle<OrmModel::CProject> CTblaProjectSession::GetProject() const
{
    if (m_nProjectId == kNoId)
        return OrmModel::TSingle<OrmModel::CProject>();
    return OrmModel::FetchRepository<OrmModel::CProjectRepository>(m_entityManager)
        .GetById(m_nProjectId);
}

OrmModel::TSingle<OrmModel::CProjectCfg> CTblaProjectSession::GetProjectCfg() const
{
    return OrmModel::FetchRepository<OrmModel::CProjectCfgRepository>(m_entityManager)
        .GetById(m_nProjectCfgId);
}

String::CSmartString<wchar_t> CTblaProjectSession::GetProjectFileName() const
{
    const OrmModel::TSingle<OrmModel::CProject> project = GetProject();
    if (project.IsEmpty()) {
        String::CSmartString<wchar_t> none;
        none.SetNull();
        return none;
    }
    return project->GetFullFileName();
}

String::CSmartString<wchar_t> CTblaProjectSession::GetProjectDirectory() const
{
    const String::CSmartString<wchar_t> fileName = GetProjectFileName();
    if (fileName.IsNull() || fileName.GetLength() == 0) {
        String::CSmartString<wchar_t> none;
        none.SetNull();
        return none;
    }
    return Quenta::CFilePath(fileName).GetParentPath().GetPath();
}

boost::shared_ptr<XmlSerialization::IConfigurationLocator>
CTblaProjectSession::GetConfigurationLocator() const
{
    return m_pConfigurationLocator;
}

} // namespace Logic
