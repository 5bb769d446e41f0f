// Creates a new project session and imports a project into it.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

namespace Services
{

class CNewProjectSessionController : public CQnOrmControllerBase
{
public:
    explicit CNewProjectSessionController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CNewProjectSessionController() override;
};

} // namespace Services
