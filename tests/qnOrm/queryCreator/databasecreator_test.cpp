#include "fixturemodel.h"
#include "../recordingconnection.h"
#include "../sqlitegenerator.h"

#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/queryCreator/databasecreator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

#include <gtest/gtest.h>

#include <memory>

using namespace QueryCreatorTest;
using Quenta::Orm::CDatabaseCreator;
namespace Q = Quenta::Orm::Qql;
typedef std::vector<std::string> Log;

namespace {

std::string N(const WString& text) { return String::ConvertToStdString(text); }

// The table statements of the texts sent, each up to its table name: "CREATE TABLE [X]".
Log Statements(const Log& log)
{
    Log statements;
    for (const std::string& entry : log) {
        if (entry.rfind("send ", 0) != 0)
            continue;
        const std::string text = entry.substr(5);
        for (size_t line = 0; line < text.size(); line = text.find('\n', line) + 1) {
            if (text.compare(line, 12, "CREATE TABLE") == 0 ||
                text.compare(line, 10, "DROP TABLE") == 0)
                statements.push_back(text.substr(line, text.find(']', line) + 1 - line));
            if (text.find('\n', line) == std::string::npos)
                break;
        }
    }
    return statements;
}

std::unique_ptr<Quenta::Database::CSqliteConnection> Memory()
{
    Quenta::Database::SqliteConnectionParams params;
    params.path = Quenta::CFilePath(L":memory:");
    auto connection = std::make_unique<Quenta::Database::CSqliteConnection>();
    connection->Open(params);
    return connection;
}

} // namespace

TEST(CDatabaseCreator, CreatesInLevelOrderAndDropsInReverse)
{
    QnOrmTest::CSqliteGenerator sqlite;
    const std::vector<stEntityTable> model = {Department(), Person()};
    CDatabaseCreator creator(sqlite.generator, model);
    QnOrmTest::CRecordingConnection connection;
    QnOrmTest::CPlainParams params;
    connection.Open(params);

    creator.CreateTables(connection, false);
    EXPECT_EQ((Log{"CREATE TABLE [Department]", "CREATE TABLE [Person]"}),
              Statements(connection.log));

    connection.log.clear();
    creator.CreateTables(connection, true);
    EXPECT_EQ((Log{"DROP TABLE IF EXISTS [Department]", "CREATE TABLE [Department]",
                   "DROP TABLE IF EXISTS [Person]", "CREATE TABLE [Person]"}),
              Statements(connection.log));
    EXPECT_EQ(4u, connection.log.size());

    connection.log.clear();
    creator.DropTables(connection);
    EXPECT_EQ((Log{"send DROP TABLE IF EXISTS [Person];\nDROP TABLE IF EXISTS [Department];\n"}),
              connection.log);

    const std::vector<stEntityTable> empty;
    CDatabaseCreator nothing(sqlite.generator, empty);
    connection.log.clear();
    nothing.CreateTables(connection, true);
    nothing.DropTables(connection);
    EXPECT_TRUE(connection.log.empty());
}

TEST(CDatabaseCreator, TablesComeOutInSqliteAsRegistered)
{
    QnOrmTest::CSqliteGenerator sqlite;
    const std::vector<stEntityTable> model = ModelByLevel();
    CDatabaseCreator creator(sqlite.generator, model);
    auto connection = Memory();
    creator.CreateTables(*connection, false);

    ASSERT_TRUE(connection->ExecuteQuery(
        L"SELECT name, type, [notnull], dflt_value, pk FROM pragma_table_info('Department')"));
    ASSERT_EQ(4u, connection->GetRowCount());
    const char* const expected[4][5] = {{"id", "INTEGER", "1", "(NULL)", "1"},
                                        {"name", "text(255)", "1", "(NULL)", "0"},
                                        {"active", "INTEGER", "1", "1", "0"},
                                        {"parent_id", "INTEGER", "0", "(NULL)", "0"}};
    for (unsigned int row = 0; row < 4; ++row) {
        for (unsigned int column = 0; column < 5; ++column)
            EXPECT_EQ(expected[row][column], N(connection->GetValue(row, column)))
                << row << "," << column;
    }
    ASSERT_TRUE(
        connection->ExecuteQuery(L"SELECT name, pk FROM pragma_table_info('Link') ORDER BY cid"));
    EXPECT_EQ("1", N(connection->GetValue(0, L"pk")));
    EXPECT_EQ("2", N(connection->GetValue(1, L"pk")));
    ASSERT_TRUE(connection->ExecuteQuery(
        L"SELECT [table], [from], [to] FROM pragma_foreign_key_list('Link') ORDER BY [from] DESC"));
    ASSERT_EQ(2u, connection->GetRowCount());
    EXPECT_EQ("Person", N(connection->GetValue(0, L"table")));
    EXPECT_EQ("person_id", N(connection->GetValue(0, L"from")));
    EXPECT_EQ("Department", N(connection->GetValue(1, L"table")));
    ASSERT_TRUE(connection->ExecuteQuery(
        L"SELECT [table], [from] FROM pragma_foreign_key_list('Department')"));
    EXPECT_EQ("parent_id", N(connection->GetResultValue(L"from")));

    creator.DropTables(*connection);
    ASSERT_TRUE(connection->ExecuteQuery(L"SELECT count(*) AS n FROM sqlite_master WHERE type = "
                                         L"'table' AND name NOT LIKE 'sqlite_%'"));
    EXPECT_EQ("0", N(connection->GetResultValue(L"n")));
}

TEST(CDatabaseCreator, AnInsertWithoutANullableColumnLeavesSqlNull)
{
    QnOrmTest::CSqliteGenerator sqlite;
    const std::vector<stEntityTable> model = {Department()};
    CDatabaseCreator creator(sqlite.generator, model);
    auto connection = Memory();
    creator.CreateTables(*connection, false);

    std::unique_ptr<Q::InsertCommand> insert(
        Q::CQqlDataManipulationCreator::CreateInsertCommand(Department()));
    insert->GetColumnValuePairList().GetByColumn(L"id").SetEnabled(false);
    insert->GetColumnValuePairList().GetByColumn(L"parent_id").SetEnabled(false);
    const WString sql = sqlite.generator.Generate(*insert);
    EXPECT_EQ("INSERT INTO [Department]([name],[active]) VALUES ([[?]],[[?]]);\n", N(sql));
    Quenta::Orm::TVariableList values;
    values.Insert(Quenta::Orm::stVariable(Quenta::CVariantValue(WString(L"Sales"))));
    values.Insert(Quenta::Orm::stVariable(Quenta::CVariantValue(true)));
    ASSERT_TRUE(connection->ExecuteNonQuery(sql.c_str(), values));
    EXPECT_EQ(1, connection->GetLastInsertId());
    ASSERT_TRUE(
        connection->ExecuteQuery(L"SELECT parent_id IS NULL AS missing, name FROM Department"));
    EXPECT_EQ("1", N(connection->GetResultValue(L"missing")));
    // The key compares without regard to case, as the identity map does.
    ASSERT_TRUE(
        connection->ExecuteQuery(L"SELECT count(*) AS n FROM Department WHERE name = 'SALES'"));
    EXPECT_EQ("1", N(connection->GetResultValue(L"n")));
}
