#pragma once

#include <qnOrm/dbConnection/connection/idatabaseadapter.h>

namespace Quenta {
namespace Database {
namespace Adapters {

// The SQLite dialect: string literals, SQLite connections, the VersionInfo table.
class SqliteAdapter : public IDatabaseAdapter
{
public:
    // Single quotes doubled, the whole in single quotes.
    String::CSmartString<wchar_t>
    EscapeString(const String::CSmartString<wchar_t>& value) const override;
    IConnectionParams* CreateConnectionParams() const override;
    CConnection* CreateConnection() const override;
    CConnection* OpenConnection(const IConnectionParams& params) const override;
    // A database without VersionInfo gets it with version 1 and answers 0.
    int GetDatabaseVersion(CConnection& connection) const override;
    void SetDatabaseVersion(CConnection& connection, int version) const override;
    String::CSmartString<wchar_t>
    WrapScriptForeignKeysOff(const String::CSmartString<wchar_t>& script) const override;
};

} // namespace Adapters
} // namespace Database
} // namespace Quenta
