#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

namespace Services
{

CNewProjectSessionController::CNewProjectSessionController(
    Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CNewProjectSessionController::~CNewProjectSessionController() = default;

} // namespace Services
