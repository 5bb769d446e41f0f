/*
 * Checks the SQLite configuration: a shared in-memory database that lives as long as its
 * configuration, a cache of generated SQL, an upgrade that returns the version it is given, and
 * built-in schema statements equal to the generated ones. Tests that need the database take a
 * connection from their own configuration and own it through a unique_ptr declared later, so the
 * connection closes before the configuration goes. The database is shared by name within the
 * process, so a configuration that outlived its test would let its tables show up in the next one.
 */
#include <Logic/configurationTolvi/sqliteproductiondatabaseconfiguration.h>

#include <Logic/configurationTolvi/projectschemascript.h>

#include <OrmModel/schema/projectmodelmap.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>
#include <qnOrm/qql/variable.h>
#include <qnOrm/queryCreator/databasecreator.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{

namespace fs = std::filesystem;
namespace Q = Quenta::Orm::Qql;
typedef String::CSmartString<wchar_t> WString;
using Configuration::SqliteProductionDatabaseConfiguration;
using Quenta::Database::CConnection;

// The column name goes in as a constant and the number as a variable. Only the variable is kept
// out of the SQL text, which is what lets commands with different numbers share it.
std::unique_ptr<Q::DeleteCommand> DeleteWhereNumberIs(const wchar_t* value)
{
    auto command = std::make_unique<Q::DeleteCommand>(L"Numbers");
    command->GetWhereConditions().SetCondition(
        Q::Equal(Q::Constant(WString(L"n")), Q::Variable(WString(value))));
    return command;
}

std::string Numbers(CConnection& connection)
{
    // The inner query sorts the rows before they are joined with commas, so rows 3 and 1 read
    // "1,3" whatever order they were inserted in.
    connection.ExecuteQuery(L"SELECT group_concat(n) FROM (SELECT n FROM Numbers ORDER BY n)");
    return String::ConvertToStdString(connection.GetValue(0, 0u));
}

// Each stored table and autoindex with the SQL that made it, in the order made.
std::string StoredSchema(CConnection& connection)
{
    // An autoindex has no SQL of its own. Without ifnull, joining its NULL would make the whole
    // line NULL, and group_concat would silently drop it.
    connection.ExecuteQuery(L"SELECT group_concat(type || ' ' || name || ' ' || ifnull(sql, ''), "
                            L"char(10)) FROM (SELECT * FROM sqlite_master ORDER BY rowid)");
    return String::ConvertToStdString(connection.GetValue(0, 0u));
}

std::set<std::string> FolderEntries(const fs::path& folder)
{
    // Lists names at the top level only. The set makes the result independent of the order in
    // which the folder is read.
    std::set<std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder))
        entries.insert(entry.path().filename().string());
    return entries;
}

} // namespace

TEST(SqliteProductionDatabaseConfiguration, IsTheSharedInMemoryDatabase)
{
    SqliteProductionDatabaseConfiguration configuration;
    Quenta::Database::SqliteConnectionParams& params = configuration.GetSqliteParams();
    EXPECT_TRUE(params.bPersistent);
    EXPECT_TRUE(params.bInMemory);
    // With the shared cache, connections in this process that use this name see one database.
    // Plain ":memory:" would give each connection a database of its own.
    EXPECT_EQ("file::memory:?cache=shared", String::ConvertToStdString(params.path.GetPath()));
    EXPECT_EQ(0u, configuration.GetQueryCache().GetCount());
}

TEST(SqliteProductionDatabaseConfiguration, CommandsDifferingInValuesShareOneCachedSql)
{
    SqliteProductionDatabaseConfiguration configuration;
    std::unique_ptr<CConnection> connection(configuration.CreateConnection());
    connection->ExecuteNonQuery(L"CREATE TABLE Numbers (n integer)");
    connection->ExecuteNonQuery(L"INSERT INTO Numbers VALUES (1), (2), (3)");

    // The temporary command lives until the end of the full statement, so it may be dereferenced
    // here, but the generator's result must not be kept as a pointer into it.
    const WString first = configuration.GetGenerator().Generate(*DeleteWhereNumberIs(L"1"));
    const WString second = configuration.GetGenerator().Generate(*DeleteWhereNumberIs(L"2"));
    EXPECT_EQ(String::ConvertToStdString(first), String::ConvertToStdString(second));
    // The second command finds the entry the first one left, so the count stays at 1.
    EXPECT_EQ(1u, configuration.GetQueryCache().GetCount());

    // Each run binds its own value into the shared text.
    for (int value : {1, 3}) {
        // The list is new in each round, so one value is bound per run. Rows 1 and 3 are deleted
        // and "2" remains, although 2 was in the second command: the bound value decides, not the
        // one the SQL was generated from.
        Quenta::Orm::TVariableList values;
        values.Insert(Quenta::Orm::stVariable(Quenta::CVariantValue(value)));
        EXPECT_TRUE(connection->ExecuteNonQuery(first.c_str(), values));
    }
    EXPECT_EQ("2", Numbers(*connection));
}

