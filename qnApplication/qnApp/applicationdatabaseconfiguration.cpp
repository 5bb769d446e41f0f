#include <qnApplication/qnApp/applicationdatabaseconfiguration.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/connection/idatabaseadapter.h>

#include <qnCore/qnFileSystem/file/abstractfile.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

namespace
{

// The adapters' answer for a value that was never stored.
const int kNoVersion = 2147483646;
// What a freshly created database is stamped with, so a file database is created only once.
const int kFirstVersion = 1;

} // namespace

CApplicationDatabaseConfiguration::CApplicationDatabaseConfiguration(
    Qql::IQqlQueryGeneratorCache* pCache, boost::shared_ptr<Quenta::CAbstractFile> stylesheet,
    Quenta::Database::Adapters::IDatabaseAdapter* pAdapter,
    Quenta::Database::IConnectionParams* pParams)
    : DatabaseConfiguration(pAdapter, pParams, &m_generator),
      m_generator(*pAdapter, stylesheet, *pCache), m_pStylesheet(stylesheet)
{
}

CApplicationDatabaseConfiguration::~CApplicationDatabaseConfiguration() = default;

void CApplicationDatabaseConfiguration::InitializeDatabase(stOrmModelBundle& context)
{
    std::unique_ptr<Quenta::Database::CConnection> connection(CreateConnection());
    const int version = GetAdapter()->GetDatabaseVersion(*connection);
    if (version == 0 || version == kNoVersion) {
        CreateDatabase(context, false);
        GetAdapter()->SetDatabaseVersion(*connection, kFirstVersion);
        return;
    }
    const int reached = UpgradeDatabase(context, version);
    if (reached > version)
        GetAdapter()->SetDatabaseVersion(*connection, reached);
}

} // namespace Orm
} // namespace Quenta
