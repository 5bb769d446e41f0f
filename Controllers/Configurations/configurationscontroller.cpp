#include <Controllers/Configurations/configurationscontroller.h>

namespace Services
{

CConfigurationsController::CConfigurationsController(Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CConfigurationsController::~CConfigurationsController() = default;

} // namespace Services
