// The model database: one shared in-memory SQLite database, its SQL made by the SQLite stylesheet
// and cached for the configuration's whole life.
#pragma once

#include <qnApplication/qnApp/applicationsqliteconfiguration.h>

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>

namespace Configuration
{

class SqliteProductionDatabaseConfiguration : public Quenta::Orm::CApplicationSqliteConfiguration
{
public:
    static constexpr const wchar_t* kStylesheet = L":/Quenta/Orm/qql2Sqlite.xslt";
    static constexpr const wchar_t* kDatabasePath = L"file::memory:?cache=shared";

    // Fails when the stylesheet resource cannot be opened or loaded.
    SqliteProductionDatabaseConfiguration();
    ~SqliteProductionDatabaseConfiguration() override;

    int UpgradeDatabase(Quenta::Orm::stOrmModelBundle& context, int nVersion) override;

    const Quenta::Orm::Qql::CQqlQueryGeneratorCacheSimple& GetQueryCache() const { return m_cache; }

protected:
    // The project model's tables come from the script made at build time by this configuration's
    // generator and stylesheet; any other model's are generated.
    void CreateTables(Quenta::Orm::stOrmModelBundle& context,
                      Quenta::Database::CConnection& connection) override;

private:
    // The generator keeps only its address, so it may be made after the base.
    Quenta::Orm::Qql::CQqlQueryGeneratorCacheSimple m_cache;
};

} // namespace Configuration
