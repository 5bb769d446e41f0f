#include <qnOrm/dbConnection/connection/databaseconfiguration.h>

#include <qnOrm/dbConnection/connection/idatabaseadapter.h>
#include <qnOrm/dbConnection/connection/iconnectionparams.h>

namespace Quenta {
namespace Orm {

Quenta::Database::CConnection* DatabaseConfiguration::CreateConnection()
{
    return m_pAdapter->OpenConnection(*m_pParams);
}

} // namespace Orm
} // namespace Quenta
