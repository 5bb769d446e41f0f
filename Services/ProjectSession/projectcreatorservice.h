// Creates the project object of a new project session, linked to its configuration.
#pragma once

#include <Services/ProjectSession/projectcreatorparams.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>
#include <qnCore/qnServices/utils/service.h>

namespace OrmModel
{
class CMvcFramework;
class COrmFramework;
class CProject;
class CProjectCfg;
} // namespace OrmModel

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace XmlSerialization
{
class IConfigurationLocator;
} // namespace XmlSerialization

namespace Services
{

class CProjectCreatorService : public Quenta::Services::CService
{
public:
    // "Unnamed project" (translated), then the parameters; attached to the configuration's
    // entity manager, not flushed. An empty holder gets a new, unattached configuration, which
    // fails with the entity manager's "Object doesn't have EntityManager".
    OrmModel::TSingle<OrmModel::CProject>
    CreateNewProject(OrmModel::TSingle<OrmModel::CProjectCfg> projectCfg, bool bApplyTemplates,
                     const stProjectCreatorParams* pParams);
    // The configuration of the pair is built first; templates are applied.
    OrmModel::TSingle<OrmModel::CProject>
    CreateNewProject(Quenta::Orm::IOrmEntityManager& entityManager,
                     XmlSerialization::IConfigurationLocator& locator,
                     OrmModel::TSingle<OrmModel::COrmFramework> orm,
                     OrmModel::TSingle<OrmModel::CMvcFramework> mvc,
                     const stProjectCreatorParams* pParams);
    OrmModel::TSingle<OrmModel::CProject>
    CreateNewProject(Quenta::Orm::IOrmEntityManager& entityManager,
                     XmlSerialization::IConfigurationLocator& locator, const wchar_t* ormName,
                     const wchar_t* mvcName, const stProjectCreatorParams* pParams);

    // The directory joined with the name made a file name ("my shop-db 2" gives
    // "MyShopDb2.tabula2", "unnamed" when nothing is left), "-1", "-2" ... when a file of that
    // name exists. Nothing is created.
    static Quenta::CFilePath MakeProjectFileName(const stProjectCreatorParams* pParams);
    // The per-user documents folder joined with "Tolvi".
    static Quenta::CFilePath GetDefaultProjectDirectory();
};

} // namespace Services
