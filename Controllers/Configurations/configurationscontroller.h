// Loads the framework catalogue and creates its built-in entries.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

namespace Services
{

class CConfigurationsController : public CQnOrmControllerBase
{
public:
    explicit CConfigurationsController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CConfigurationsController() override;
};

} // namespace Services
