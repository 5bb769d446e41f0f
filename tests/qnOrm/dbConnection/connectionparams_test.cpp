/*
 * Checks what freshly made connection records hold, and that GetAs hands a record back as its real
 * type but raises for another one. No database is opened.
 */
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/dbConnection/connection/sqlserverconnectionparams.h>

#include "dbtestsupport.h"

#include <gtest/gtest.h>

using namespace DbTest;
using namespace Quenta::Database;

TEST(ConnectionParams, NewRecordsHaveTheirDefaults)
{
    const SqliteConnectionParams sqlite;
    EXPECT_TRUE(sqlite.bPersistent);
    EXPECT_FALSE(sqlite.bInMemory);
    EXPECT_TRUE(sqlite.path.IsEmpty());
    const SqlServerConnectionParams server;
    EXPECT_TRUE(server.bPersistent);
    EXPECT_EQ("", N(server.server));
    EXPECT_TRUE(server.password.IsEmpty());
}

TEST(ConnectionParams, GetAsViewsARecordAsItsOwnTypeOnly)
{
    SqliteConnectionParams sqlite;
    IConnectionParams& params = sqlite;
    EXPECT_EQ(&sqlite, &params.GetAs<SqliteConnectionParams>());
    // The object behind the reference is a SqliteConnectionParams, so asking for the SQL Server
    // type raises. The expected text names the interface and the requested type, not the type the
    // object really has.
    EXPECT_EQ("Convert from IConnectionParams failed|Can't reinterpret cast object of type "
              "[Quenta::Database::IConnectionParams const*] to type "
              "[Quenta::Database::SqlServerConnectionParams].",
              Failure([&] { params.GetAs<SqlServerConnectionParams>(); }));
}
