/*
 * Runs CSqliteConnection and its adapter against real SQLite databases, which are private
 * in-memory ones, shared in-memory ones or files in the test folder. Tests write through statement
 * texts whose [[?]] marks take values in order, then read the tables back with a query, whose
 * result the connection holds until the next one. Several tests compare two ways to the same end,
 * above all a batch of bound statements against its texts joined into one. Others check what the
 * connection remembers between calls, such as compiled statements and empty tables, and when it
 * must forget it.
 */
#include "dbtestsupport.h"

#include <qnOrm/dbConnection/connection/databaseconfiguration.h>
#include <qnOrm/dbConnection/connection/sqliteadapter.h>
#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/dbConnection/connection/sqlserverconnectionparams.h>
#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/dbConnection/drivers/dataheader.h>
#include <qnOrm/dbConnection/drivers/datarows.h>

#include "testsupport.h"

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>
#include <qnCore/qnFileSystem/filePath/pathencoding.h>

#include <gtest/gtest.h>

#include <cfloat>
#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>

using namespace DbTest;
using namespace Quenta::Database;
using Quenta::Orm::stVariable;
using Quenta::Orm::TVariableList;

namespace {

// With bPersistent false the connection opens the database for each use and does not hold it in
// between.
SqliteConnectionParams Params(const wchar_t* path, bool bPersistent = true)
{
    SqliteConnectionParams params;
    params.path = Quenta::CFilePath(path);
    params.bPersistent = bPersistent;
    return params;
}

// A private in-memory database: a connection of its own.
std::unique_ptr<CSqliteConnection> Memory()
{
    auto connection = std::make_unique<CSqliteConnection>();
    connection->Open(Params(L":memory:"));
    return connection;
}

// Wraps plain values for binding with no flags set; the order of the list is the order of the
// marks.
TVariableList Values(std::initializer_list<Quenta::CVariantValue> values)
{
    TVariableList list;
    for (const Quenta::CVariantValue& value : values)
        list.Insert(stVariable(value));
    return list;
}

std::string TempPath(const char* name)
{
    return (std::filesystem::path(TolviTest::TempHome()) / name).string();
}

} // namespace

TEST(CSqliteConnection, SharedInMemoryDatabaseIsOneDatabase)
{
    CSqliteConnection first;
    // In SQLite this URI names one in-memory database shared by the connections of the process. It
    // lives only while a connection to it is open, so first has to stay open until the end of the
    // test.
    ASSERT_TRUE(first.Open(Params(L"file::memory:?cache=shared")));
    first.ExecuteNonQuery(L"CREATE TABLE shared_t (a); INSERT INTO shared_t VALUES (7);");
    std::unique_ptr<CConnection> second(
        first.GetAdapter().OpenConnection(Params(L"file::memory:?cache=shared")));
    ASSERT_TRUE(second->ExecuteQuery(L"SELECT a FROM shared_t"));
    EXPECT_EQ("7", N(second->GetResultValue(L"a")));
    boost::shared_ptr<CConnection> clone = first.CloneConnection(false);
    ASSERT_TRUE(clone->ExecuteQuery(L"SELECT count(*) AS n FROM shared_t"));
    EXPECT_EQ("1", N(clone->GetResultValue(L"n")));
}

TEST(CSqliteConnection, StatementsOfOneTextRunInOrder)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (id INTEGER PRIMARY KEY, a)");
    Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> ids;
    EXPECT_TRUE(connection->ExecuteNonQuery(
        L"INSERT INTO t (a) VALUES ('x'); SELECT a FROM t; INSERT INTO t (a) VALUES ('y');", &ids));
    // Each statement adds one entry, the SELECT included, so the second insert's id is at position
    // 2 and not at position 1.
    ASSERT_EQ(3u, ids.GetCount());
    EXPECT_EQ(1, ids.GetByPosition(0));
    EXPECT_EQ(2, ids.GetByPosition(2));
    EXPECT_EQ(2, connection->GetLastInsertId());
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT a FROM t ORDER BY id"));
    EXPECT_EQ(2u, connection->GetRowCount());
    EXPECT_EQ("y", N(connection->GetValue(1, L"a")));
    EXPECT_TRUE(connection->IsAllRowsFetched());
}

// A batch repeats one statement text row after row; each run keeps its own values and id, in a
// batch and across batches, and a text that merely starts like the last statement is its own.
TEST(CSqliteConnection, RepeatedStatementsKeepTheirOwnValuesAndIds)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (id INTEGER PRIMARY KEY, a, b)");
    Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> ids;
    // Three equal texts are followed by one that fits fewer values: 2 + 2 + 2 + 1 marks take the
    // seven values of each call below.
    const wchar_t* batch = L"INSERT INTO t (a, b) VALUES ([[?]], [[?]]);\n"
                           L"INSERT INTO t (a, b) VALUES ([[?]], [[?]]);\n"
                           L"INSERT INTO t (a, b) VALUES ([[?]], [[?]]);\n"
                           L"INSERT INTO t (a) VALUES ([[?]]);";
    ASSERT_TRUE(connection->ExecuteNonQuery(
        batch,
        Values({WString(L"x"), 1, WString(L"y"), Quenta::CVariantValue(), WString(L"z"), 3,
                WString(L"w")}),
        &ids));
    ASSERT_TRUE(connection->ExecuteNonQuery(
        batch, Values({WString(L"p"), 5, WString(L"q"), 6, WString(L"r"), 7, WString(L"s")}),
        &ids));
    // The list is not cleared between calls: four statements per batch and two batches give eight
    // ids, counting on from 1 to 8.
    ASSERT_EQ(8u, ids.GetCount());
    for (unsigned int position = 0; position < 8; ++position)
        EXPECT_EQ(static_cast<int>(position) + 1, ids.GetByPosition(position));
    // Rows are joined in id order with '-' for NULL. A value left bound from an earlier run would
    // show here, for instance as "w:3" in place of "w:-".
    ASSERT_TRUE(connection->ExecuteQuery(
        L"SELECT group_concat(a || ':' || IFNULL(b, '-'), ',') AS v FROM (SELECT a, b FROM t "
        L"ORDER BY id)"));
    EXPECT_EQ("x:1,y:-,z:3,w:-,p:5,q:6,r:7,s:-", N(connection->GetResultValue(L"v")));

    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT 1 AS n"));
    EXPECT_EQ("1", N(connection->GetResultValue(L"n")));
    // The text begins with the whole "SELECT 1" of the statement before it. Reusing that statement
    // because of the common start would answer 1 and not 3.
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT 1 + 2 AS n"));
    EXPECT_EQ("3", N(connection->GetResultValue(L"n")));
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT count(*) AS n FROM t;"));
    // The same text at once again: a reused statement has to start over and deliver its row a
    // second time.
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT count(*) AS n FROM t;"));
    EXPECT_EQ("8", N(connection->GetResultValue(L"n")));
}

