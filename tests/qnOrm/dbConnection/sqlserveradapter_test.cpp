/*
 * Checks what the SQL Server adapter produces without a server: escaped string literals, empty
 * parameter records, and connections that are idle or already open. CScriptedClients stands in for
 * the database client, and its script logs each call, so the tests can tell which adapter calls
 * reach a client. It has to exist before a connection is opened.
 */
#include "dbtestsupport.h"
#include "scriptedsqlserverclient.h"

#include <qnOrm/dbConnection/connection/sqlserveradapter.h>
#include <qnOrm/dbConnection/connection/sqlserverconnection.h>
#include <qnOrm/dbConnection/connection/sqlserverconnectionparams.h>

#include <gtest/gtest.h>

#include <memory>

using namespace DbTest;
using namespace SqlServerTest;
using namespace Quenta::Database;

TEST(SqlServerAdapter, EscapesAsUnicodeLiterals)
{
    const Adapters::SqlServerAdapter adapter;
    EXPECT_EQ("N'O''Brien'", N(adapter.EscapeString(WString(L"O'Brien"))));
    // Each quote is doubled inside the N'...' wrapper: two quotes become four, plus the opening
    // and closing one, so six follow the N.
    EXPECT_EQ("N''''''", N(adapter.EscapeString(WString(L"''"))));
    EXPECT_EQ("N''", N(adapter.EscapeString(WString(L""))));
    EXPECT_EQ("N'Zürich 東京 😀'", N(adapter.EscapeString(WString(L"Zürich 東京 😀"))));
}

TEST(SqlServerAdapter, MakesSqlServerRecordsAndConnections)
{
    CScriptedClients clients;
    const Adapters::SqlServerAdapter adapter;
    std::unique_ptr<IConnectionParams> params(adapter.CreateConnectionParams());
    SqlServerConnectionParams& server = params->GetAs<SqlServerConnectionParams>();
    EXPECT_TRUE(server.bPersistent);
    EXPECT_EQ("", N(server.server));
    EXPECT_EQ("", N(server.database));
    EXPECT_EQ("", N(server.user));
    EXPECT_TRUE(server.password.IsEmpty());

    std::unique_ptr<CConnection> idle(adapter.CreateConnection());
    ASSERT_NE(nullptr, dynamic_cast<CSqlServerConnection*>(idle.get()));
    EXPECT_FALSE(idle->IsConnected());
    EXPECT_NE(nullptr, dynamic_cast<const Adapters::SqlServerAdapter*>(&idle->GetAdapter()));

    server.server = WString(L"db.example");
    // The record still has its empty user and password, so the login falls back to integrated
    // security, which the SSPI check below confirms.
    std::unique_ptr<CConnection> opened(adapter.OpenConnection(server));
    EXPECT_TRUE(opened->IsConnected());
    EXPECT_EQ((std::vector<std::string>{"open", "session"}), clients.script->calls);
    EXPECT_EQ("SSPI", N(*clients.script->logins[0].integrated_security));
}

TEST(SqlServerAdapter, HasNoSchemaVersionAndNoForeignKeySwitch)
{
    CScriptedClients clients;
    const Adapters::SqlServerAdapter adapter;
    CSqlServerConnection connection;
    connection.Open(L"db.example", L"Shop", L"", L"", true);
    // Drops the entries logged by Open, so the emptiness check below covers just the two version
    // calls.
    clients.script->calls.clear();
    EXPECT_EQ(0, adapter.GetDatabaseVersion(connection));
    adapter.SetDatabaseVersion(connection, 5);
    EXPECT_TRUE(clients.script->calls.empty());
    const WString script(L"DROP TABLE a;\nDROP TABLE b");
    EXPECT_EQ(N(script), N(adapter.WrapScriptForeignKeysOff(script)));
    EXPECT_FALSE(adapter.CanDescribeSchema(connection));
    EXPECT_FALSE(adapter.CanAlterColumns(connection));
    EXPECT_EQ(nullptr, adapter.DescribeSchema(connection).get());
}
