/*
 * Supplies the SQL Server side of the adapter interface. Text becomes an escaped Unicode literal,
 * and the factory methods hand out parameter structs and connections as raw pointers that the
 * caller must delete. No method here keeps state.
 */
#include <qnOrm/dbConnection/connection/sqlserveradapter.h>

#include <qnOrm/dbConnection/connection/sqlserverconnection.h>
#include <qnOrm/dbConnection/connection/sqlserverconnectionparams.h>

#include <memory>

namespace Quenta
{
namespace Database
{
namespace Adapters
{

typedef String::CSmartString<wchar_t> WString;

// The value O'Neil comes out as N'O''Neil'; an empty value gives N''.
WString SqlServerAdapter::EscapeString(const WString& value) const
{
    WString text(value);
    text.Replace(L"'", L"''");
    return WString(L"N'") + text + L"'";
}

IConnectionParams* SqlServerAdapter::CreateConnectionParams() const
{
    return new SqlServerConnectionParams;
}

CConnection* SqlServerAdapter::CreateConnection() const
{
    return new CSqlServerConnection;
}

CConnection* SqlServerAdapter::OpenConnection(const IConnectionParams& params) const
{
    // Held by a unique_ptr so that a throwing Open does not leak the connection.
    std::unique_ptr<CConnection> connection(CreateConnection());
    connection->Open(params);
    return connection.release();
}

int SqlServerAdapter::GetDatabaseVersion(CConnection&) const
{
    return 0;
}

void SqlServerAdapter::SetDatabaseVersion(CConnection&, int) const {}

WString SqlServerAdapter::WrapScriptForeignKeysOff(const WString& script) const
{
    return script;
}

} // namespace Adapters
} // namespace Database
} // namespace Quenta
