#include <qnOrm/dbConnection/connection/sqliteadapter.h>

#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>

#include <qnCore/qnCommon/exception.h>

#include <boost/exception/get_error_info.hpp>

#include <cerrno>
#include <climits>
#include <cwchar>
#include <memory>

namespace Quenta {
namespace Database {
namespace Adapters {

namespace {

typedef String::CSmartString<wchar_t> WString;

// The version text as a 32-bit number; anything else is 0.
int ReadVersion(const WString& text)
{
    if (text.IsNull() || text.IsEmpty())
        return 0;
    wchar_t* pEnd = nullptr;
    errno = 0;
    const long value = std::wcstol(text.c_str(), &pEnd, 10);
    if (pEnd == text.c_str() || errno == ERANGE || value > INT_MAX || value < INT_MIN)
        return 0;
    return static_cast<int>(value);
}

} // namespace

WString SqliteAdapter::EscapeString(const WString& value) const
{
    WString text(value);
    text.Replace(L"'", L"''");
    return WString(L"'") + text + L"'";
}

IConnectionParams* SqliteAdapter::CreateConnectionParams() const
{
    return new SqliteConnectionParams;
}

CConnection* SqliteAdapter::CreateConnection() const { return new CSqliteConnection; }

CConnection* SqliteAdapter::OpenConnection(const IConnectionParams& params) const
{
    std::unique_ptr<CConnection> connection(CreateConnection());
    connection->Open(params);
    return connection.release();
}

int SqliteAdapter::GetDatabaseVersion(CConnection& connection) const
{
    try {
        connection.ExecuteQuery(
            L"select value from VersionInfo where name='/system/database-version'");
        return ReadVersion(connection.GetResultValue(L"value"));
    } catch (const Quenta::exception& e) {
        const WString* pHeader = boost::get_error_info<Quenta::errinfo_message_header>(e);
        if (pHeader == nullptr || pHeader->Find(L"no such table") < 0)
            throw;
    }
    connection.ExecuteNonQuery(L"CREATE TABLE [VersionInfo] ([name] VARCHAR(1024)  UNIQUE NOT NULL "
                               L"PRIMARY KEY,[value] text  NULL)",
                               nullptr);
    SetDatabaseVersion(connection, 1);
    return 0;
}

void SqliteAdapter::SetDatabaseVersion(CConnection& connection, int version) const
{
    connection.ExecuteNonQueryFormat(
        L"INSERT OR REPLACE INTO VersionInfo (name,value) VALUES ('/system/database-version', %d);",
        version);
}

WString SqliteAdapter::WrapScriptForeignKeysOff(const WString& script) const
{
    return WString(L"PRAGMA foreign_keys = OFF;\n") + script + L";\nPRAGMA foreign_keys = ON;";
}

} // namespace Adapters
} // namespace Database
} // namespace Quenta
