/*
 * Checks that CDatabaseCreator turns a model map into table statements in an order the foreign
 * keys allow. A test builds a stOrmContext from a model map and hands its static map and priority
 * levels to the creator along with the SQLite generator. The creator then runs against a
 * CRecordingConnection, whose log shows the exact texts and their number, or against an in-memory
 * SQLite database, whose schema shows what those texts really do. Statements() cuts logged texts
 * down to table names, so that order can be compared without the column lists.
 */
#include "../ormtestmodel.h"
#include "../recordingconnection.h"
#include "../sqliteschemacheck.h"
#include "../sqlitegenerator.h"

#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/queryCreator/databasecreator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>
#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>

#include <gtest/gtest.h>

#include <memory>

using namespace OrmTestModel;
typedef String::CSmartString<wchar_t> WString;
using Quenta::Orm::CDatabaseCreator;
namespace Q = Quenta::Orm::Qql;
// Same type as CRecordingConnection::log, so a log can be compared with a literal list directly.
typedef std::vector<std::string> Log;

namespace
{

// Narrows wide text so that it compares with the plain literals used in the expectations.
std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// The table statements of the texts sent, each up to its table name: "CREATE TABLE [X]".
Log Statements(const Log& log)
{
    Log statements;
    for (const std::string& entry : log) {
        // Entries such as "connect" or "begin 0" carry no statement text and are passed over; the
        // five characters of "send " are then cut off.
        if (entry.rfind("send ", 0) != 0)
            continue;
        const std::string text = entry.substr(5);
        // Walks the text line by line, since one sent text can hold several statements. On a last
        // line without a newline, find gives npos and npos + 1 wraps to 0, which would start again
        // from the top; the break at the end of the body prevents that.
        for (size_t line = 0; line < text.size(); line = text.find('\n', line) + 1) {
            // Other lines, such as columns or CREATE INDEX, match neither prefix. For "DROP TABLE
            // IF EXISTS [Parent];" at line = 0 the bracket closes at 28, so 29 characters are
            // kept: "DROP TABLE IF EXISTS [Parent]".
            if (text.compare(line, 12, "CREATE TABLE") == 0 ||
                text.compare(line, 10, "DROP TABLE") == 0)
                statements.push_back(text.substr(line, text.find(']', line) + 1 - line));
            if (text.find('\n', line) == std::string::npos)
                break;
        }
    }
    return statements;
}

// A ":memory:" database belongs to its one connection and ends with it, so each call starts from
// an empty schema and the returned pointer must be kept for as long as the tables are needed.
std::unique_ptr<Quenta::Database::CSqliteConnection> Memory()
{
    Quenta::Database::SqliteConnectionParams params;
    params.path = Quenta::CFilePath(L":memory:");
    auto connection = std::make_unique<Quenta::Database::CSqliteConnection>();
    connection->Open(params);
    return connection;
}

// What the ORM context holds beside a model map: its static map and priority levels.
struct stOrmContext {
    // Both members are built from the same map, so the levels and the static map describe the same
    // entities. A test that changes the model does so before it makes the context.
    explicit stOrmContext(const MM::CModelMap& map) : staticMap(&map), levels(&map) {}

    MM::CModelObjectStaticMap staticMap;
    MM::CModelEntityPriorityLevel levels;
};

// The test framework builds a new fixture object for each test, so a change to the model, such as
// a deferred relation, does not reach the next test.
class DatabaseCreator : public testing::Test
{
protected:
    CTestModel model;
    QnOrmTest::CSqliteGenerator sqlite;
};

} // namespace