TEST(CSqliteConnection, SavepointsKeepTheOuterChangeAndDropTheInnerOne)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (a)");
    connection->BeginTransaction();
    connection->ExecuteNonQuery(L"INSERT INTO t VALUES ('outer')");
    // The second begin nests inside the first. The rollback undoes only what came after it, and
    // the commit then keeps 'outer'.
    connection->BeginTransaction();
    connection->ExecuteNonQuery(L"INSERT INTO t VALUES ('inner')");
    connection->RollbackTransaction();
    connection->CommitTransaction();
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT a FROM t"));
    EXPECT_EQ(1u, connection->GetRowCount());
    EXPECT_EQ("outer", N(connection->GetResultValue(L"a")));
    // No transaction is open any more, so another commit would take the level from 0 to -1 and is
    // refused.
    EXPECT_EQ("|Transaction integrity error. Transaction level is [-1]",
              Failure([&] { connection->CommitTransaction(); }));
}

TEST(CSqliteConnection, HeadersRowsAndNullCells)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (i INTEGER, r REAL, s TEXT, n)");
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT i, r, s, n FROM t"));
    const Drivers::data_header& empty = *connection->GetDataResult().GetDataHeader();
    // Without a row there are no values to take types from, so the columns report type 0 even
    // where the table declares a type.
    for (unsigned int column = 0; column < 4; ++column)
        EXPECT_EQ(0u, empty.GetColumn(column).type);
    EXPECT_EQ(0u, connection->GetRowCount());
    EXPECT_TRUE(connection->IsAllRowsFetched());

    connection->ExecuteNonQuery(L"INSERT INTO t VALUES (3, 1.5, 'x', NULL)");
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT i, r, s, n FROM t"));
    // The header is fetched anew because the query above replaced the held result, and the earlier
    // reference belonged to the old one.
    const Drivers::data_header& header = *connection->GetDataResult().GetDataHeader();
    // The types follow the values of the row: 3, 1.5, 'x' and NULL give 10, 5, 254 and 0. The last
    // column has no declared type at all.
    EXPECT_EQ(10u, header.GetColumn(0).type);
    EXPECT_EQ(5u, header.GetColumn(1).type);
    EXPECT_EQ(254u, header.GetColumn(2).type);
    EXPECT_EQ(0u, header.GetColumn(3).type);
    EXPECT_EQ("3", N(connection->GetValue(0, 0u)));
    EXPECT_EQ("1.5", N(connection->GetValue(0, 1u)));
    // A NULL cell is a null pointer in the row store and a null text through GetValue, not an
    // empty text.
    EXPECT_EQ(nullptr, connection->GetDataResult().GetDataRows()->GetCellAt(0, 3));
    EXPECT_TRUE(connection->GetValue(0, L"n").IsNull());
    // A trailing ";" and blanks leave no statement to read rows from.
    EXPECT_EQ("Missing data header|Can't create data result without data header",
              Failure([&] { connection->ExecuteQuery(L"SELECT i FROM t;  "); }));
}

TEST(CSqliteConnection, BoundValuesAreStoredAsTheyAre)
{
    auto connection = Memory();
    // Table x is there only to be looked for later: if a bound value were run as SQL, its DROP
    // TABLE would take x away.
    connection->ExecuteNonQuery(L"CREATE TABLE t (a, b, c); CREATE TABLE x (keep)");
    const std::string emoji = "\xF0\x9F\x98\x80";
    const WString wideEmoji = String::ConvertToWide(emoji.c_str(), 4, "UTF-8");
    ASSERT_TRUE(connection->ExecuteNonQuery(
        L"INSERT INTO [t]([a],[b],[c]) VALUES ([[?]],[[?]],[[?]]);",
        Values({WString(L"O'Brien"), WString(L"'); DROP TABLE x; --"), wideEmoji})));
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT a, b, c FROM t"));
    EXPECT_EQ("O'Brien", N(connection->GetResultValue(L"a")));
    EXPECT_EQ("'); DROP TABLE x; --", N(connection->GetResultValue(L"b")));
    EXPECT_EQ(emoji, String::ConvertToNarrow(connection->GetResultValue(L"c"), "UTF-8").c_str());
    EXPECT_TRUE(connection->ExecuteQuery(L"SELECT count(*) AS n FROM x"));

    // The second condition holds only if the empty variant is bound as SQL NULL; with any other
    // value no row would come back.
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT a FROM t WHERE a = [[?]] AND [[?]] IS NULL",
                                         Values({WString(L"O'Brien"), Quenta::CVariantValue()})));
    EXPECT_EQ(1u, connection->GetRowCount());
    connection->ExecuteNonQuery(L"DELETE FROM t");
    // Two of these values are stored as NULL: the int 2147483646 and the text "(NULL)". That is
    // why an and bn both read 1. The third, true, is stored as 1.
    ASSERT_TRUE(connection->ExecuteNonQuery(L"INSERT INTO t VALUES ([[?]],[[?]],[[?]])",
                                            Values({2147483646, WString(L"(NULL)"), true})));
    connection->ExecuteQuery(L"SELECT a IS NULL AS an, b IS NULL AS bn, c FROM t");
    EXPECT_EQ("1", N(connection->GetResultValue(L"an")));
    EXPECT_EQ("1", N(connection->GetResultValue(L"bn")));
    EXPECT_EQ("1", N(connection->GetResultValue(L"c")));
}

TEST(CSqliteConnection, AMarkValueMismatchSendsNothing)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (a)");
    // Two marks for one value. The first statement would have its value, yet it must not run
    // either, so marks and values are matched over the whole text before anything is sent.
    EXPECT_EQ("ReplaceVariableMarksByValues failed|Incorrect number of ? marks and list of "
              "variables (too many ? "
              "marks)!",
              Failure([&] {
                  connection->ExecuteNonQuery(
                      L"INSERT INTO t VALUES ([[?]]); INSERT INTO t VALUES ([[?]])", Values({1}));
              }));
    EXPECT_EQ("CQueryGeneratorInternal failed|Incorrect number of ? marks and list of variables "
              "(too many "
              "variables)!",
              Failure([&] {
                  connection->ExecuteNonQuery(L"INSERT INTO t VALUES ([[?]])", Values({1, 2}));
              }));
    // Zero rows show that neither failing call sent a part of its text.
    connection->ExecuteQuery(L"SELECT count(*) AS n FROM t");
    EXPECT_EQ("0", N(connection->GetResultValue(L"n")));
}

