// A database configuration that owns the dialect's query generator and its stylesheet and knows
// how to bring the database of an ORM context to its current version.
#pragma once

#include <qnApplication/qnApp/iapplicationdatabaseconfiguration.h>

#include <qnOrm/dbConnection/connection/databaseconfiguration.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygenerator.h>

#include <boost/shared_ptr.hpp>

namespace Quenta
{

class CAbstractFile;

namespace Orm
{

namespace Qql
{
class IQqlQueryGeneratorCache;
} // namespace Qql

class CApplicationDatabaseConfiguration : public DatabaseConfiguration,
                                          public IApplicationDatabaseConfiguration
{
public:
    // The adapter, the parameters and the cache are only remembered here, so a deriving class
    // may pass members it constructs after this base. A stylesheet that does not load fails.
    CApplicationDatabaseConfiguration(Qql::IQqlQueryGeneratorCache* pCache,
                                      boost::shared_ptr<Quenta::CAbstractFile> stylesheet,
                                      Quenta::Database::Adapters::IDatabaseAdapter* pAdapter,
                                      Quenta::Database::IConnectionParams* pParams);
    ~CApplicationDatabaseConfiguration() override;

    void InitializeDatabase(stOrmModelBundle& context) override;

    Qql::CQqlQueryGenerator& GetGenerator() { return m_generator; }

private:
    Qql::CQqlQueryGenerator m_generator;
    boost::shared_ptr<Quenta::CAbstractFile> m_pStylesheet;
};

} // namespace Orm
} // namespace Quenta
