#include "dialectcommands.h"
#include "dialecttestsupport.h"
#include "qqltestsupport.h"

#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/qqlsamplecommands.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace QqlTest;
namespace Q = Quenta::Orm::Qql;

namespace {

typedef std::function<std::unique_ptr<Quenta::Metadata::BaseObject>()> Builder;

struct GoldenCase
{
    const char* name;
    Builder build;
    const char* sql;
    // Tables the statement needs; null when SQLite must not run it (a text-only rule).
    const char* setup;
};

template <class T>
std::unique_ptr<Quenta::Metadata::BaseObject> Own(std::unique_ptr<T> node)
{
    return std::unique_ptr<Quenta::Metadata::BaseObject>(node.release());
}

template <class T>
Builder CopyOf(const T& sample)
{
    return [&sample] {
        return std::unique_ptr<Quenta::Metadata::BaseObject>(
            &sample.Duplicate()->template GetAs<Quenta::Metadata::BaseObject>());
    };
}

Builder Sample(int number)
{
    return [number] {
        return std::unique_ptr<Quenta::Metadata::BaseObject>(
            Q::QqlSampleCommands::GetCreateSample(number).Duplicate());
    };
}

const char kDepartment[] = "CREATE TABLE department(id, name, status_id); CREATE TABLE status(id);";
const char kTable[] = "CREATE TABLE t(a, b, id);";

const char kSample1Columns[] = "CREATE TABLE [contact](\n"
                               "  [id] integer NOT NULL,\n"
                               "  [name] text(255) NOT NULL,\n"
                               "  [age] integer,\n"
                               "  [isWoman] integer NOT NULL DEFAULT 0";

std::string Sample1With(const std::string& rest) { return kSample1Columns + rest; }

std::vector<GoldenCase> Cases()
{
    std::vector<GoldenCase> cases;
    cases.push_back({"select example", [] { return Own(DepartmentSelect()); },
                     "SELECT\n"
                     "  [d].[id] AS id,\n"
                     "  [d].[name]\n"
                     "FROM\n"
                     "  [department] AS d\n"
                     "  LEFT JOIN [status] AS s ON [d].[status_id] = [s].[id]\n"
                     "WHERE\n"
                     "([d].[id] = [[?]])\n"
                     "ORDER BY \n"
                     "  [d].[name] ASC\n",
                     kDepartment});
    cases.push_back({"insert example", [] { return Own(DepartmentInsert()); },
                     "INSERT INTO [department]([id],[name]) VALUES ([[?]],[[?]]);\n", kDepartment});
    cases.push_back({"create example", [] { return Own(Table1Create()); },
                     "CREATE TABLE [Table1](\n"
                     "  [id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
                     "  [department_id] integer,\n"
                     "  [name] text COLLATE NOCASE,\n"
                     "    CONSTRAINT [FK_DEPARTMENT_ID] FOREIGN KEY ([department_id]) REFERENCES "
                     "[department]([id]) DEFERRABLE INITIALLY DEFERRED\n"
                     ");\n"
                     "CREATE UNIQUE INDEX [IX_UID] ON [Table1]([name]);\n"
                     "CREATE INDEX Table1_department_id ON [Table1]([department_id]\n"
                     ");\n",
                     ""});
    cases.push_back({"empty and one-member groups",
                     [] {
                         auto remove = std::make_unique<Q::DeleteCommand>(L"t");
                         Q::Group where(Quenta::Orm::enmGroupOperatorOr);
                         where.Insert(Q::Group(Quenta::Orm::enmGroupOperatorAnd));
                         Q::Group one(Quenta::Orm::enmGroupOperatorAnd);
                         one.Insert(Q::Equal(Q::ObjectName(WStr(L"t"), WStr(L"b")), Q::Variable()));
                         where.Insert(one);
                         remove->GetWhereConditions().SetCondition(where);
                         return Own(std::move(remove));
                     },
                     "DELETE FROM [t]\nWHERE\n((1=1) OR ([t].[b] = [[?]]));\n", kTable});
    cases.push_back(
        {"object names without first or second part",
         [] {
             auto select = std::make_unique<Q::SelectCommand>();
             select->GetColumnList().AddColumn(Q::ObjectName(WStr(L""), WStr(L"x")), WStr(L"e"));
             select->GetColumnList().AddColumn(Q::ObjectName(WStr(L"t"), WStr(L"")), WStr(L"f"));
             return Own(std::move(select));
         },
         "SELECT\n   AS e,\n  [t] AS f\nFROM\n", nullptr});
    cases.push_back({"keyword aliases",
                     [] {
                         auto select = std::make_unique<Q::SelectCommand>();
                         select->GetColumnList().AddColumn(Q::ObjectName(WStr(L"t"), WStr(L"a")),
                                                           WStr(L"default"));
                         select->GetColumnList().AddColumn(Q::ObjectName(WStr(L"t"), WStr(L"b")),
                                                           WStr(L"unique"));
                         select->GetFromSource().SetTable(Q::TableDefByName(WStr(L"t"), L"t"));
                         return Own(std::move(select));
                     },
                     "SELECT\n  [t].[a] AS [default],\n  [t].[b] AS [unique]\nFROM\n  [t] AS t\n",
                     kTable});
    // The test is exact: "Default" is not the keyword spelling the rule knows.
    cases.push_back({"alias Default left unchanged",
                     [] {
                         auto select = std::make_unique<Q::SelectCommand>();
                         select->GetColumnList().AddColumn(Q::Constant(WStr(L"1")),
                                                           WStr(L"Default"));
                         return Own(std::move(select));
                     },
                     "SELECT\n  1 AS Default\nFROM\n", nullptr});
    cases.push_back({"limit and offset", [] { return Own(LimitedSelect(10, 20)); },
                     "SELECT\n  [t].[a]\nFROM\n  [t] AS t\nLIMIT 10 OFFSET 20\n", kTable});
    cases.push_back({"offset alone writes nothing",
                     [] { return Own(LimitedSelect(2147483646, 20)); },
                     "SELECT\n  [t].[a]\nFROM\n  [t] AS t\n", kTable});
    cases.push_back(
        {"empty insert and a disabled pair",
         [] {
             auto insert = std::make_unique<Q::InsertCommand>(L"t");
             insert->GetColumnValuePairList().Add(L"a", Q::Variable()).SetEnabled(false);
             return Own(std::move(insert));
         },
         "INSERT INTO [t]() VALUES ();\n", nullptr});
    cases.push_back(
        {"insert with a disabled pair",
         [] {
             auto insert = std::make_unique<Q::InsertCommand>(L"t");
             insert->GetColumnValuePairList().Add(L"a", Q::Variable());
             insert->GetColumnValuePairList().Add(L"b", Q::Variable()).SetEnabled(false);
             insert->GetColumnValuePairList().Add(L"id", Q::Variable());
             return Own(std::move(insert));
         },
         "INSERT INTO [t]([a],[id]) VALUES ([[?]],[[?]]);\n", kTable});
    cases.push_back({"delete without where",
                     [] { return Own(std::make_unique<Q::DeleteCommand>(L"t")); },
                     "DELETE FROM [t];\n", kTable});
    cases.push_back(
        {"update with where",
         [] {
             auto update = std::make_unique<Q::UpdateCommand>(L"t");
             update->GetColumnValuePairList().Add(L"a", Q::Variable());
             update->GetColumnValuePairList().Add(L"b", Q::Cast(Q::Variable(), L"double"));
             update->GetWhereConditions().SetCondition(
                 Q::Equal(Q::ObjectName(WStr(L"id"), WStr(L"")), Q::Variable()));
             return Own(std::move(update));
         },
         "UPDATE [t] SET \n  [a] = [[?]],\n  [b] = CAST([[?]] AS real)\nWHERE\n[id] = [[?]];\n",
         kTable});
    cases.push_back(
        {"group by before order by",
         [] {
             auto select = LimitedSelect(5, 2147483646);
             Q::ResultModificators& modifiers = select->GetResultModificators();
             modifiers.GetOrderByList().AddOrderBy(Q::ObjectName(WStr(L"t"), WStr(L"a")), false);
             modifiers.GetGroupByList().AddGroupBy(Q::ObjectName(WStr(L"t"), WStr(L"a")));
             modifiers.GetGroupByList().AddGroupBy(Q::ObjectName(WStr(L"t"), WStr(L"b")));
             return Own(std::move(select));
         },
         "SELECT\n  [t].[a]\nFROM\n  [t] AS t\nGROUP BY \n  [t].[a],\n  [t].[b]\n"
         "ORDER BY \n  [t].[a] DESC\nLIMIT 5\n",
         kTable});
    cases.push_back({"two-column key with auto-increment keeps its key item",
                     [] {
                         auto create = std::make_unique<Q::CreateCommand>(L"link");
                         create->GetColumnList().AddColumn(L"a", L"integer", -1, false, nullptr);
                         create->GetColumnList().AddColumn(L"b", L"integer", -1, false, nullptr);
                         create->GetPrimaryKey().AddColumn(L"a");
                         create->GetPrimaryKey().AddColumn(L"b");
                         create->GetPrimaryKey().GetAutoIncrement().SetValue(true);
                         return Own(std::move(create));
                     },
                     "CREATE TABLE [link](\n  [a] integer NOT NULL,\n  [b] integer NOT NULL,\n"
                     "    PRIMARY KEY ([a],[b])\n);\n",
                     ""});
    cases.push_back({"empty create", [] { return Own(std::make_unique<Q::CreateCommand>()); },
                     "CREATE TABLE [](\n);\n", nullptr});
    cases.push_back({"drop without name",
                     [] { return Own(std::make_unique<Q::DropCommand>(nullptr)); },
                     "DROP TABLE IF EXISTS [];\n", ""});
    cases.push_back({"unknown data type",
                     [] {
                         auto create = std::make_unique<Q::CreateCommand>(L"u");
                         create->GetColumnList().AddColumn(L"a", L"(NULL)", -1, true, nullptr);
                         return Own(std::move(create));
                     },
                     "CREATE TABLE [u](\n  [a] ##UNKNOWN_TYPE##\n);\n", nullptr});
    // The samples of the node model.
    cases.push_back({"sample insert", CopyOf(Q::QqlSampleCommands::GetInsertSample()),
                     "INSERT INTO [contact]([name],[age],[isWoman]) VALUES ('text',30,false);\n",
                     "CREATE TABLE contact(name, age, isWoman);"});
    cases.push_back(
        {"sample update", CopyOf(Q::QqlSampleCommands::GetUpdateSample()),
         "UPDATE [contact] SET \n  [name] = 'text',\n  [age] = 30\nWHERE\nConstant.ID = 5;\n",
         nullptr});
    cases.push_back({"sample delete", CopyOf(Q::QqlSampleCommands::GetDeleteSample()),
                     "DELETE FROM [contact]\nWHERE\nConstant.ID = 5;\n", nullptr});
    cases.push_back({"sample drop", CopyOf(Q::QqlSampleCommands::GetDropSample()),
                     "DROP TABLE IF EXISTS [Table1];\n", "CREATE TABLE Table1(a);"});
    const std::string key = ",\n    PRIMARY KEY ([id])";
    static const std::vector<std::string> samples = {
        Sample1With("\n);\n"),
        Sample1With(key + "\n);\n"),
        "CREATE TABLE [contact](\n  [id] integer NOT NULL PRIMARY KEY AUTOINCREMENT,\n"
        "  [name] text(255) NOT NULL,\n  [age] integer,\n  [isWoman] integer NOT NULL DEFAULT "
        "0\n);\n",
        Sample1With(",\n  [id2] integer NOT NULL,\n    PRIMARY KEY ([id],[id2])\n);\n"),
        Sample1With(",\n  [department_id] integer,\n  [status_id] integer NOT NULL" + key +
                    ",\n    CONSTRAINT [FK_DEPARTMENT_ID] FOREIGN KEY ([department_id]) REFERENCES "
                    "[department]([id]),"
                    "\n    CONSTRAINT [FK_STATUS_ID] FOREIGN KEY ([status_id]) REFERENCES "
                    "[status]([id])\n);\n"
                    "CREATE INDEX contact_department_id ON [contact]([department_id]\n);\n"
                    "CREATE INDEX contact_status_id ON [contact]([status_id]\n);\n"),
        Sample1With(
            ",\n  [department_id] integer,\n  [status_id] integer NOT NULL" + key +
            ",\n    CONSTRAINT [FK_DEPARTMENT_ID] FOREIGN KEY ([department_id]) REFERENCES "
            "[department]([id])"
            " DEFERRABLE INITIALLY DEFERRED,"
            "\n    CONSTRAINT [FK_STATUS_ID] FOREIGN KEY ([status_id]) REFERENCES [status]([id])"
            " DEFERRABLE INITIALLY DEFERRED\n);\n"
            "CREATE INDEX contact_department_id ON [contact]([department_id]\n);\n"
            "CREATE INDEX contact_status_id ON [contact]([status_id]\n);\n"),
        Sample1With(
            ",\n  [department1_id] integer,\n  [department2_id] integer" + key +
            ",\n    CONSTRAINT [FK_DEPARTMENT_ID] FOREIGN KEY ([department1_id],[department2_id]) "
            "REFERENCES [department]([id_1],[id_2])\n);\n"
            "CREATE INDEX contact_department1_id_department2_id ON "
            "[contact]([department1_id],[department2_id]\n);\n"),
        Sample1With(",\n  [power] integer NOT NULL,\n  [indexed] integer NOT NULL,\n"
                    "  [uid] text(32) NOT NULL" +
                    key +
                    "\n);\n"
                    "CREATE INDEX [IX_POWER] ON [contact]([power]);\n"
                    "CREATE INDEX [IX_INDEXED] ON [contact]([indexed]);\n"
                    "CREATE UNIQUE INDEX [IX_UID] ON [contact]([uid]);\n"),
        Sample1With(",\n  [nameIC] text(255) NOT NULL COLLATE NOCASE\n);\n"),
    };
    static const char* const names[] = {"sample 1", "sample 2", "sample 3", "sample 4", "sample 5",
                                        "sample 6", "sample 7", "sample 8", "sample 9"};
    for (int number = 1; number <= 9; ++number)
        cases.push_back({names[number - 1], Sample(number), samples[number - 1].c_str(), ""});
    return cases;
}

} // namespace

