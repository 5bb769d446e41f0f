// The MySQL dialect's statements run on a real server: the model's tables and every statement
// kind the stylesheet writes, checked by the rows that come back.
#include "mariadbserver.h"

#include <tests/qnOrm/qnormtestfakes.h>
#include <tests/qnOrm/recordingconnection.h>
#include <tests/qnOrm/sqliteschemacheck.h>

#include <OrmModel/schema/projectmodelmap.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/qql/cast.h>
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/isnull.h>
#include <qnOrm/qql/jointablebyexpr.h>
#include <qnOrm/qql/more.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygenerator.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>
#include <qnOrm/qql/queryGenerator/qqlstylesheets.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/qql/tabledefbyname.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/qql/variable.h>
#include <qnOrm/queryCreator/databasecreator.h>
#include <qnOrm/utility/modelentityprioritylevel.h>
#include <qnOrm/utility/modelobjectstaticmap.h>

#include <qnCore/qnString/stringconversions.h>

#include <gtest/gtest.h>

#include <QtCore/QByteArray>
#include <QtCore/QFile>
#include <QtCore/QString>

#include <algorithm>
#include <iostream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace MM = Quenta::Orm::ModelMap;
namespace Q = Quenta::Orm::Qql;
using MySqlTest::CMariaDbServer;
using MySqlTest::CMariaDbSession;
using Quenta::Orm::stVariable;
typedef String::CSmartString<wchar_t> WStr;
typedef CMariaDbSession::TRows TRows;

namespace
{

// Stops the server of the executable once every case has run.
class CMariaDbEnvironment : public testing::Environment
{
public:
    // StartSeconds is read before StopShared deletes the server that the pointer refers to.
    // Server() goes through Get, so it starts the server if no case has done so.
    void TearDown() override
    {
        if (CMariaDbServer* pServer = Server(); pServer != nullptr)
            std::cout << "mariadbd started in " << pServer->StartSeconds() << " s\n";
        CMariaDbServer::StopShared();
    }
    // Turns a failed start into null and keeps its message for SetUp to show. Null also comes back
    // when the program is not installed, which SetUp rules out first.
    static CMariaDbServer* Server()
    {
        try {
            return CMariaDbServer::Get();
        } catch (const std::exception& e) {
            Error() = e.what();
            return nullptr;
        }
    }
    static std::string& Error()
    {
        static std::string error;
        return error;
    }
};

// GoogleTest takes ownership of the environment, so nothing here deletes it. Registering it does
// not start the server; that waits for the first case that asks.
testing::Environment* const g_pEnvironment =
    testing::AddGlobalTestEnvironment(new CMariaDbEnvironment);

std::string N(const WStr& text)
{
    return String::ConvertToStdString(text);
}

// Generator over the MySQL stylesheet, as a configuration of that dialect would hold it.
class CMySqlGenerator
{
public:
    CMySqlGenerator() : generator(adapter, OpenStylesheet(), cache) {}

    // The SQL of the tree with its marks replaced by the values' SQL texts.
    std::string Sql(const Q::CommandObject& command, const std::vector<stVariable>& values = {})
    {
        // The values go in by position, the first for the first Q::Variable mark of the statement.
        // An update thus takes the values of its set columns before those of its condition.
        Quenta::Orm::TVariableList list;
        for (const stVariable& value : values)
            list.Insert(value);
        return N(generator.ReplaceVariableMarksByValues(generator.Generate(command), list, false,
                                                        false));
    }

