// What working on one project needs: its configuration, the project once there is one, the
// entity manager, the script session, a configuration locator and the configuration's custom
// settings. Ids are kept, not objects: every access loads the objects through their
// repositories.
#pragma once

#include <Logic/tblaProjectSession/projectcfgsettingsstorage.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <memory>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CProject;
class CProjectCfg;
} // namespace OrmModel

namespace XmlSerialization
{
class IConfigurationLocator;
} // namespace XmlSerialization

namespace Logic
{

class CTblaProjectScriptSession;

class CTblaProjectSession
{
public:
    // Keeps a clone of the locator and takes over the script session; without a project
    // configuration it fails with "Missing ProjectCfg in CTblaProjectSession constructor" and
    // the script session stays the caller's. The project may be empty.
    CTblaProjectSession(const XmlSerialization::IConfigurationLocator& locator,
                        Quenta::Orm::IOrmEntityManager& entityManager,
                        CTblaProjectScriptSession* pScriptSession,
                        const OrmModel::TSingle<OrmModel::CProjectCfg>& projectCfg,
                        const OrmModel::TSingle<OrmModel::CProject>& project);
    ~CTblaProjectSession();

    CTblaProjectSession(const CTblaProjectSession&) = delete;
    CTblaProjectSession& operator=(const CTblaProjectSession&) = delete;

    // The same project again changes nothing; another one fails with "Can't change Project in
    // Project session" once the session has a project.
    void SetProject(const OrmModel::TSingle<OrmModel::CProject>& project);
    // Empty while the session has no project.
    OrmModel::TSingle<OrmModel::CProject> GetProject() const;
    OrmModel::TSingle<OrmModel::CProjectCfg> GetProjectCfg() const;
    // The project's full file name; the null string without a project.
    String::CSmartString<wchar_t> GetProjectFileName() const;
    // The folder of the project's file; the null string when there is no file name.
    String::CSmartString<wchar_t> GetProjectDirectory() const;
    boost::shared_ptr<XmlSerialization::IConfigurationLocator> GetConfigurationLocator() const;

    CTblaProjectScriptSession* GetScriptSession() const { return m_pScriptSession.get(); }
    Quenta::Orm::IOrmEntityManager& GetEntityManager() const { return m_entityManager; }
    CProjectCfgSettingsStorage& GetSettingsStorage() { return m_settingsStorage; }

private:
    std::unique_ptr<CTblaProjectScriptSession> m_pScriptSession;
    int m_nProjectCfgId;
    int m_nProjectId;
    Quenta::Orm::IOrmEntityManager& m_entityManager;
    CProjectCfgSettingsStorage m_settingsStorage;
    boost::shared_ptr<XmlSerialization::IConfigurationLocator> m_pConfigurationLocator;
};

} // namespace Logic
