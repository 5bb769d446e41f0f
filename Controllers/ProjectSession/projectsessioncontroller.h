// Opens and saves the sessions of existing projects.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

namespace Services
{

class CProjectSessionController : public CQnOrmControllerBase
{
public:
    explicit CProjectSessionController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CProjectSessionController() override;
};

} // namespace Services
