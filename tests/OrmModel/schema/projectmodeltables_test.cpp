/*
 * Creates the tables of the project model on an in-memory SQLite database and compares what SQLite
 * stored with what the map registered. The fixture builds its lookups from the shared map, opens a
 * connection and runs CDatabaseCreator on it, so each test starts with its own empty tables. The
 * first tests read the schema back through DescribeStoredTable() or Value(), while the last two
 * insert rows to see collation and NULL at work.
 */
#include "../../qnOrm/sqliteschemacheck.h"
#include "../../qnOrm/sqlitegenerator.h"

#include <OrmModel/schema/projectmodelmap.h>

#include <qnOrm/dbConnection/connection/sqliteconnection.h>
#include <qnOrm/dbConnection/connection/sqliteconnectionparams.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/queryCreator/databasecreator.h>
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>
#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace MM = Quenta::Orm::ModelMap;
typedef String::CSmartString<wchar_t> WString;

namespace
{

std::string N(const WString& text)
{
    return String::ConvertToStdString(text);
}

// The model database as the application context lays it out: every table, in level order, on
// in-memory SQLite with the real stylesheet.
class ProjectModelTables : public testing::Test
{
protected:
    ProjectModelTables()
        : map(OrmModel::BuildProjectModelMap()), staticMap(&map), levels(&map),
          connection(std::make_unique<Quenta::Database::CSqliteConnection>())
    {
        Quenta::Database::SqliteConnectionParams params;
        // An in-memory database lives as long as its connection, so Open() has to come before
        // CreateTables(), and nothing is carried into the next test.
        params.path = Quenta::CFilePath(L":memory:");
        connection->Open(params);
        Quenta::Orm::CDatabaseCreator(sqlite.generator, map, staticMap, levels)
            .CreateTables(*connection, false);
    }

    const MM::CEntityMap& EntityNamed(const char* name) const
    {
        for (const MM::CEntityMap* pEntity : map.GetEntities()) {
            if (N(pEntity->GetName()) == name)
                return *pEntity;
        }
        throw std::runtime_error(std::string("no entity ") + name);
    }

    std::string Value(const wchar_t* sql)
    {
        // A statement that fails and one that returns no row both give "failed", which no expected
        // value equals, so neither can pass for a count of 0.
        if (!connection->ExecuteQuery(sql) || connection->GetRowCount() == 0)
            return "failed";
        return N(connection->GetValue(0, 0u));
    }

    // Declared first because staticMap and levels are built from it, and members are initialised
    // in the order of their declaration.
    const MM::CModelMap& map;
    MM::CModelObjectStaticMap staticMap;
    MM::CModelEntityPriorityLevel levels;
    QnOrmTest::CSqliteGenerator sqlite;
    std::unique_ptr<Quenta::Database::CSqliteConnection> connection;
};

} // namespace

TEST_F(ProjectModelTables, EveryTableIsStoredAsRegistered)
{
    // SQLite keeps tables of its own under names starting with sqlite_, such as sqlite_sequence
    // for AUTOINCREMENT; they are left out so that the count equals the 34 entities.
    EXPECT_EQ("34", Value(L"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT "
                          L"LIKE 'sqlite_%'"));
    for (const MM::CEntityMap* pEntity : map.GetEntities()) {
        SCOPED_TRACE(N(pEntity->GetName()));
        EXPECT_EQ(QnOrmTest::DescribeRegisteredTable(*pEntity),
                  QnOrmTest::DescribeStoredTable(*connection, N(pEntity->GetName())));
    }
}

