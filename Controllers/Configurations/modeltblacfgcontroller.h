// Answers the data commands over the ORM and MVC framework catalogue.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

namespace Services
{

class CModelTblaCfgController : public CQnOrmControllerBase
{
public:
    explicit CModelTblaCfgController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CModelTblaCfgController() override;
};

} // namespace Services
