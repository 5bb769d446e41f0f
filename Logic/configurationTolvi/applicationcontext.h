// The one object through which a run reaches the model database, its entity manager and the
// product's controllers.
#pragma once

#include <qnCore/qnServices/controller/applicationcontextbase.h>

#include <functional>
#include <memory>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
struct stOrmModelBundle;
} // namespace Orm
namespace Services
{
class CControllerCollection;
} // namespace Services
} // namespace Quenta

namespace Configuration
{
class SqliteProductionDatabaseConfiguration;
} // namespace Configuration

namespace Logic
{

enum TenmApplicationContextType {
    // The product's model in the shared in-memory database; the only kind there is.
    ApplicationContextInMemoryModel = 1
};

class CApplicationContext : public Quenta::CApplicationContextBase
{
public:
    // Fills the collection with the product's controllers; the registration lives above this
    // library, so the application hands it in.
    typedef std::function<void(Quenta::Services::CControllerCollection&,
                               Quenta::Orm::IOrmEntityManager&)>
        TControllerRegistration;

    // Builds the database with every table of the model, then registers the controllers
    // (none without a registration). Any type but 1 fails with "Unknown APP context type".
    CApplicationContext(TenmApplicationContextType type,
                        const TControllerRegistration& registration);
    // The entity manager, then the ORM context, then the database configuration (and with its
    // kept connection the in-memory database), then the controllers.
    ~CApplicationContext() override;

    Quenta::Orm::IOrmEntityManager& GetEntityManager();
    Quenta::Orm::stOrmModelBundle& GetOrmContext();
    Configuration::SqliteProductionDatabaseConfiguration& GetDatabaseConfiguration();

private:
    struct stOrmPart;

    std::unique_ptr<stOrmPart> m_pOrm;
};

} // namespace Logic