    // Members are built in the order of declaration, and the generator is constructed from the
    // adapter and the cache, so both have to stay above it.
    QnOrmTest::CQuotingAdapter adapter;
    Q::CQqlQueryGeneratorCacheSimple cache;
    Q::CQqlQueryGenerator generator;

private:
    static boost::shared_ptr<Quenta::CAbstractFile> OpenStylesheet()
    {
        Q::QqlStylesheets::Register();
        QFile file(QString::fromWCharArray(Q::QqlStylesheets::kMySql));
        file.open(QIODevice::ReadOnly);
        const QByteArray bytes = file.readAll();
        return boost::shared_ptr<Quenta::CAbstractFile>(new QnOrmTest::CBytesFile(
            std::string(bytes.constData(), static_cast<std::size_t>(bytes.size())),
            Q::QqlStylesheets::kMySql));
    }
};

// GoogleTest builds a new fixture for each case, so each has its own generator, but the server and
// its databases are shared. Cases stay apart by the database name they pass to Session.
class MySqlDialect : public testing::Test
{
protected:
    void SetUp() override
    {
        // A missing program skips the case, while one that is installed but does not start fails
        // it with the kept message. Either way the test body does not run.
        if (CMariaDbServer::Program().empty())
            GTEST_SKIP() << "mariadbd is not installed (Debian package mariadb-server; "
                            "scripts/install-deps.sh installs it)";
        pServer = CMariaDbEnvironment::Server();
        ASSERT_NE(pServer, nullptr) << CMariaDbEnvironment::Error();
    }

    std::unique_ptr<CMariaDbSession> Session(const std::string& database)
    {
        return std::make_unique<CMariaDbSession>(*pServer, database);
    }

    CMariaDbServer* pServer = nullptr;
    CMySqlGenerator mysql;
};

// The registered description of the SQLite tests without what MySQL does not keep the same
// way: the case rule (a collation of texts only) and deferred keys (MySQL has none).
std::string DescribeRegisteredTable(const MM::CEntityMap& entity)
{
    // The space in front goes with the flag, so what remains can be compared as plain text with
    // the server's lines.
    static const std::regex kNotKept(" (nocase|deferred)=[01]");
    return std::regex_replace(QnOrmTest::DescribeRegisteredTable(entity), kNotKept, "");
}

// The same description as the server keeps it: "name notnull=N pk=N" a column, then
// "fk (from,...) -> table(to,...)" a foreign key, sorted.
std::string DescribeStoredTable(CMariaDbSession& session, const std::string& schema,
                                const std::string& table)
{
    const std::string where =
        " WHERE TABLE_SCHEMA = '" + schema + "' AND TABLE_NAME = '" + table + "'";
    std::ostringstream text;
    // MySQL names each primary key PRIMARY, and ORDINAL_POSITION counts from 1 within the key, not
    // within the table. For a key (b, a) in a table of a, b and c the lines end in pk=2, pk=1 and
    // pk=0.
    const TRows keyColumns = session.Rows(
        "SELECT COLUMN_NAME, ORDINAL_POSITION FROM information_schema.KEY_COLUMN_USAGE" + where
        + " AND CONSTRAINT_NAME = 'PRIMARY'");
    for (const auto& column : session.Rows("SELECT COLUMN_NAME, IS_NULLABLE FROM "
                                           "information_schema.COLUMNS"
                                           + where + " ORDER BY ORDINAL_POSITION")) {
        std::string keyPosition = "0";
        for (const auto& key : keyColumns) {
            if (key[0] == column[0])
                keyPosition = key[1];
        }
        text << column[0] << " notnull=" << (column[1] == "NO") << " pk=" << keyPosition << "\n";
    }
    std::vector<std::string> keys;
    std::string constraint;
    std::string from;
    std::string to;
    std::string target;
    // Ends the foreign key gathered so far. Before the first row the constraint name is empty, so
    // nothing is added then.
    auto flush = [&] {
        if (!constraint.empty())
            keys.push_back("fk (" + from + ") -> " + target + "(" + to + ")\n");
        from.clear();
        to.clear();
    };
    // The view also lists primary and unique keys, which refer to no table and are left out by the
    // NULL test. The order puts a constraint's rows side by side with its columns in key order,
    // which the change of name below relies on. Two rows, a to x and b to y of table t, become "fk
    // (a,b) -> t(x,y)".
    for (const auto& row : session.Rows(
             "SELECT CONSTRAINT_NAME, COLUMN_NAME, REFERENCED_TABLE_NAME, REFERENCED_COLUMN_NAME "
             "FROM information_schema.KEY_COLUMN_USAGE"
             + where + " AND REFERENCED_TABLE_NAME IS NOT NULL ORDER BY CONSTRAINT_NAME, "
                       "ORDINAL_POSITION")) {
        if (row[0] != constraint) {
            flush();
            constraint = row[0];
        }
        from += (from.empty() ? "" : ",") + row[1];
        to += (to.empty() ? "" : ",") + row[3];
        target = row[2];
    }
    // No change of name follows the last constraint, so it is added here.
    flush();
    // The rows came ordered by constraint name, which the text does not show; sorting makes the
    // result independent of those names.
    std::sort(keys.begin(), keys.end());
    for (const std::string& key : keys)
        text << key;
    return text.str();
}

// Cells are split by a bar and each row ends in a line break, so a row of 1 and Sales gives
// "1|Sales". No rows give the empty text, and a bar inside a cell is not escaped.
std::string Joined(const TRows& rows)
{
    std::string text;
    for (const auto& row : rows) {
        for (std::size_t i = 0; i < row.size(); ++i)
            text += (i == 0 ? "" : "|") + row[i];
        text += "\n";
    }
    return text;
}

stVariable V(const Quenta::CVariantValue& value)
{
    return stVariable(value);
}

} // namespace

