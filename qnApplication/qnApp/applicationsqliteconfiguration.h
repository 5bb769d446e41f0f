// The application database on SQLite: a file, or a shared in-memory database that lives as long
// as this configuration keeps one connection to it.
#pragma once

#include <qnApplication/qnApp/applicationdatabaseconfiguration.h>

#include <qnOrm/dbConnection/connection/sqliteadapter.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

class CApplicationSqliteConfiguration : public CApplicationDatabaseConfiguration
{
public:
    // Persistent connections on an empty path, not in memory.
    CApplicationSqliteConfiguration(Qql::IQqlQueryGeneratorCache* pCache,
                                    boost::shared_ptr<Quenta::CAbstractFile> stylesheet);
    // Closes the keep-alive connection, and with it an in-memory database.
    ~CApplicationSqliteConfiguration() override;

    // In memory, the first call opens one more connection and keeps it, so the shared database
    // survives while the connections handed out come and go.
    Quenta::Database::CConnection* CreateConnection() override;

    void DeleteDatabase(stOrmModelBundle& context) override;
    void CreateDatabase(stOrmModelBundle& context, bool bDeleteFirst) override;
    // No migrations: the version found is the version reached.
    int UpgradeDatabase(stOrmModelBundle& context, int nVersion) override;
    // The database path from the provider's "file".
    void LoadSettings(CSettingsProviderCommon& settings) override;

    Quenta::Database::SqliteConnectionParams& GetSqliteParams() { return m_params; }
    bool HasKeepAliveConnection() const { return m_pKeepAlive != nullptr; }
    const Quenta::Database::CConnection* GetKeepAliveConnection() const
    {
        return m_pKeepAlive.get();
    }

protected:
    // The model's tables on the new database, as the database creator makes them.
    virtual void CreateTables(stOrmModelBundle& context, Quenta::Database::CConnection& connection);

private:
    Quenta::Database::SqliteConnectionParams m_params;
    Quenta::Database::Adapters::SqliteAdapter m_adapter;
    std::unique_ptr<Quenta::Database::CConnection> m_pKeepAlive;
};

} // namespace Orm
} // namespace Quenta
