// Turns configuration files into model objects: the built-in catalogue entries, the global
// catalogue, and the project configuration of one ORM and one MVC framework.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/utils/service.h>

namespace OrmModel
{
class CMvcFramework;
class COrmFramework;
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

class CProjectConfigurationService : public Quenta::Services::CService
{
public:
    // "Without MVC", "Without ORM" and their pair, each made only when missing; not flushed.
    void CreateBuiltInFrameworks(Quenta::Orm::IOrmEntityManager& entityManager);
    // The catalogue of every file the locator offers, in its order; the first file that fails
    // stops the loading with "Can't load configuration xml file" as caller message.
    void LoadGlobalConfiguration(Quenta::Orm::IOrmEntityManager& entityManager,
                                 XmlSerialization::IConfigurationLocator& locator);

    // A new configuration of the pair, attached but not flushed, with the matching sections of
    // every file merged into it.
    OrmModel::TSingle<OrmModel::CProjectCfg>
    LoadAndCreateProjectConfiguration(Quenta::Orm::IOrmEntityManager& entityManager,
                                      XmlSerialization::IConfigurationLocator& locator,
                                      OrmModel::TSingle<OrmModel::COrmFramework> orm,
                                      OrmModel::TSingle<OrmModel::CMvcFramework> mvc);
    // A null or empty name stands for the built-in "Without ORM" or "Without MVC".
    OrmModel::TSingle<OrmModel::CProjectCfg>
    LoadAndCreateProjectConfiguration(Quenta::Orm::IOrmEntityManager& entityManager,
                                      XmlSerialization::IConfigurationLocator& locator,
                                      const wchar_t* ormName, const wchar_t* mvcName);
    OrmModel::TSingle<OrmModel::CProjectCfg>
    LoadAndCreateProjectConfiguration(Quenta::Orm::IOrmEntityManager& entityManager,
                                      XmlSerialization::IConfigurationLocator& locator,
                                      long ormId, long mvcId);
    // The frameworks of the two names as above; a name of none fails with "Unknown ORM
    // type.Orm type [%ts] doesn't exists" or "Unknown MVC type. Mvc type [%ts] doesn't exists".
    static void FindFrameworks(Quenta::Orm::IOrmEntityManager& entityManager,
                               const wchar_t* ormName, const wchar_t* mvcName,
                               OrmModel::TSingle<OrmModel::COrmFramework>& orm,
                               OrmModel::TSingle<OrmModel::CMvcFramework>& mvc);
};

} // namespace Services
