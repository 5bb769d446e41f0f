#pragma once

#include <qnOrm/dbConnection/connection/idatabaseadapter.h>

namespace Quenta
{
namespace Database
{
namespace Adapters
{

// The SQL Server dialect: Unicode string literals and SQL Server connections; a SQL Server
// database keeps no schema version of its own.
class SqlServerAdapter : public IDatabaseAdapter
{
public:
    // N'...' with single quotes doubled, so that text outside the server's code page survives.
    String::CSmartString<wchar_t>
    EscapeString(const String::CSmartString<wchar_t>& value) const override;
    IConnectionParams* CreateConnectionParams() const override;
    CConnection* CreateConnection() const override;
    CConnection* OpenConnection(const IConnectionParams& params) const override;
    // 0, without touching the database.
    int GetDatabaseVersion(CConnection& connection) const override;
    void SetDatabaseVersion(CConnection& connection, int version) const override;
    String::CSmartString<wchar_t>
    WrapScriptForeignKeysOff(const String::CSmartString<wchar_t>& script) const override;
};

} // namespace Adapters
} // namespace Database
} // namespace Quenta