TEST(CSqliteConnection, FailuresCarrySqlitesText)
{
    auto connection = Memory();
    const std::string failure =
        Failure([&] { connection->ExecuteQuery(L"SELECT * FROM missing"); });
    // The title is SQLite's own message, and the text carries the result code and the query. Only
    // the start is compared, so more may follow the query.
    EXPECT_EQ(0u, failure.find("no such table: missing|Sqlite prepare query failed "
                               "(1)\nQuery:\nSELECT * FROM missing"))
        << failure;
    // Asking for the parameters needs a record of the connection's own kind; a record for another
    // database raises instead of being left unfilled.
    SqlServerConnectionParams other;
    EXPECT_EQ("|Invalid connection param struct. Can't cast to SqliteConnectionParams",
              Failure([&] { connection->GetConnectionParams(other); }));
    SqliteConnectionParams copy;
    EXPECT_TRUE(connection->GetConnectionParams(copy));
    EXPECT_EQ(":memory:", N(copy.path.GetPath()));
}

TEST(SqliteAdapter, VersionInfo)
{
    auto connection = Memory();
    const Adapters::IDatabaseAdapter& adapter = connection->GetAdapter();
    // The first read on a new database answers 0 but leaves version 1 behind, which the second
    // read finds. Reading the version can therefore change the database.
    EXPECT_EQ(0, adapter.GetDatabaseVersion(*connection));
    EXPECT_EQ(1, adapter.GetDatabaseVersion(*connection));
    adapter.SetDatabaseVersion(*connection, 5);
    // Setting the version again must replace the row: the count below stays 1 and the version
    // reads 6.
    adapter.SetDatabaseVersion(*connection, 6);
    connection->ExecuteQuery(L"SELECT count(*) AS n FROM VersionInfo");
    EXPECT_EQ("1", N(connection->GetResultValue(L"n")));
    EXPECT_EQ(6, adapter.GetDatabaseVersion(*connection));

    // Neither a NULL nor a text that is no number raises; both read as version 0.
    for (const wchar_t* value : {L"NULL", L"'abc'"}) {
        connection->ExecuteNonQueryFormat(
            L"UPDATE VersionInfo SET value = %ts WHERE name = '/system/database-version'", value);
        EXPECT_EQ(0, adapter.GetDatabaseVersion(*connection)) << N(WString(value));
    }
    // With the table there but its row missing, the read answers 0 and, unlike the very first
    // read, adds nothing: the count stays 0.
    connection->ExecuteNonQuery(L"DELETE FROM VersionInfo");
    EXPECT_EQ(0, adapter.GetDatabaseVersion(*connection));
    connection->ExecuteQuery(L"SELECT count(*) AS n FROM VersionInfo");
    EXPECT_EQ("0", N(connection->GetResultValue(L"n")));
}

TEST(SqliteAdapter, QuotingAndScripts)
{
    const Adapters::SqliteAdapter adapter;
    // The result includes the surrounding quotes, and a quote inside is doubled, so a single '
    // becomes four quote characters.
    EXPECT_EQ("''", N(adapter.EscapeString(WString(L""))));
    EXPECT_EQ("''''", N(adapter.EscapeString(WString(L"'"))));
    EXPECT_EQ("'O''Neil'", N(adapter.EscapeString(WString(L"O'Neil"))));
    EXPECT_EQ("PRAGMA foreign_keys = OFF;\nDELETE FROM [a];\nPRAGMA foreign_keys = ON;",
              N(adapter.WrapScriptForeignKeysOff(WString(L"DELETE FROM [a]"))));
    // The adapter returns a raw pointer that the caller owns. The GetAs below succeeds only for a
    // record of the SQLite kind.
    std::unique_ptr<IConnectionParams> params(adapter.CreateConnectionParams());
    EXPECT_NO_THROW(params->GetAs<SqliteConnectionParams>());
    EXPECT_FALSE(adapter.CanDescribeSchema(*Memory()));
    EXPECT_FALSE(GetSqliteVersionText().IsEmpty());
}

TEST(DatabaseConfiguration, CreatesConnectionsWithItsParameters)
{
    Adapters::SqliteAdapter adapter;
    SqliteConnectionParams params = Params(L":memory:");
    // The configuration is given the addresses of the adapter and the parameters, so both are
    // declared before it and live longer.
    Quenta::Orm::DatabaseConfiguration configuration(&adapter, &params, nullptr);
    std::unique_ptr<CConnection> connection(configuration.CreateConnection());
    EXPECT_TRUE(connection->IsConnected());
    EXPECT_TRUE(connection->ExecuteQuery(L"SELECT 1 AS one"));
}

TEST(CSqliteConnection, BackupToFileWritesACompleteCopy)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (a); INSERT INTO t VALUES ('copied');");
    const std::string target = TempPath("backup.db");
    {
        // Puts a file that is no database at the target, so the backup has to replace it. The
        // block closes the stream before the backup starts.
        std::ofstream old(target);
        old << "old";
    }
    ASSERT_TRUE(connection->BackupToFile(Quenta::CFilePath(String::ConvertToWide(target))));
    CSqliteConnection reader;
    reader.Open(Params(String::ConvertToWide(target).c_str()));
    ASSERT_TRUE(reader.ExecuteQuery(L"SELECT a FROM t"));
    EXPECT_EQ("copied", N(reader.GetResultValue(L"a")));
    // After a finished backup no name with ".part" may be left in the folder, so nothing half
    // written stays beside the copy.
    for (const auto& entry : std::filesystem::directory_iterator(TolviTest::TempHome()))
        EXPECT_EQ(std::string::npos, entry.path().string().find(".part")) << entry.path();
}

// The file is named by its bytes on disk: a folder whose name is no UTF-8 takes the copy.
TEST(CSqliteConnection, BackupToFileWritesIntoAFolderWhoseNameIsNoUtf8)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (a); INSERT INTO t VALUES ('copied');");
    // The byte E9 at the end of the name starts a sequence that never follows, so the name is not
    // valid UTF-8. Folder and file are checked through these raw bytes, which a lossy conversion
    // would change.
    const std::string folder = TempPath("backup\xE9");
    std::filesystem::create_directories(folder);
    const Quenta::CFilePath target(Quenta::PathEncoding::FromUtf8(folder + "/backup.db").c_str());
    ASSERT_TRUE(connection->BackupToFile(target));
    EXPECT_TRUE(std::filesystem::is_regular_file(folder + "/backup.db"));
    // Exactly one entry means the copy alone is in the folder, with no temporary file next to it.
    EXPECT_EQ(1, std::distance(std::filesystem::directory_iterator(folder),
                               std::filesystem::directory_iterator()));
    CSqliteConnection reader;
    reader.Open(Params(target.c_str()));
    ASSERT_TRUE(reader.ExecuteQuery(L"SELECT a FROM t"));
    EXPECT_EQ("copied", N(reader.GetResultValue(L"a")));
}

