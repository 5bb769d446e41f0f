// Makes project sessions (empty, for a project, for a new project) and serves the new-project
// form: its datapack, the validation of a filled row and the row as command parameters.
#pragma once

#include <Services/ProjectSession/projectcreatorparams.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>
#include <qnCore/qnString/smartstring.h>

#include <boost/shared_ptr.hpp>

#include <list>

namespace OrmModel
{
class CProject;
class CProjectCfg;
} // namespace OrmModel

namespace Quenta
{
class CGfsLoader;
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
namespace Services
{
class CDatapack;
class CDatapackRow;
} // namespace Services
} // namespace Quenta

namespace XmlSerialization
{
class IConfigurationLocator;
} // namespace XmlSerialization

namespace Logic
{
class CTblaProjectScriptSession;
class CTblaProjectSession;
} // namespace Logic

namespace Services
{

class CProjectSessionService : public Quenta::Services::CService
{
public:
    typedef String::CSmartString<wchar_t> TString;
    typedef boost::shared_ptr<Logic::CTblaProjectSession> TSession;

    // Columns "id", "name", "path", "mvcName", "mvcId", "ormName", "ormId" and one row with
    // "New Project" and the path; a null path is the default project folder.
    bool GenerateNewProjectSessionDatapack(Quenta::Orm::IOrmEntityManager& entityManager,
                                           Quenta::Services::CDatapack& datapack,
                                           const TString& defaultPath);
    // Errors in the order name, path, ORM, MVC; with bCheckPath the path must be an existing
    // "directory" or "file". An empty holder when the row is valid.
    Quenta::Services::CValidatorResultHolder
    ValidateNewProjectDatapackRow(Quenta::Orm::IOrmEntityManager& entityManager,
                                  Quenta::Services::CDatapackRow& row, bool bCheckPath,
                                  const TString& strPathType);
    // "name", "path", "ormId" and "mvcId", trimmed, as result parameters.
    Quenta::Services::CDataCommandResultHolder
    CommitNewProjectDatapackRow(Quenta::Orm::IOrmEntityManager& entityManager,
                                Quenta::Services::CDatapackRow& row);

    // The project file (when asked for) and the module files in module order, appended;
    // bOnlyExisting keeps only regular files that exist.
    void GetProjectFiles(const TSession& pSession, std::list<Quenta::CFilePath>& files,
                         bool bIncludeProjectFile, bool bOnlyExisting);

    TSession CreateProjectSession(XmlSerialization::IConfigurationLocator& locator,
                                  OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                  Quenta::CGfsLoader* pArchiveLoader);
    TSession CreateProjectSessionForProject(XmlSerialization::IConfigurationLocator& locator,
                                            OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                            OrmModel::TSingle<OrmModel::CProject> project,
                                            Quenta::CGfsLoader* pArchiveLoader);
    // The session takes over the script session.
    TSession MakeProjectSession(XmlSerialization::IConfigurationLocator& locator,
                                Logic::CTblaProjectScriptSession* pScriptSession,
                                OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                OrmModel::TSingle<OrmModel::CProject> project);
    // A new project, committed, then its session.
    TSession CreateNewProjectSession(XmlSerialization::IConfigurationLocator& locator,
                                     OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                     Quenta::CGfsLoader* pArchiveLoader,
                                     const stProjectCreatorParams* pParams);
    TSession CreateNewProjectSessionWithoutTemplates(
        XmlSerialization::IConfigurationLocator& locator,
        OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, Quenta::CGfsLoader* pArchiveLoader,
        const stProjectCreatorParams* pParams);

private:
    TSession CreateNewProjectSession(XmlSerialization::IConfigurationLocator& locator,
                                     OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg,
                                     Quenta::CGfsLoader* pArchiveLoader,
                                     const stProjectCreatorParams* pParams, bool bApplyTemplates);
};

} // namespace Services
