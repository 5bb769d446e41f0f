// Base of the controllers that work through the model's entity manager.
#pragma once

#include <qnApplication/qnControllers/qncontrollerbase.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Services
{

class CQnOrmControllerBase : public CQnControllerBase
{
public:
    // The entity manager is not owned and must outlive the controller.
    explicit CQnOrmControllerBase(Quenta::Orm::IOrmEntityManager& entityManager)
        : m_pEntityManager(&entityManager)
    {
    }
    ~CQnOrmControllerBase() override = default;

    Quenta::Orm::IOrmEntityManager& GetEntityManager() const { return *m_pEntityManager; }

private:
    Quenta::Orm::IOrmEntityManager* m_pEntityManager;
};

} // namespace Services