TEST(CSqliteConnection, AFailedBackupAnswersFalseAndKeepsTheOldFile)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (a)");
    // A folder cannot be replaced by the copy.
    const std::string target = TempPath("backup-folder");
    // The inner folder makes the target a folder that is not empty, and its survival is what the
    // check after the backup looks for.
    std::filesystem::create_directories(target + "/inside");
    EXPECT_FALSE(connection->BackupToFile(Quenta::CFilePath(String::ConvertToWide(target))));
    EXPECT_TRUE(std::filesystem::is_directory(target + "/inside"));
    for (const auto& entry : std::filesystem::directory_iterator(TolviTest::TempHome()))
        EXPECT_EQ(std::string::npos, entry.path().string().find(".part")) << entry.path();

    CSqliteConnection closed;
    // Two kinds of failure are told apart: a target that cannot be written answers false, while a
    // connection that was never opened raises.
    EXPECT_EQ("|Can't initialize sqlite backup system", Failure([&] {
                  closed.BackupToFile(Quenta::CFilePath(String::ConvertToWide(target)));
              }));
}

// The knowledge that a table is empty, which lets lookups skip their query, must go with every
// way rows can appear: here, through this connection, through another one, or back by a rollback.
TEST(CSqliteConnection, KnowsAnEmptyTableOnlyUntilRowsMayHaveAppeared)
{
    struct stCase {
        const char* name;
        const wchar_t* before; // on the first connection, before the table is read empty
        const wchar_t* change;
        bool bOnOther; // the change runs on a second connection to the same database
        // Also decides the row count expected at the end: 0 when the table is still known to be
        // empty, otherwise 1.
        bool bStillKnown;
    };
    // In the trigger, rollback and savepoint cases the change never names t: the row comes from
    // the trigger on u or returns when the delete is undone. Looking for t in the statement text
    // would miss them. The last two cases leave t alone and must not cost the knowledge.
    const stCase cases[] = {
        {"insert", L"", L"INSERT INTO t VALUES (1)", false, false},
        {"trigger", L"", L"UPDATE u SET a = 2", false, false},
        {"rollback", L"INSERT INTO t VALUES (1); BEGIN; DELETE FROM t;", L"ROLLBACK", false, false},
        {"savepoint", L"INSERT INTO t VALUES (1); SAVEPOINT s; DELETE FROM t;",
         L"ROLLBACK TO s; RELEASE s;", false, false},
        {"other connection", L"", L"INSERT INTO t VALUES (1)", true, false},
        {"other transaction", L"", L"BEGIN; INSERT INTO t VALUES (1); COMMIT;", true, false},
        {"other table", L"", L"DELETE FROM u", false, true},
        {"read", L"", L"SELECT a FROM u", false, true},
    };
    int round = 0;
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new name for each round, such as knownempty1 and then knownempty2, keeps the rounds
        // apart, while the shared cache lets the second connection reach the same database.
        const std::wstring name =
            L"file:knownempty" + std::to_wstring(++round) + L"?mode=memory&cache=shared";
        CSqliteConnection first;
        ASSERT_TRUE(first.Open(Params(name.c_str())));
        first.ExecuteNonQuery(L"CREATE TABLE t (a); CREATE TABLE u (a); INSERT INTO u VALUES (1);"
                              L"CREATE TRIGGER fill AFTER UPDATE ON u BEGIN "
                              L"INSERT INTO t VALUES (new.a); END;");
        std::unique_ptr<CConnection> second(first.GetAdapter().OpenConnection(Params(name.c_str())));
        // Table u holds one row, which also gives the trigger case something to update.
        EXPECT_FALSE(first.IsTableKnownEmpty(L"u"));
        if (*c.before != 0)
            first.ExecuteNonQuery(c.before);
        ASSERT_TRUE(first.IsTableKnownEmpty(L"t"));
        // Asked twice because the first answer needs a look into the table, while the second can
        // come from what was remembered; both have to agree.
        ASSERT_TRUE(first.IsTableKnownEmpty(L"t"));
        if (c.bOnOther)
            second->ExecuteNonQuery(c.change);
        else
            first.ExecuteNonQuery(c.change);
        EXPECT_EQ(c.bStillKnown, first.IsTableKnownEmpty(L"t"));
        ASSERT_TRUE(first.ExecuteQuery(L"SELECT count(*) AS n FROM t"));
        // Reads the table itself. Each change that ends the knowledge leaves exactly one row in t,
        // in the trigger case the new value 2.
        EXPECT_EQ(c.bStillKnown ? "0" : "1", N(first.GetResultValue(L"n")));
    }

    // The connection's own nested transactions: an inner rollback brings the row back.
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (a); INSERT INTO t VALUES (1);");
    connection->BeginTransaction();
    connection->BeginTransaction();
    connection->ExecuteNonQuery(L"DELETE FROM t");
    // Inside the inner transaction the table really is empty, so the answer is true for now,
    // although the rollback will make it wrong.
    EXPECT_TRUE(connection->IsTableKnownEmpty(L"t"));
    connection->RollbackTransaction();
    EXPECT_FALSE(connection->IsTableKnownEmpty(L"t"));
    connection->CommitTransaction();
    // The commit must not bring back the answer given before the rollback: the row is in the table
    // again.
    EXPECT_FALSE(connection->IsTableKnownEmpty(L"t"));
}