TEST_F(ProjectModelTables, TablesOfTellingEntities)
{
    // A key made of two foreign keys; a self-reference checked at commit; a key word as name.
    EXPECT_EQ("mvcFramework_id notnull=1 pk=1 nocase=0\normFramework_id notnull=1 pk=2 nocase=0\n"
              "fk (mvcFramework_id) -> MvcFramework(id) deferred=0\n"
              "fk (ormFramework_id) -> OrmFramework(id) deferred=0\n",
              QnOrmTest::DescribeStoredTable(*connection, "MvcWithOrm"));
    EXPECT_EQ("id notnull=1 pk=1 nocase=0\nkey notnull=0 pk=0 nocase=1\n"
              "value notnull=0 pk=0 nocase=1\nattribute_id notnull=0 pk=0 nocase=0\n"
              "attributeType_id notnull=1 pk=0 nocase=0\nownerProject_id notnull=1 pk=0 nocase=0\n"
              "rootAttribute_id notnull=0 pk=0 nocase=0\n"
              "fk (attributeType_id) -> AttributeType(id) deferred=0\n"
              "fk (attribute_id) -> Attribute(id) deferred=1\n"
              "fk (ownerProject_id) -> Project(id) deferred=0\n"
              "fk (rootAttribute_id) -> Attribute(id) deferred=0\n",
              QnOrmTest::DescribeStoredTable(*connection, "Attribute"));
    // transactionId is a double and still has nocase=1: the collation follows the column's role as
    // data, not its type.
    EXPECT_EQ("projectId notnull=1 pk=1 nocase=0\ntransactionId notnull=1 pk=0 nocase=1\n",
              QnOrmTest::DescribeStoredTable(*connection, "UndoRedoState"));
    // Index and unique are SQL key words and need the brackets. The table is empty, so 0 shows
    // that the statement was accepted.
    EXPECT_EQ("0", Value(L"SELECT count(*) FROM [Index] WHERE [unique] = 1"));
}

TEST_F(ProjectModelTables, ExactlyTwoForeignKeysAreDeferred)
{
    // sqlite_master keeps the CREATE TABLE text, so this counts tables that contain the word;
    // which key of a table is deferred shows in the stored descriptions.
    EXPECT_EQ("2", Value(L"SELECT count(*) FROM sqlite_master WHERE type = 'table' AND sql LIKE "
                         L"'%DEFERRABLE%'"));
    EXPECT_EQ("Attribute,Region",
              Value(L"SELECT group_concat(name) FROM (SELECT name FROM sqlite_master WHERE type = "
                    L"'table' AND sql LIKE '%DEFERRABLE%' ORDER BY name)"));
}

TEST_F(ProjectModelTables, DataColumnsCompareWithoutCaseForeignKeysWithIt)
{
    // No ProjectCfg row exists, so this insert needs foreign keys to be unenforced on the
    // connection. The reference is made of letters because digits have no case to compare.
    ASSERT_TRUE(connection->ExecuteNonQuery(
        L"INSERT INTO DataType(name, projectCfg_id) VALUES ('Integer', 'cfg')", nullptr));
    EXPECT_EQ("1", Value(L"SELECT count(*) FROM DataType WHERE name = 'INTEGER'"));
    EXPECT_EQ("0", Value(L"SELECT count(*) FROM DataType WHERE projectCfg_id = 'CFG'"));
    EXPECT_EQ("1", Value(L"SELECT count(*) FROM DataType WHERE projectCfg_id = 'cfg'"));
}

TEST_F(ProjectModelTables, AnInsertLeavingOutANullableColumnStoresNull)
{
    const MM::CEntityMap& module = EntityNamed("Module");
    std::unique_ptr<Quenta::Orm::Qql::InsertCommand> insert(
        Quenta::Orm::Qql::CQqlDataManipulationCreator::CreateInsertCommand(module));
    // With id disabled the statement omits it and leaves the key to SQLite.
    insert->GetColumnValuePairList().GetByColumn(L"id").SetEnabled(false);
    // The values carry no column name, so they are added in field order, one for each column still
    // enabled; a disabled column must add none, or the later values would shift.
    Quenta::Orm::TVariableList values;
    for (const MM::CFieldMap* pField : module.GetFieldList()) {
        const std::string name = N(pField->GetName());
        if (name == "id")
            continue;
        if (name == "importExportFormat_id" || name == "attribute_id") {
            insert->GetColumnValuePairList()
                .GetByColumn(pField->GetName().c_str())
                .SetEnabled(false);
        } else if (pField->GetDataType() == WString(L"integer")) {
            values.Insert(Quenta::Orm::stVariable(Quenta::CVariantValue(1)));
        } else {
            values.Insert(Quenta::Orm::stVariable(Quenta::CVariantValue(WString(L"x"))));
        }
    }
    const WString sql = sqlite.generator.Generate(*insert);
    ASSERT_TRUE(connection->ExecuteNonQuery(sql.c_str(), values)) << N(sql);
    // typeof() gives the text null for a missing value; joining the columns themselves with ||
    // would make the whole result NULL.
    EXPECT_EQ("null|null", Value(L"SELECT typeof(importExportFormat_id) || '|' || "
                                 L"typeof(attribute_id) FROM Module"));
}
