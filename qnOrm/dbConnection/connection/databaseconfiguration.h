#pragma once

namespace Quenta {
namespace Database {
class CConnection;
class IConnectionParams;
namespace Adapters {
class IDatabaseAdapter;
} // namespace Adapters
} // namespace Database

namespace Orm {
namespace Qql {
class IQqlQueryGenerator;
} // namespace Qql

// Which database the application works on: its dialect adapter, the parameters connections are
// opened with and the query generator of the dialect. The deriving configuration owns all three.
class DatabaseConfiguration
{
public:
    DatabaseConfiguration(Quenta::Database::Adapters::IDatabaseAdapter* pAdapter,
                          Quenta::Database::IConnectionParams* pParams,
                          Qql::IQqlQueryGenerator* pGenerator)
        : m_pAdapter(pAdapter), m_pParams(pParams), m_pGenerator(pGenerator)
    {
    }
    virtual ~DatabaseConfiguration() = default;
    DatabaseConfiguration(const DatabaseConfiguration&) = delete;
    DatabaseConfiguration& operator=(const DatabaseConfiguration&) = delete;

    // A new connection, opened with the parameters, that the caller owns.
    virtual Quenta::Database::CConnection* CreateConnection();

    Quenta::Database::Adapters::IDatabaseAdapter* GetAdapter() const { return m_pAdapter; }
    Quenta::Database::IConnectionParams* GetConnectionParams() const { return m_pParams; }
    Qql::IQqlQueryGenerator* GetQueryGenerator() const { return m_pGenerator; }

private:
    Quenta::Database::Adapters::IDatabaseAdapter* m_pAdapter;
    Quenta::Database::IConnectionParams* m_pParams;
    Qql::IQqlQueryGenerator* m_pGenerator;
};

} // namespace Orm
} // namespace Quenta