TEST(QqlSqliteStylesheet, GoldenSqlRunsOnSqlite)
{
    DialectPrinter printer(Q::QqlStylesheets::kSqlite);
    size_t checked = 0;
    const std::vector<GoldenCase> cases = Cases();
    for (const GoldenCase& c : cases) {
        const std::unique_ptr<Quenta::Metadata::BaseObject> command = c.build();
        const std::string sql = printer.Sql(*command);
        EXPECT_EQ(c.sql, sql) << c.name;
        ++checked;
        if (c.setup != nullptr) {
            EXPECT_EQ("", RunOnSqlite(c.setup, sql)) << c.name << "\n" << sql;
        }
    }
    EXPECT_EQ(31u, checked);
}

TEST(QqlSqliteStylesheet, ADocumentThatIsNoCommandGivesOneLineBreak)
{
    DialectPrinter printer(Q::QqlStylesheets::kSqlite);
    EXPECT_EQ("\n", printer.Sql(Q::Equal(Q::Constant(WStr(L"a")), Q::Constant(WStr(L"b")))));
    Quenta::CXmlManipulator other;
    other.CreateNewDocument(L"alter-command");
    EXPECT_EQ("\n", printer.FromDocument(other));
}

TEST(QqlSqliteStylesheet, TheThreeStylesheetsAreCompiledIn)
{
    for (const wchar_t* resource :
         {Q::QqlStylesheets::kSqlite, Q::QqlStylesheets::kSqlServer, Q::QqlStylesheets::kMySql}) {
        EXPECT_NO_THROW({ DialectPrinter printer(resource); })
            << String::ConvertToStdString(resource);
    }
}
