#include <Logic/configurationTolvi/sqliteproductiondatabaseconfiguration.h>

#include <Logic/configurationTolvi/projectschemascript.h>

#include <OrmModel/schema/projectmodelmap.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>

#include <qnQt/qnQtCommon/qtresourcefile.h>

#include <qnCore/qnFileSystem/file/abstractfile.h>

namespace Configuration
{

namespace
{

boost::shared_ptr<Quenta::CAbstractFile> OpenStylesheet()
{
    // The stylesheets live in the ORM library's resources, which a static link may drop.
    Quenta::Orm::Qql::QqlStylesheets::Register();
    return Quenta::QtExt::OpenQtResourceFile(SqliteProductionDatabaseConfiguration::kStylesheet);
}

} // namespace

SqliteProductionDatabaseConfiguration::SqliteProductionDatabaseConfiguration()
    : Quenta::Orm::CApplicationSqliteConfiguration(&m_cache, OpenStylesheet())
{
    Quenta::Database::SqliteConnectionParams& params = GetSqliteParams();
    params.bPersistent = true;
    params.bInMemory = true;
    params.path = Quenta::CFilePath(kDatabasePath);
}

SqliteProductionDatabaseConfiguration::~SqliteProductionDatabaseConfiguration() = default;

int SqliteProductionDatabaseConfiguration::UpgradeDatabase(Quenta::Orm::stOrmModelBundle& context,
                                                           int nVersion)
{
    return nVersion;
}

void SqliteProductionDatabaseConfiguration::CreateTables(Quenta::Orm::stOrmModelBundle& context,
                                                         Quenta::Database::CConnection& connection)
{
    if (context.pModelMap != &OrmModel::BuildProjectModelMap()) {
        CApplicationSqliteConfiguration::CreateTables(context, connection);
        return;
    }
    // One statement a call, as the creator sends them: the model database's trace stays the same.
    for (const wchar_t* const* pStatement = ProjectSchemaStatements(); *pStatement != nullptr;
         ++pStatement)
        connection.ExecuteNonQuery(*pStatement, nullptr);
}

} // namespace Configuration
