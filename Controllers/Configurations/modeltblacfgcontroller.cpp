#include <Controllers/Configurations/modeltblacfgcontroller.h>

namespace Services
{

CModelTblaCfgController::CModelTblaCfgController(Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CModelTblaCfgController::~CModelTblaCfgController() = default;

} // namespace Services