TEST(CSqliteConnection, KnowsNoEmptyTableOfAFileOrOfAFailedRead)
{
    // Another process may write a database file at any time.
    const std::string path = TempPath("knownempty.db");
    CSqliteConnection file;
    ASSERT_TRUE(file.Open(Params(String::ConvertToWide(path).c_str())));
    file.ExecuteNonQuery(L"CREATE TABLE t (a)");
    // The table is empty, but the answer is still false: false means "not known to be empty", and
    // the caller then has to run its query.
    EXPECT_FALSE(file.IsTableKnownEmpty(L"t"));

    auto connection = Memory();
    // A table that cannot be read and an empty name answer false instead of raising.
    EXPECT_FALSE(connection->IsTableKnownEmpty(L"missing"));
    EXPECT_FALSE(connection->IsTableKnownEmpty(L""));
    connection->ExecuteNonQuery(L"CREATE TABLE [odd\"name] (a)");
    // The name is passed plain, without brackets, so the check has to quote it itself, including
    // the quote character inside it.
    EXPECT_TRUE(connection->IsTableKnownEmpty(L"odd\"name"));
    // The held result of the last query is untouched by the check.
    connection->ExecuteNonQuery(L"CREATE TABLE v (a); INSERT INTO v VALUES ('kept');");
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT a FROM v"));
    EXPECT_TRUE(connection->IsTableKnownEmpty(L"odd\"name"));
    EXPECT_EQ("kept", N(connection->GetResultValue(L"a")));
    // A connection per use holds no database between uses.
    CSqliteConnection perUse;
    // Opened with bPersistent false, so there is no lasting connection on which such knowledge
    // could be kept valid.
    ASSERT_TRUE(perUse.Open(Params(L"file:knownemptyperuse?mode=memory&cache=shared", false)));
    EXPECT_FALSE(perUse.IsTableKnownEmpty(L"t"));
}

// Row writes of earlier texts are kept compiled for a text that repeats them; a schema change
// drops them, so a table made again is written as it is now.
TEST(CSqliteConnection, AlternatingWritesKeepTheirValuesAcrossSchemaChanges)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE t (id INTEGER PRIMARY KEY, a, b)");
    // Each round adds three rows and the delete matches none. Round 1 writes 1 without b, then 10
    // with 100, then 1001 with x. The text of the second call differs from the one inside the
    // first only by a space and still has to get its own values.
    for (int round = 0; round < 3; ++round) {
        connection->ExecuteNonQuery(L"INSERT INTO t (a) VALUES ([[?]]);INSERT INTO t (a, b) "
                                    L"VALUES ([[?]], [[?]]);DELETE FROM t WHERE a = [[?]];",
                                    Values({round, round * 10, round * 100, -1}));
        connection->ExecuteNonQuery(L"INSERT INTO t (a, b) VALUES ([[?]], [[?]]);",
                                    Values({round + 1000, String::CSmartString<wchar_t>(L"x")}));
    }
    ASSERT_TRUE(connection->ExecuteQuery(
        L"SELECT group_concat(a || ':' || ifnull(b, '-'), ' ') AS v FROM (SELECT a, b FROM t "
        L"ORDER BY id)"));
    EXPECT_EQ("0:- 0:0 1000:x 1:- 10:100 1001:x 2:- 20:200 1002:x",
              N(connection->GetResultValue(L"v")));

    // Made again with the columns in another order: the same text writes the new table.
    connection->ExecuteNonQuery(L"DROP TABLE t; CREATE TABLE t (b, a, id INTEGER PRIMARY KEY)");
    // The columns now stand in the order b, a. A statement kept from the old table would write by
    // the old positions, but "7:y" shows that each value reached its named column.
    connection->ExecuteNonQuery(L"INSERT INTO t (a, b) VALUES ([[?]], [[?]]);",
                                Values({7, String::CSmartString<wchar_t>(L"y")}));
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT a || ':' || b AS v FROM t"));
    EXPECT_EQ("7:y", N(connection->GetResultValue(L"v")));
    // Gone for good: the write fails as an unknown table, not with an old statement.
    connection->ExecuteNonQuery(L"DROP TABLE t");
    // The message must come from preparing the statement, which shows that the text was compiled
    // anew and no kept statement was run.
    EXPECT_NE(std::string::npos,
              Failure([&] {
                  connection->ExecuteNonQuery(L"INSERT INTO t (a, b) VALUES ([[?]], [[?]]);",
                                              Values({8, String::CSmartString<wchar_t>(L"z")}));
              }).find("prepare query failed"));
}

namespace {

stVariable V(const Quenta::CVariantValue& value, int flags = 0)
{
    return stVariable(value, flags);
}

// Statements of one batch: texts with their marks and the values for them.
typedef std::vector<std::pair<WString, std::vector<stVariable>>> TBatch;

struct stBatchCase {
    const char* name;
    std::vector<TBatch> batches;
};

// The batches run one after another on a database of their own, each as a batch or as its
// texts joined: what was answered, the ids, the failure and the rows left.
std::string RunBatches(const stBatchCase& test, bool bJoined)
{
    // Each run has a database of its own, so ids and rows start alike in the joined run and in the
    // batch run, and the two outcomes can be compared as text.
    auto connection = Memory();
    // The UNIQUE on b lets a case provoke a refused row simply by repeating a value.
    connection->ExecuteNonQuery(L"CREATE TABLE t (id INTEGER PRIMARY KEY, a, b UNIQUE)");
    // Rows of a table with a default, and of one counting its ids, several to a statement or not.
    connection->ExecuteNonQuery(L"CREATE TABLE d (id INTEGER PRIMARY KEY, a, b DEFAULT 'x')");
    connection->ExecuteNonQuery(
        L"CREATE TABLE [s t] ([id] integer NOT NULL PRIMARY KEY AUTOINCREMENT, [a] NOT NULL, b)");
    std::string outcome;
    Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> ids;
    for (const TBatch& batch : test.batches) {
        // Sized at once because the statements keep pointers to these lists; growing the vector
        // later would move them. The texts are likewise pointed to inside the test case.
        std::vector<TVariableList> values(batch.size());
        CConnection::TBoundStatements statements;
        TVariableList joinedValues;
        for (std::size_t i = 0; i < batch.size(); ++i) {
            for (const stVariable& value : batch[i].second) {
                values[i].Insert(value);
                // The joined text needs one list for all its marks, so the values are also
                // collected in the order of the statements.
                joinedValues.Insert(value);
            }
            statements.push_back({&batch[i].first, &values[i]});
        }
        // The lambda appends "sent " or "refused " first, and the failure text follows when it
        // returns. A batch that raises adds neither word, only its title and message.
        outcome += Failure([&] {
            const bool bSent = bJoined ? connection->ExecuteNonQuery(
                                             CConnection::JoinBatchText(statements).c_str(),
                                             joinedValues, &ids)
                                       : connection->ExecuteNonQueryBatch(statements, &ids);
            outcome += bSent ? "sent " : "refused ";
        });
        outcome += "\n";
    }
    // The ids of all batches are gathered in one list, so ids given before a failure are compared
    // too.
    outcome += "ids";
    for (const int* pId : ids)
        outcome += " " + std::to_string(*pId);
    for (const wchar_t* table : {L"t", L"d", L"[s t]"}) {
        // Each value is written with quote() and typeof(), so the number 1 and the text '1', or
        // NULL and an empty text, show up as different outcomes.
        connection->ExecuteQueryFormat(
            L"SELECT group_concat(v, ' ') AS v FROM (SELECT id || ':' || quote(a) || '/' || "
            L"typeof(a) || ':' || quote(b) || '/' || typeof(b) AS v FROM %ls ORDER BY id)",
            table);
        outcome += "\nrows " + N(connection->GetResultValue(L"v"));
    }
    return outcome;
}

} // namespace

