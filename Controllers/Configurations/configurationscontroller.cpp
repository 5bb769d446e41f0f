/*
 * Fills the framework catalogue through a configuration service made afresh for each call, which
 * works on this controller's entity manager. The two global loads differ only in the locator,
 * which decides where the service finds the configuration files. Only the built-in entries are
 * flushed here.
 */
#include <Controllers/Configurations/configurationscontroller.h>

#include <Services/ProjectSession/projectconfigurationservice.h>

#include <Logic/xmlSerialization/configurationLocators/gfsconfigurationlocator.h>
#include <Logic/xmlSerialization/configurationLocators/tblaconfigurationlocator.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace Services
{

CConfigurationsController::CConfigurationsController(Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CConfigurationsController::~CConfigurationsController() = default;

void CConfigurationsController::CreateBuiltInFrameworks()
{
    CProjectConfigurationService().CreateBuiltInFrameworks(GetEntityManager());
    // The service leaves committing to its caller; without a configuration file nothing else
    // would flush them before the self-check lists the catalogue.
    GetEntityManager().Flush();
}

void CConfigurationsController::LoadGlobalConfiguration(Quenta::CGfsLoader& loader)
{
    // The locator lives for this one call and works on the caller's loader, which therefore has to
    // stay alive until the load returns.
    XmlSerialization::CGfsConfigurationLocator locator(loader);
    CProjectConfigurationService().LoadGlobalConfiguration(GetEntityManager(), locator);
}

void CConfigurationsController::LoadGlobalConfiguration()
{
    XmlSerialization::CTblaConfigurationLocator locator;
    CProjectConfigurationService().LoadGlobalConfiguration(GetEntityManager(), locator);
}

} // namespace Services
