// Prepares the framework catalogue at start-up: the built-in entries and the global catalogue.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

namespace Quenta
{
class CGfsLoader;
} // namespace Quenta

namespace Services
{

class CConfigurationsController : public CQnOrmControllerBase
{
public:
    explicit CConfigurationsController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CConfigurationsController() override;

    // "Without MVC", "Without ORM" and their pair, stored at once so that every list and
    // lookup sees them.
    void CreateBuiltInFrameworks();
    // The catalogue of the archive's configuration files.
    void LoadGlobalConfiguration(Quenta::CGfsLoader& loader);
    // The catalogue of the "Configurations" folders of the application and of the user.
    void LoadGlobalConfiguration();
};

} // namespace Services
