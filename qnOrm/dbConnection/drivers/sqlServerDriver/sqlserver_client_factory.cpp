/*
 * Keeps one process-wide client factory behind a mutex and falls back to the FreeTDS client when
 * none is installed or the installed one returns null.
 */
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserver_client_factory.h>

#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclient.h>
#include <qnOrm/dbConnection/drivers/sqlServerDriver/sqlserverclientfreetds.h>

#include <mutex>

namespace Quenta
{
namespace Database
{
namespace Drivers
{

namespace
{

std::mutex& FactoryLock()
{
    static std::mutex lock;
    return lock;
}

sqlserver_client_factory::TFactory& InstalledFactory()
{
    static sqlserver_client_factory::TFactory factory;
    return factory;
}

} // namespace

sqlserver_client_factory::TFactory sqlserver_client_factory::Install(TFactory factory)
{
    std::lock_guard<std::mutex> guard(FactoryLock());
    TFactory previous = std::move(InstalledFactory());
    InstalledFactory() = std::move(factory);
    return previous;
}

std::unique_ptr<ISqlServerClient> sqlserver_client_factory::CreateClient()
{
    TFactory factory;
    {
        std::lock_guard<std::mutex> guard(FactoryLock());
        // The factory is copied under the lock and called after its release, so a slow factory
        // holds nobody up and one that calls Install does not deadlock.
        factory = InstalledFactory();
    }
    std::unique_ptr<ISqlServerClient> client;
    if (factory)
        client = factory();
    if (!client)
        client = CreateFreeTdsSqlServerClient();
    return client;
}

} // namespace Drivers
} // namespace Database
} // namespace Quenta