TEST_F(DatabaseCreator, CreatesInAscendingLevelOrderAndDropsInReverse)
{
    stOrmContext context(model.map);
    // The order expected below rests on these levels. Parent refers to nothing and Node just to
    // itself, which does not raise its level, so both are 0. Child refers to Parent and gets 1000;
    // Link refers to Parent and Child and lands one step above the higher of them, at 2000.
    ASSERT_EQ(0, context.levels.GetPrioritLevel(*model.pParent));
    ASSERT_EQ(0, context.levels.GetPrioritLevel(*model.pNode));
    ASSERT_EQ(1000, context.levels.GetPrioritLevel(*model.pChild));
    ASSERT_EQ(2000, context.levels.GetPrioritLevel(*model.pLink));
    CDatabaseCreator creator(sqlite.generator, model.map, context.staticMap, context.levels);
    QnOrmTest::CRecordingConnection connection;
    QnOrmTest::CPlainParams params;
    connection.Open(params);
    // Whatever opening the connection logged must go first, because the size checks below count
    // each entry.
    connection.log.clear();

    creator.CreateTables(connection, false);
    EXPECT_EQ((Log{"CREATE TABLE [Parent]", "CREATE TABLE [Node]", "CREATE TABLE [Child]",
                   "CREATE TABLE [Link]"}),
              Statements(connection.log));
    // Four entries for four tables: the indexes of Child and Link travel in the same text as their
    // table and are not sent on their own.
    EXPECT_EQ(4u, connection.log.size());

    connection.log.clear();
    // With true, a table is dropped directly before it is created again, rather than all tables
    // being dropped first. Drop and create are sent separately, which gives 4 * 2 = 8 entries.
    creator.CreateTables(connection, true);
    EXPECT_EQ(
        (Log{"DROP TABLE IF EXISTS [Parent]", "CREATE TABLE [Parent]",
             "DROP TABLE IF EXISTS [Node]", "CREATE TABLE [Node]", "DROP TABLE IF EXISTS [Child]",
             "CREATE TABLE [Child]", "DROP TABLE IF EXISTS [Link]", "CREATE TABLE [Link]"}),
        Statements(connection.log));
    EXPECT_EQ(8u, connection.log.size());

    connection.log.clear();
    creator.DropTables(connection);
    // Dropping sends one single text, so the whole log is compared instead of the shortened
    // statements. Link goes first and Parent last, so a referencing table is gone before the table
    // it refers to.
    EXPECT_EQ((Log{"send DROP TABLE IF EXISTS [Link];\nDROP TABLE IF EXISTS [Child];\n"
                   "DROP TABLE IF EXISTS [Node];\nDROP TABLE IF EXISTS [Parent];\n"}),
              connection.log);
}

TEST_F(DatabaseCreator, CreateStatementsAreTheSentOnesInTheirOrder)
{
    stOrmContext context(model.map);
    CDatabaseCreator creator(sqlite.generator, model.map, context.staticMap, context.levels);
    QnOrmTest::CRecordingConnection connection;
    QnOrmTest::CPlainParams params;
    connection.Open(params);
    connection.log.clear();
    creator.CreateTables(connection, false);

    Log statements;
    // The "send " prefix is added to match the form of the log. The comparison then covers both
    // the text of the statements and their order.
    for (const WString& statement : creator.GetCreateStatements())
        statements.push_back("send " + N(statement));
    EXPECT_EQ(connection.log, statements);
    const MM::CModelMap empty;
    stOrmContext none(empty);
    // A map without entities gives an empty list, not a list with an empty text.
    EXPECT_TRUE(CDatabaseCreator(sqlite.generator, empty, none.staticMap, none.levels)
                    .GetCreateStatements()
                    .empty());
}

TEST_F(DatabaseCreator, AModelWithoutEntitiesSendsNothing)
{
    const MM::CModelMap empty;
    stOrmContext context(empty);
    CDatabaseCreator creator(sqlite.generator, empty, context.staticMap, context.levels);
    QnOrmTest::CRecordingConnection connection;
    QnOrmTest::CPlainParams params;
    connection.Open(params);
    connection.log.clear();
    creator.CreateTables(connection, true);
    creator.DropTables(connection);
    // The log holds transaction and connect entries as well, so an empty log means that neither
    // call touched the driver, even with dropping asked for.
    EXPECT_TRUE(connection.log.empty());
}

TEST_F(DatabaseCreator, AFailingStatementKeepsTheTablesCreatedSoFar)
{
    stOrmContext context(model.map);
    CDatabaseCreator creator(sqlite.generator, model.map, context.staticMap, context.levels);
    auto connection = Memory();
    // Takes the name Child beforehand, so that the third of the four create statements (Parent,
    // Node, Child, Link) is the one that fails.
    ASSERT_TRUE(connection->ExecuteNonQuery(L"CREATE TABLE [Child](x integer);", nullptr));
    EXPECT_TRUE(CatchFailure([&] { creator.CreateTables(*connection, false); }).bThrown);
    // Names starting with sqlite_ are left out because SQLite adds a table of its own,
    // sqlite_sequence, once a table uses AUTOINCREMENT. The inner ORDER BY makes the joined list
    // independent of the creation order.
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT group_concat(name) AS names FROM (SELECT name "
                                         L"FROM sqlite_master WHERE type = 'table' AND name NOT "
                                         L"LIKE 'sqlite_%' ORDER BY name)"));
    // Parent and Node were created before the failure and stay, Child is the table made by hand,
    // and Link was never reached.
    EXPECT_EQ("Child,Node,Parent", N(connection->GetResultValue(L"names")));
}