// A batch leaves the rows, the ids and the failures its texts joined would leave, whichever way
// the connection sends it.
TEST(CSqliteConnection, ABatchRunsAsItsTextsJoined)
{
    const WString insertA(L"INSERT INTO t (a) VALUES ([[?]]);");
    // As long as insertA: a known text found by its length alone would write the wrong column.
    const WString insertB(L"INSERT INTO t (b) VALUES ([[?]]);");
    const WString insertAB(L"INSERT INTO t (a, b) VALUES ([[?]], [[?]]);\n");
    // A text without characters to point to, as opposed to the empty text, which is a case of its
    // own below.
    const WString null(static_cast<const wchar_t*>(nullptr));
    std::vector<TBatch> many(2);
    for (int i = 0; i < 70; ++i) {
        // More texts than the connection keeps converted, twice over.
        const WString text = String::FormatString(L"INSERT INTO t (a) VALUES ([[?]] + %d);", i);
        many[0].push_back({text, {V(i)}});
        // The same 70 texts return with other values. Text i writes i + i in the first batch and
        // -i + i = 0 in the second, so a value kept from the first batch would show.
        many[1].push_back({text, {V(-i)}});
    }
    // The generator's texts: 150 rows of three column sets, in runs of 64 and fewer.
    const WString rowA(L"INSERT INTO [t]([a]) VALUES ([[?]]);");
    // Different spacing, but the same kind of insert; the next text names its columns as b, a, so
    // values have to go by name and not by table order.
    const WString rowB(L"INSERT INTO [t] ( [b] )VALUES([[?]]) ;");
    const WString rowAB(L"INSERT INTO [t]([b],[a]) VALUES ([[?]],[[?]]);");
    std::vector<TBatch> rows(2);
    for (int i = 0; i < 150; ++i) {
        // Column b is unique, so this case must not repeat a value: the second kind of row writes
        // b as 1, 4, 7 and so on, the third writes -2, -5, -8. Column a gets 1.5 for even i and
        // NULL for odd i.
        if (i % 3 == 0)
            rows[0].push_back({rowA, {V(WString(L"a") + String::FormatString(L"%d", i))}});
        else if (i % 3 == 1)
            rows[0].push_back({rowB, {V(i)}});
        else
            rows[0].push_back(
                {rowAB,
                 {V(-i), V(i % 2 == 0 ? Quenta::CVariantValue(1.5) : Quenta::CVariantValue())}});
    }
    // The second text fills the same column but is written differently, so it stands between rows
    // of the first text and breaks up their run.
    rows[1] = {{rowA, {V(1)}}, {insertA, {V(2)}}, {rowA, {V(3)}}, {rowA, {V(4)}}};
    // Row 41 takes the b of row 7: the rows before it are written, the failure is its own.
    std::vector<TBatch> refused(2);
    for (int i = 0; i < 70; ++i)
        refused[0].push_back({rowB, {V(i == 41 ? 7 : i)}});
    // Sent after the failed batch on the same connection, to show that the failure leaves nothing
    // behind that would disturb later rows.
    refused[1] = {{rowB, {V(1000)}}, {rowB, {V(1001)}}};
    // Names only a, so b has to come out as its default 'x'. Writing NULL for the omitted column
    // would differ from the joined run.
    const WString rowD(L"INSERT INTO [d]([a]) VALUES ([[?]]);");
    const WString rowS(L"INSERT INTO [s t]([a],[b]) VALUES ([[?]],[[?]]);");
    const WString rowSId(L"INSERT INTO [s t]([id],[a]) VALUES ([[?]],[[?]]);");
    const WString rowNoA(L"INSERT INTO [s t]([b]) VALUES ([[?]]);");
    std::vector<TBatch> others(3);
    for (int i = 0; i < 20; ++i) {
        others[0].push_back({rowD, {V(i)}});
        others[0].push_back({rowS, {V(i), V(WString(L"s"))}});
        others[0].push_back({rowS, {V(-i), V(Quenta::CVariantValue())}});
    }
    // One row brings its own id 500 in the middle. The table counts on from there, so the next two
    // rows get 501 and 502, and ids worked out from the start of the batch would be wrong.
    others[1] = {
        {rowS, {V(1), V(2)}}, {rowSId, {V(500), V(3)}}, {rowS, {V(4), V(5)}}, {rowS, {V(6), V(7)}}};
    // A column the table wants missing: refused as its text is.
    others[2] = {
        {rowS, {V(8), V(9)}}, {rowS, {V(10), V(11)}}, {rowNoA, {V(12)}}, {rowS, {V(13), V(14)}}};
    // No expected outcomes are listed: a case passes when both ways of sending leave the same
    // text. The cases mix flags, NULL in several forms, blanks, comments, a text without its ";"
    // and wrong numbers of values.
    const std::vector<stBatchCase> cases = {
        {"kinds of values and alternating texts",
         {{{insertA, {V(WString(L"x"))}},
           {insertB, {V(1)}},
           {insertAB, {V(2147483646), V(WString(L"Gr\u00FC\u00DFe \u20AC \U0001F600"))}},
           {insertA, {V(Quenta::CVariantValue())}},
           {insertB, {V(null)}},
           {insertAB, {V(1.5), V(WString(L"(NULL)"))}},
           {insertAB, {V(DBL_MAX), V(true)}},
           {insertAB, {V(7L), V(5, stVariable::kFlagAlwaysEscaped)}},
           {insertAB,
            {V(false, stVariable::kFlagAlwaysEscaped), V(2.25, stVariable::kFlagAlwaysEscaped)}},
           {insertA, {V(2147483646L)}}},
          {{insertB, {V(WString(L"again"))}}, {insertA, {V(WString(L""))}}}}},
        {"texts without statements",
         {{{WString(L""), {}}, {insertA, {V(3)}}, {WString(L""), {}}, {insertAB, {V(4), V(5)}}}}},
        {"blanks and a comment after the statements",
         {{{WString(L"INSERT INTO t (a) VALUES ([[?]]); \t\r\n"), {V(1)}},
           {WString(L"INSERT INTO t (a) VALUES ([[?]]);"), {V(2)}}},
          {{WString(L"INSERT INTO t (a) VALUES ([[?]]); -- two\n"), {V(3)}},
           {WString(L" INSERT INTO t (a) VALUES ([[?]]);INSERT INTO t (b) VALUES ([[?]]);\n"),
            {V(4), V(5)}}}}},
        {"nothing to send", {{{WString(L""), {}}}, {}}},
        {"a raw list goes into the text",
         {{{insertA, {V(1)}},
           {insertA, {V(2)}},
           {WString(L"DELETE FROM t WHERE id IN ([[?]]);"),
            {V(WString(L"1, 2"), stVariable::kFlagRawText)}},
           {insertA, {V(3)}}}}},
        {"a text that runs on into the next",
         {{{insertA, {V(1)}},
           {WString(L"INSERT INTO t (a) VALUES ([[?]])"), {V(2)}},
           {insertA, {V(3)}}}}},
        {"too many marks", {{{insertA, {V(1)}}, {insertAB, {V(2)}}}}},
        {"too many values", {{{insertA, {V(1), V(2)}}, {insertA, {V(3)}}}}},
        {"a row the table refuses",
         {{{insertB, {V(1)}}, {insertAB, {V(2), V(3)}}, {insertB, {V(1)}}, {insertA, {V(4)}}},
          {{insertA, {V(5)}}}}},
        {"a statement that fails to compile",
         {{{insertA, {V(1)}}, {WString(L"INSERT INTO missing (a) VALUES ([[?]]);"), {V(2)}}}}},
        {"more texts than are kept", many},
        {"rows of one table several to a statement", rows},
        {"a refused row among rows several to a statement", refused},
        {"rows of tables with a default, with their ids given or counted", others},
    };
    // The joined run comes first and is the yardstick; the case name tells which comparison
    // failed.
    for (const stBatchCase& test : cases)
        EXPECT_EQ(RunBatches(test, true), RunBatches(test, false)) << test.name;
}

