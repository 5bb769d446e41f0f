#include <Logic/configurationTolvi/applicationcontext.h>

#include <Logic/configurationTolvi/sqliteproductiondatabaseconfiguration.h>
#include <Logic/xmlSerialization/projectLoader/projectloader.h>

#include <OrmModel/baseObjects/repositorymapinstance.h>
#include <OrmModel/schema/projectmodelmap.h>
#include <OrmModel/schema/projectobjectfactory.h>

#include <qnOrm/entityManager/entitymanager.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/repository/repositorymap.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

// The process-wide repository map with a repository for every model class.
Quenta::Orm::IOrmObjectRepositoryMap* ProjectRepositoryMap()
{
    return OrmModel::GetRepositoryMapInstance();
}

// The generated model classes' factory: every row a query maps becomes one of them.
Quenta::Orm::IOrmObjectFactory* ProjectObjectFactory()
{
    return OrmModel::RegisterProjectObjectFactory();
}

// The three process-wide parts of the model, asked for in this order; each is built once.
struct stProcessModel {
    stProcessModel()
        : pRepositoryMap(ProjectRepositoryMap()), pObjectFactory(ProjectObjectFactory()),
          // The bundle only reads the map; it is never changed once built.
          pModelMap(
              const_cast<Quenta::Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()))
    {
    }

    Quenta::Orm::IOrmObjectRepositoryMap* pRepositoryMap;
    Quenta::Orm::IOrmObjectFactory* pObjectFactory;
    Quenta::Orm::ModelMap::CModelMap* pModelMap;
};

} // namespace

// Members are destroyed in reverse: the entity manager before the context it refers to, the
// configuration last.
struct CApplicationContext::stOrmPart {
    stOrmPart()
        : stOrmPart(std::make_unique<Configuration::SqliteProductionDatabaseConfiguration>())
    {
    }

    std::unique_ptr<Configuration::SqliteProductionDatabaseConfiguration> pConfiguration;
    Quenta::Orm::stOrmModelBundle context;
    Quenta::Orm::CEntityManager entityManager;

private:
    // Two steps, so the configuration exists before the model is asked for.
    explicit stOrmPart(
        std::unique_ptr<Configuration::SqliteProductionDatabaseConfiguration> configuration)
        : stOrmPart(std::move(configuration), stProcessModel())
    {
    }
    stOrmPart(std::unique_ptr<Configuration::SqliteProductionDatabaseConfiguration> configuration,
              const stProcessModel& model)
        : pConfiguration(std::move(configuration)),
          context(model.pModelMap, model.pObjectFactory, model.pRepositoryMap),
          entityManager(pConfiguration.get(), &context)
    {
    }
};

CApplicationContext::CApplicationContext(TenmApplicationContextType type,
                                         const TControllerRegistration& registration)
{
    if (type != ApplicationContextInMemoryModel)
        QN_THROW(Quenta::MakeException("Unknown APP context type"));

    std::unique_ptr<stOrmPart> orm = std::make_unique<stOrmPart>();
    static_cast<Quenta::Orm::IApplicationDatabaseConfiguration&>(*orm->pConfiguration)
        .CreateDatabase(orm->context, true);
    m_pOrm = std::move(orm);
    // The element templates read their elements through the project loader.
    XmlSerialization::CProjectLoader::RegisterElementObjectLoader();

    if (registration)
        registration(*GetControllerCollection(), m_pOrm->entityManager);
}

CApplicationContext::~CApplicationContext()
{
    m_pOrm.reset();
}

Quenta::Orm::IOrmEntityManager& CApplicationContext::GetEntityManager()
{
    return m_pOrm->entityManager;
}

Quenta::Orm::stOrmModelBundle& CApplicationContext::GetOrmContext()
{
    return m_pOrm->context;
}

Configuration::SqliteProductionDatabaseConfiguration&
CApplicationContext::GetDatabaseConfiguration()
{
    return *m_pOrm->pConfiguration;
}

} // namespace Logic