// Works in two stages: the creator writes its statements to a recording connection, then the
// recorded texts run on the server. The server's catalog is then compared with the model's
// registered description, table by table.
TEST_F(MySqlDialect, TheModelsTablesAreCreatedAsRegistered)
{
    const MM::CModelMap& map = OrmModel::BuildProjectModelMap();
    MM::CModelObjectStaticMap staticMap(&map);
    MM::CModelEntityPriorityLevel levels(&map);
    QnOrmTest::CRecordingConnection recorder;
    QnOrmTest::CPlainParams params;
    recorder.Open(params);
    Quenta::Orm::CDatabaseCreator(mysql.generator, map, staticMap, levels)
        .CreateTables(recorder, false);

    // The model's references run in cycles (a project and its attributes refer to each other),
    // so no order of the tables has every referred table first: the checks are off while the
    // tables are made, as a MySQL configuration runs such scripts.
    auto session = Session("model");
    // The setting holds for this session only, so the creates have to run on the same one.
    ASSERT_EQ("", session->Execute("SET FOREIGN_KEY_CHECKS = 0;"));
    int statements = 0;
    for (const std::string& entry : recorder.log) {
        if (entry.compare(0, 5, "send ") != 0)
            continue;
        ++statements;
        const std::string sql = entry.substr(5);
        EXPECT_EQ("", session->Execute(sql)) << sql;
    }
    int entities = 0;
    for (const MM::CEntityMap* pEntity : map.GetEntities())
        entities += pEntity != nullptr ? 1 : 0;
    // One statement an entity is expected, so keys and indexes have to come inside it. The next
    // count asks the server itself which tables it now has.
    EXPECT_EQ(entities, statements);
    EXPECT_EQ(std::to_string(entities),
              session->Value("SELECT count(*) FROM information_schema.TABLES WHERE TABLE_SCHEMA "
                             "= 'model'"));
    for (const MM::CEntityMap* pEntity : map.GetEntities()) {
        SCOPED_TRACE(N(pEntity->GetName()));
        EXPECT_EQ(DescribeRegisteredTable(*pEntity),
                  DescribeStoredTable(*session, "model", N(pEntity->GetName())));
    }
}