namespace
{

typedef Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> TIds;

// A batch of the generator's inserts of a into the table, row i's a given by valueOf, and its
// failure ("no exception" when it went through).
std::string SendRows(CSqliteConnection& connection, const wchar_t* table, int rows, TIds& ids,
                     const std::function<int(int)>& valueOf)
{
    const WString text = String::FormatString(L"INSERT INTO [%ls]([a]) VALUES ([[?]]);", table);
    // Sized before the loop because each statement keeps the address of its list. The one insert
    // text is shared by all statements through its address.
    std::vector<TVariableList> values(static_cast<std::size_t>(rows));
    CConnection::TBoundStatements statements;
    for (int i = 0; i < rows; ++i) {
        values[static_cast<std::size_t>(i)].Insert(stVariable(valueOf(i)));
        statements.push_back({&text, &values[static_cast<std::size_t>(i)]});
    }
    // When the batch raises, the inner check is never reached and the failure text is returned for
    // the caller to judge.
    return Failure([&] { EXPECT_TRUE(connection.ExecuteNonQueryBatch(statements, &ids)); });
}

// The rows 0, 1, ... inserted, and the rows the last statement wrote.
std::string InsertRows(CSqliteConnection& connection, const wchar_t* table, int rows, TIds& ids)
{
    EXPECT_EQ("no exception", SendRows(connection, table, rows, ids, [](int i) { return i; }));
    // SQLite's changes() gives the rows written by the last finished insert, not by the batch, and
    // leaves out rows written by triggers. It therefore shows how many rows went into one
    // statement.
    connection.ExecuteQuery(L"SELECT changes() AS c");
    return N(connection.GetResultValue(L"c"));
}

} // namespace