TEST(SqliteProductionDatabaseConfiguration, DatabaseLivesOnlyInMemoryAndOnlyWithTheConfiguration)
{
    // SQLite would create an ordinary file in the working folder if it did not read the path as a
    // URI, so the folder is compared before and after.
    const std::set<std::string> before = FolderEntries(fs::current_path());
    const Quenta::Orm::ModelMap::CModelMap& map = OrmModel::BuildProjectModelMap();
    // The bundle wants a non-const pointer, but the map is shared by the whole process and must
    // not be changed through it. Creating the database needs neither a repository map nor an
    // object factory.
    Quenta::Orm::stOrmModelBundle bundle(const_cast<Quenta::Orm::ModelMap::CModelMap*>(&map),
                                         nullptr, nullptr);
    {
        SqliteProductionDatabaseConfiguration configuration;
        configuration.CreateDatabase(bundle, true);
        std::unique_ptr<CConnection> connection(configuration.CreateConnection());
        connection->ExecuteQuery(L"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND "
                                 L"name NOT LIKE 'sqlite_%'");
        EXPECT_EQ(std::to_string(map.GetEntities().GetCount()),
                  String::ConvertToStdString(connection->GetValue(0, 0u)));
    }
    EXPECT_EQ(before, FolderEntries(fs::current_path()));

    SqliteProductionDatabaseConfiguration again;
    std::unique_ptr<CConnection> connection(again.CreateConnection());
    // No filter this time: the count also includes indexes and SQLite's own tables, so 0 means
    // that nothing at all survived.
    connection->ExecuteQuery(L"SELECT count(*) FROM sqlite_master");
    EXPECT_EQ("0", String::ConvertToStdString(connection->GetValue(0, 0u)));
}

TEST(SqliteProductionDatabaseConfiguration, UpgradeKeepsTheVersion)
{
    SqliteProductionDatabaseConfiguration configuration;
    Quenta::Orm::stOrmModelBundle bundle(
        const_cast<Quenta::Orm::ModelMap::CModelMap*>(&OrmModel::BuildProjectModelMap()), nullptr,
        nullptr);
    // The last value is one below the largest 32-bit signed integer, so the version must come back
    // unchanged at both ends of the range.
    for (int version : {0, 1, 3, 2147483646})
        EXPECT_EQ(version, configuration.UpgradeDatabase(bundle, version));
}

TEST(SqliteProductionDatabaseConfiguration, BuiltInSchemaStatementsAreTheGeneratedOnes)
{
    SqliteProductionDatabaseConfiguration configuration;
    const Quenta::Orm::ModelMap::CModelMap& map = OrmModel::BuildProjectModelMap();
    Quenta::Orm::stOrmModelBundle bundle(const_cast<Quenta::Orm::ModelMap::CModelMap*>(&map),
                                         nullptr, nullptr);
    Quenta::Orm::CDatabaseCreator creator(configuration.GetGenerator(), map, bundle.staticMap,
                                          bundle.priorityLevels);
    std::vector<std::string> builtIn;
    // The array ends with a null pointer instead of carrying a length, so that terminator has to
    // stay last.
    for (const wchar_t* const* pStatement = Configuration::ProjectSchemaStatements();
         *pStatement != nullptr; ++pStatement)
        builtIn.push_back(String::ConvertToStdString(WString(*pStatement)));
    std::vector<std::string> made;
    for (const WString& statement : creator.GetCreateStatements())
        made.push_back(String::ConvertToStdString(statement));
    // The vectors are compared element by element. A model change that alters the text or the
    // position of a statement fails here until the built-in list matches again.
    EXPECT_EQ(made, builtIn);
    EXPECT_EQ(map.GetEntities().GetCount(), builtIn.size());

    configuration.CreateDatabase(bundle, true);
    std::unique_ptr<CConnection> connection(configuration.CreateConnection());
    const std::string stored = StoredSchema(*connection);
    // Guards the final comparison, which two empty schemas would also pass.
    ASSERT_NE("", stored);

    // The same tables, in the same order, as the statements generated one by one.
    Quenta::Database::SqliteConnectionParams params;
    // A private database, apart from the shared one that CreateDatabase has just filled, so the
    // same table names can be created again without a clash.
    params.path = Quenta::CFilePath(L":memory:");
    std::unique_ptr<CConnection> generated(configuration.GetAdapter()->OpenConnection(params));
    creator.CreateTables(*generated, false);
    EXPECT_EQ(StoredSchema(*generated), stored);
}
