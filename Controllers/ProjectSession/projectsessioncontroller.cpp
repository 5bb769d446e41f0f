/*
 * Passes the entity manager to the ORM controller base and adds no behaviour of its own.
 */
#include <Controllers/ProjectSession/projectsessioncontroller.h>

namespace Services
{

CProjectSessionController::CProjectSessionController(Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CProjectSessionController::~CProjectSessionController() = default;

} // namespace Services