// The rows of a batch go several to a statement only while the table reads an omitted column as
// NULL and counts its ids one after another: a default or a trigger added since is seen.
TEST(CSqliteConnection, RowsGoSeveralToAStatementWhileTheTableAllowsIt)
{
    auto connection = Memory();
    connection->ExecuteNonQuery(L"CREATE TABLE r (id INTEGER PRIMARY KEY, a, b)");
    TIds ids;
    // 64 rows divide into four statements of 16, so the last one wrote 16.
    EXPECT_EQ("16", InsertRows(*connection, L"r", 64, ids));
    // 100 rows: six statements of 16 and one of 4; a single row runs its own text.
    EXPECT_EQ("4", InsertRows(*connection, L"r", 100, ids));
    EXPECT_EQ("1", InsertRows(*connection, L"r", 1, ids));
    std::string all;
    // One id per row is expected even where 16 rows shared a statement: 64 + 100 + 1 rows give the
    // ids 1 to 165 in order.
    for (const int* pId : ids)
        all += std::to_string(*pId) + " ";
    std::string expected;
    for (int id = 1; id <= 165; ++id)
        expected += std::to_string(id) + " ";
    EXPECT_EQ(expected, all);

    // What changed since: the rows the last statement of 64 inserts wrote, and a count that
    // shows each row written as its own text writes it.
    struct stSince {
        const wchar_t* change;
        const wchar_t* table;
        const char* written;
        const wchar_t* count;
        const char* counted;
    };
    // The entries run in order on one database and build on each other. The trigger on q puts 0 to
    // 63 into seen, one of them a 0; the trigger on v adds 64 more zeros, which makes 65. The
    // second w hides the first, so its default decides, and rows go one by one again.
    const stSince since[] = {
        {L"ALTER TABLE r ADD COLUMN c DEFAULT 'z'", L"r", "1",
         L"SELECT count(*) AS n FROM r WHERE c IS NOT 'z'", "0"},
        {L"CREATE TABLE q (id INTEGER PRIMARY KEY, a); CREATE TABLE seen (a);"
         L"CREATE TRIGGER q_seen AFTER INSERT ON q BEGIN INSERT INTO seen VALUES (new.a); END;",
         L"q", "1", L"SELECT count(*) AS n FROM seen", "64"},
        {L"CREATE TABLE v (id INTEGER PRIMARY KEY, a); CREATE TEMP TRIGGER v_seen AFTER INSERT "
         L"ON main.v BEGIN INSERT INTO seen VALUES (0); END;",
         L"v", "1", L"SELECT count(*) AS n FROM seen WHERE a = 0", "65"},
        {L"CREATE TABLE w (id INTEGER PRIMARY KEY, a)", L"w", "16", L"SELECT count(*) AS n FROM w",
         "64"},
        // A table of the same name in the temporary schema takes the rows.
        {L"CREATE TEMP TABLE w (id INTEGER PRIMARY KEY, a, b DEFAULT 1)", L"w", "1",
         L"SELECT count(*) AS n FROM temp.w WHERE b = 1", "64"},
        {L"CREATE TABLE p (id INTEGER PRIMARY KEY, a REFERENCES p(id))", L"p", "16",
         L"SELECT count(*) AS n FROM p", "64"},
    };
    for (const stSince& test : since) {
        // The change happens after the connection has already written batches, so what it learned
        // about a table before must not be trusted afterwards.
        connection->ExecuteNonQuery(test.change);
        EXPECT_EQ(test.written, InsertRows(*connection, test.table, 64, ids))
            << N(WString(test.change));
        connection->ExecuteQuery(test.count);
        EXPECT_EQ(test.counted, N(connection->GetResultValue(L"n"))) << N(WString(test.change));
    }

    // With foreign keys enforced, a row that refers to one after it is refused as its own
    // statement refuses it, and the rows before it stay.
    connection->ExecuteNonQuery(L"PRAGMA foreign_keys = ON");
    // Rows 65 to 80: the fourth to the fifteenth refer to the row after them.
    EXPECT_NE(std::string::npos, SendRows(*connection, L"p", 16, ids, [](int i) {
                                     // Table p has 64 rows, so row i gets id 65 + i. Row 3 becomes
                                     // 68 and refers to 69, which does not exist yet. SQLite
                                     // checks references at the end of a statement, so one
                                     // statement of 16 rows would pass, the last row pointing back
                                     // to 1. Sent one by one, row 3 is refused.
                                     return i < 3 || i == 15 ? 1 : 65 + i + 1;
                                 }).find("FOREIGN KEY"));
    connection->ExecuteQuery(L"SELECT count(*) AS n FROM p");
    // The 64 rows from before and the three rows that refer to row 1.
    EXPECT_EQ("67", N(connection->GetResultValue(L"n")));

    // A table made anew within a batch, its column a now with a default: the rows after it are
    // written as its own texts write them.
    {
        // Enforcement is switched off again so that it plays no part in the following steps.
        connection->ExecuteNonQuery(L"PRAGMA foreign_keys = OFF");
        connection->ExecuteNonQuery(L"CREATE TABLE s (id INTEGER PRIMARY KEY, a, b)");
        const WString insert(L"INSERT INTO [s]([b]) VALUES ([[?]]);");
        const WString again(
            L"DROP TABLE s; CREATE TABLE s (id INTEGER PRIMARY KEY, a DEFAULT 5, b);");
        // 16 inserts, the statement that makes the table anew at index 16, and 16 more inserts.
        // Index 16 has no marks, so its list stays empty.
        std::vector<TVariableList> values(33);
        CConnection::TBoundStatements statements;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != 16)
                values[i].Insert(stVariable(static_cast<int>(i)));
            statements.push_back({i == 16 ? &again : &insert, &values[i]});
        }
        EXPECT_TRUE(connection->ExecuteNonQueryBatch(statements, &ids));
        connection->ExecuteQuery(L"SELECT count(*) AS n FROM s WHERE a = 5");
        // The first 16 rows went with the old table. All 16 later ones omit a and must get its
        // default 5; treating the omitted column as NULL, as was right for the old table, would
        // lower the count.
        EXPECT_EQ("16", N(connection->GetResultValue(L"n")));
    }

    // Opened again on another database, where the table has its columns in another order: the
    // texts converted before find them anew.
    connection->Open(Params(L":memory:"));
    connection->ExecuteNonQuery(L"CREATE TABLE r (id INTEGER PRIMARY KEY, b, a)");
    EXPECT_EQ("16", InsertRows(*connection, L"r", 64, ids));
    // The values run from 0 and the ids from 1, so a = id - 1 holds for each row only if the
    // values went into a and not into b, which now comes first.
    connection->ExecuteQuery(L"SELECT count(*) AS n FROM r WHERE a = id - 1 AND b IS NULL");
    EXPECT_EQ("64", N(connection->GetResultValue(L"n")));
}

// A database that runs out of room in the middle of a batch in a transaction, which SQLite then
// rolls back whole: the failure, the rows and the transaction are what the texts joined leave,
// and no row goes in after it. Of the rows rolled back, only those of whole statements of several
// rows had their ids given.
TEST(CSqliteConnection, ABatchThatFillsTheDatabaseEndsAsItsTextsDo)
{
    // Runs the same 64 rows in one of two ways on a fresh database. The number of ids is handed
    // out separately because it differs between the two, while the returned text must not.
    auto outcome = [](bool bJoined, std::size_t& idCount) {
        auto connection = Memory();
        connection->ExecuteNonQuery(L"CREATE TABLE f (id INTEGER PRIMARY KEY, a)");
        connection->ExecuteQuery(L"PRAGMA max_page_count = 12");
        const WString text(L"INSERT INTO [f]([a]) VALUES ([[?]]);");
        const WString big(std::wstring(2000, L'x').c_str());
        std::vector<TVariableList> values(64);
        CConnection::TBoundStatements statements;
        TVariableList joinedValues;
        for (TVariableList& value : values) {
            value.Insert(stVariable(big));
            joinedValues.Insert(stVariable(big));
            statements.push_back({&text, &value});
        }
        TIds ids;
        // Begun and committed by plain statements, so what is seen at the end is SQLite's own
        // answer about the transaction and not the level counted by the connection.
        connection->ExecuteNonQuery(L"BEGIN");
        std::string result = Failure([&] {
            if (bJoined)
                connection->ExecuteNonQuery(CConnection::JoinBatchText(statements).c_str(),
                                            joinedValues, &ids);
            else
                connection->ExecuteNonQueryBatch(statements, &ids);
        });
        idCount = ids.GetCount();
        connection->ExecuteQuery(L"SELECT count(*) AS n FROM f");
        result += " rows " + N(connection->GetResultValue(L"n"));
        // SQLite has already ended the transaction, so the commit has to fail. If it went through,
        // rows written after the rollback could have been kept.
        result += " commit " + Failure([&] { connection->ExecuteNonQuery(L"COMMIT"); });
        return result;
    };
    std::size_t joinedIds = 0;
    std::size_t batchIds = 0;
    const std::string joined = outcome(true, joinedIds);
    // Makes sure that the joined run really ran out of room and was rolled back; otherwise two
    // runs without any failure would compare equal and prove nothing.
    EXPECT_NE(std::string::npos, joined.find("full|")) << joined;
    EXPECT_NE(std::string::npos, joined.find(" rows 0 commit cannot commit")) << joined;
    EXPECT_EQ(joined, outcome(false, batchIds));
    // Joined, 21 rows went in one by one before the database was full. In the batch the first 16
    // were one finished statement; the second statement of 16 did not finish, so the remaining 5
    // rows got no ids.
    EXPECT_EQ(21u, joinedIds);
    EXPECT_EQ(16u, batchIds);
}