TEST_F(DatabaseCreator, TablesComeOutInSqliteAsRegistered)
{
    // Set before the tables are created, so that the flag reaches the DEFERRABLE clause; the
    // expected text for Node below ends in deferred=1.
    model.pNodeToNode->SetDeferred(true);
    stOrmContext context(model.map);
    CDatabaseCreator creator(sqlite.generator, model.map, context.staticMap, context.levels);
    auto connection = Memory();
    creator.CreateTables(*connection, false);

    // Compares two descriptions of each table: one made from the registered entity, the other read
    // back from the database.
    for (const MM::CEntityMap* pEntity : model.map.GetEntities()) {
        SCOPED_TRACE(N(pEntity->GetName()));
        EXPECT_EQ(QnOrmTest::DescribeRegisteredTable(*pEntity),
                  QnOrmTest::DescribeStoredTable(*connection, N(pEntity->GetName())));
    }
    // The description itself, for one table, so a fault in both halves cannot hide.
    EXPECT_EQ("parent_id notnull=1 pk=1 nocase=0\nchild_id notnull=1 pk=2 nocase=0\n"
              "weight notnull=0 pk=0 nocase=0\n"
              "fk (child_id) -> Child(id) deferred=0\nfk (parent_id) -> Parent(id) deferred=0\n",
              QnOrmTest::DescribeStoredTable(*connection, "Link"));
    // Node covers the nullable columns and the self-reference. In these texts pk is the position
    // within the key, 0 for a column outside it, which is why the second key column of Link has
    // pk=2.
    EXPECT_EQ("id notnull=1 pk=1 nocase=0\nlabel notnull=0 pk=0 nocase=0\n"
              "parent_id notnull=0 pk=0 nocase=0\nfk (parent_id) -> Node(id) deferred=1\n",
              QnOrmTest::DescribeStoredTable(*connection, "Node"));
    // Only name is registered as case-insensitive, so it alone shows nocase=1.
    EXPECT_EQ("id notnull=1 pk=1 nocase=0\nname notnull=1 pk=0 nocase=1\n"
              "flag notnull=0 pk=0 nocase=0\n",
              QnOrmTest::DescribeStoredTable(*connection, "Parent"));

    creator.DropTables(*connection);
    // Foreign keys must not stop the drop from removing all four tables; SQLite's own tables are
    // left out of the count again.
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT count(*) AS n FROM sqlite_master WHERE type = "
                                         L"'table' AND name NOT LIKE 'sqlite_%'"));
    EXPECT_EQ("0", N(connection->GetResultValue(L"n")));
}

TEST_F(DatabaseCreator, AnInsertWithoutANullableColumnLeavesSqlNull)
{
    stOrmContext context(model.map);
    CDatabaseCreator creator(sqlite.generator, model.map, context.staticMap, context.levels);
    auto connection = Memory();
    creator.CreateTables(*connection, false);

    std::unique_ptr<Q::InsertCommand> insert(
        Q::CQqlDataManipulationCreator::CreateInsertCommand(*model.pParent));
    // With both pairs disabled, the key is left to AUTOINCREMENT and flag to the column's default.
    // A disabled pair disappears from the column list and from the values together, so one mark is
    // left.
    insert->GetColumnValuePairList().GetByColumn(L"id").SetEnabled(false);
    insert->GetColumnValuePairList().GetByColumn(L"flag").SetEnabled(false);
    const WString sql = sqlite.generator.Generate(*insert);
    EXPECT_EQ("INSERT INTO [Parent]([name]) VALUES ([[?]]);\n", N(sql));
    // One variable for the one remaining mark.
    Quenta::Orm::TVariableList values;
    values.Insert(Quenta::Orm::stVariable(Quenta::CVariantValue(WString(L"Sales"))));
    ASSERT_TRUE(connection->ExecuteNonQuery(sql.c_str(), values));
    // The table is new, so the first generated key is 1.
    EXPECT_EQ(1, connection->GetLastInsertId());
    // typeof tells a real NULL from a stored 0 or an empty text, which a plain read of the column
    // might not.
    ASSERT_TRUE(connection->ExecuteQuery(
        L"SELECT flag IS NULL AS missing, typeof(flag) AS type FROM Parent"));
    EXPECT_EQ("1", N(connection->GetResultValue(L"missing")));
    EXPECT_EQ("null", N(connection->GetResultValue(L"type")));
    // The case-insensitive column compares as the identity map does.
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT count(*) AS n FROM Parent WHERE name = 'SALES'"));
    EXPECT_EQ("1", N(connection->GetResultValue(L"n")));
}
