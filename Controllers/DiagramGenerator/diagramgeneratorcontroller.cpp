#include <Controllers/DiagramGenerator/diagramgeneratorcontroller.h>

namespace Services
{

CDiagramGeneratorController::CDiagramGeneratorController(
    Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CDiagramGeneratorController::~CDiagramGeneratorController() = default;

} // namespace Services
