// Turns the model of a project session into an ER diagram image.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

namespace Services
{

class CDiagramGeneratorController : public CQnOrmControllerBase
{
public:
    explicit CDiagramGeneratorController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CDiagramGeneratorController() override;
};

} // namespace Services