// The steps build on each other: the inserts leave departments 1 to 3, the update changes 2, the
// select reads the result and the delete leaves 1. A value changed in one step can therefore alter
// the rows that later steps expect.
TEST_F(MySqlDialect, EveryStatementKindRunsAndGivesItsRows)
{
    auto session = Session("kinds");
    // Two tables as the model's are made: an auto-increment key, a relation, a unique index on
    // a case-insensitive text and texts with and without a size.
    Q::CreateCommand status(L"status");
    status.GetColumnList().AddColumn(L"id", L"integer", -1, false, nullptr);
    status.GetColumnList().AddColumn(L"label", L"string", -1, true, nullptr);
    status.GetPrimaryKey().AddColumn(L"id");
    Q::CreateCommand department(L"department");
    department.GetColumnList().AddColumn(L"id", L"integer", -1, false, nullptr);
    department.GetColumnList().AddColumn(L"status_id", L"integer", -1, true, nullptr);
    department.GetColumnList()
        .AddColumn(L"name", L"string", -1, false, nullptr)
        .SetCaseSensitive(false);
    // The only column with a size; the others pass -1 for none.
    department.GetColumnList().AddColumn(L"code", L"string", 16, true, nullptr);
    department.GetColumnList().AddColumn(L"budget", L"double", -1, true, nullptr);
    department.GetColumnList().AddColumn(L"opened", L"datetime", -1, true, nullptr);
    department.GetColumnList().AddColumn(L"active", L"bool", -1, true, nullptr);
    department.GetColumnList().AddColumn(L"notes", L"text", -1, true, nullptr);
    department.GetPrimaryKey().AddColumn(L"id");
    // The inserts below leave id out, so the server has to number the rows from 1.
    department.GetPrimaryKey().GetAutoIncrement().SetValue(true);
    department.GetRelationList().AddRelation(L"FK_STATUS", WStr(L"status"), L"status_id", L"id");
    department.GetIndexList().AddIndex(L"IX_NAME", Q::enmIndexTypeUnique).AddColumn(L"name");
    // Foreign key checks are on in this session, so status has to exist before department refers
    // to it.
    for (const Q::CommandObject* pCreate : {static_cast<Q::CommandObject*>(&status),
                                            static_cast<Q::CommandObject*>(&department)}) {
        const std::string sql = mysql.Sql(*pCreate);
        ASSERT_EQ("", session->Execute(sql)) << sql;
    }

    // Inserts with every kind of value; the key of department comes from the server.
    Q::InsertCommand addStatus(L"status");
    addStatus.GetColumnValuePairList().Add(L"id", Q::Variable());
    addStatus.GetColumnValuePairList().Add(L"label", Q::Variable());
    for (const auto& row : {std::make_pair(1, L"open"), std::make_pair(2, L"closed")}) {
        const std::string sql = mysql.Sql(addStatus, {V(row.first), V(WStr(row.second))});
        ASSERT_EQ("", session->Execute(sql)) << sql;
    }
    Q::InsertCommand addDepartment(L"department");
    for (const wchar_t* column :
         {L"status_id", L"name", L"code", L"budget", L"opened", L"active", L"notes"})
        addDepartment.GetColumnValuePairList().Add(column, Q::Variable());
    // The rows cover an apostrophe and a letter outside ASCII, NULL as number, date and text (the
    // null pointer), and an empty text that must stay different from NULL. Archive has no status,
    // which the foreign key allows and which the join and the delete later depend on.
    const std::vector<std::vector<stVariable>> departments = {
        {V(1), V(WStr(L"Sales")), V(WStr(L"4")), V(2.5), V(Quenta::CTime(2020, 2, 29, 12, 30)),
         V(true), V(WStr(L"O'Brien's \u00e9quipe"))},
        {V(2), V(WStr(L"Research")), V(WStr(L"12")), V(Quenta::CVariantValue()),
         V(Quenta::CVariantValue()), V(false), V(WStr(static_cast<const wchar_t*>(nullptr)))},
        {V(Quenta::CVariantValue()), V(WStr(L"Archive")), V(WStr(L"3")), V(0.0),
         V(Quenta::CTime(2001, 1, 1)), V(false), V(WStr(L""))},
    };
    for (const auto& values : departments) {
        const std::string sql = mysql.Sql(addDepartment, values);
        ASSERT_EQ("", session->Execute(sql)) << sql;
    }
    // Every cell arrives as text: true is 1, 0.0 is 0, and the two escaped bytes are the accented
    // letter in UTF-8.
    EXPECT_EQ("1|1|Sales|4|2.5|2020-02-29 12:30:00|1|O'Brien's \xc3\xa9quipe\n"
              "2|2|Research|12|NULL|NULL|0|NULL\n"
              "3|NULL|Archive|3|0|2001-01-01 00:00:00|0|\n",
              Joined(session->Rows("SELECT * FROM department ORDER BY id")));
    // The unique index compares without regard to case, as the column asks.
    const std::string twin =
        mysql.Sql(addDepartment, {V(1), V(WStr(L"SALES")), V(WStr(L"")), V(1.0),
                                  V(Quenta::CVariantValue()), V(true), V(WStr(L""))});
    // Status 1 exists, so the name is what clashes, with Sales; any message will do. Were the row
    // accepted, it would survive the delete and break the last check too.
    EXPECT_NE("", session->Execute(twin));

    // Update with a condition.
    Q::UpdateCommand rename(L"department");
    rename.GetColumnValuePairList().Add(L"name", Q::Variable());
    rename.GetColumnValuePairList().Add(L"budget", Q::Variable());
    rename.GetWhereConditions().SetCondition(
        Q::Equal(Q::ObjectName(WStr(L"department"), WStr(L"id")), Q::Variable()));
    std::string sql = mysql.Sql(rename, {V(WStr(L"Research & Development")), V(4.25), V(2)});
    ASSERT_EQ("", session->Execute(sql)) << sql;

    // Select with a join, a condition group with a cast, an order and a limit: Sales (code 4,
    // status open) is left out.
    Q::SelectCommand select;
    select.GetColumnList().AddColumn(Q::ObjectName(WStr(L"d"), WStr(L"name")), WStr(L"name"));
    select.GetColumnList().AddColumn(Q::ObjectName(WStr(L"s"), WStr(L"label")),
                                     WStr(static_cast<const wchar_t*>(nullptr)));
    // The casts go both ways: code from text to number, budget from number to text, where 4.25
    // must come back as 4.25.
    select.GetColumnList().AddColumn(Q::Cast(Q::ObjectName(WStr(L"d"), WStr(L"code")), L"integer"),
                                     WStr(L"number"));
    select.GetColumnList().AddColumn(Q::Cast(Q::ObjectName(WStr(L"d"), WStr(L"budget")), L"string"),
                                     WStr(L"budget_text"));
    select.GetFromSource().SetTable(Q::TableDefByName(WStr(L"department"), L"d"));
    // The left join keeps Archive, whose status_id is NULL; its s.label and s.id are then NULL.
    select.GetFromSource().GetJoinTables().Insert(
        Q::JoinTableByExpr(Q::TableDefByName(WStr(L"status"), L"s"),
                           Q::Equal(Q::ObjectName(WStr(L"d"), WStr(L"status_id")),
                                    Q::ObjectName(WStr(L"s"), WStr(L"id"))),
                           WStr(L"LEFT JOIN")));
    // Sales fails both tests (4 is not more than 5, and it has a status), Research passes by 12 >
    // 5, and Archive has only 3 but passes because s.id is NULL.
    Q::Group where(Quenta::Orm::enmGroupOperatorOr);
    where.Insert(Q::More(Q::Cast(Q::ObjectName(WStr(L"d"), WStr(L"code")), L"integer"),
                         Q::Variable()));
    where.Insert(Q::IsNull(Q::ObjectName(WStr(L"s"), WStr(L"id"))));
    select.GetWhereConditions().SetCondition(where);
    select.GetResultModificators().GetOrderByList().AddOrderBy(
        Q::ObjectName(WStr(L"d"), WStr(L"name")), true);
    // Ten is more than the two rows that match, so the limit is run but cuts nothing off.
    select.GetResultModificators().GetOffsetLimit().SetLimit(10);
    sql = mysql.Sql(select, {V(5)});
    EXPECT_EQ("Archive|NULL|3|0\n"
              "Research & Development|closed|12|4.25\n",
              Joined(session->Rows(sql)))
        << sql;

    // Delete with a cast in its condition.
    Q::DeleteCommand remove(L"department");
    // Research goes by its code 12 and Archive by its missing status; Sales, with code 4 and
    // status 1, matches neither and stays. The columns carry the full table name, as this command
    // sets no alias.
    Q::Group which(Quenta::Orm::enmGroupOperatorOr);
    which.Insert(Q::Equal(Q::Cast(Q::ObjectName(WStr(L"department"), WStr(L"code")), L"integer"),
                          Q::Variable()));
    which.Insert(Q::IsNull(Q::ObjectName(WStr(L"department"), WStr(L"status_id"))));
    remove.GetWhereConditions().SetCondition(which);
    sql = mysql.Sql(remove, {V(12)});
    ASSERT_EQ("", session->Execute(sql)) << sql;
    EXPECT_EQ("1|Sales\n", Joined(session->Rows("SELECT id, name FROM department ORDER BY id")));
}
