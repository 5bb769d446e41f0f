/*
 * Runs shared and local command trees through the SQL Server and MySQL stylesheets and compares
 * the finished SQL with literal strings. DialectPrinter turns a tree into XML, transforms it and
 * joins the resulting lines, so one expected string covers the whole chain. The rows pick out
 * points where the dialects part ways, such as quoting, paging, type names and generated keys.
 * Variables stay as [[?]] marks because the printer leaves values off.
 */
#include "dialectcommands.h"
#include "dialecttestsupport.h"

#include <qnOrm/qql/isnull.h>

#include <gtest/gtest.h>

using namespace QqlTest;
namespace Q = Quenta::Orm::Qql;

namespace {

// Combines an or group, a cast and a null test, so one delete shows how each dialect joins
// conditions and names the cast type.
std::unique_ptr<Q::DeleteCommand> OrCastDelete()
{
    auto remove = std::make_unique<Q::DeleteCommand>(L"t");
    Q::Group where(Quenta::Orm::enmGroupOperatorOr);
    where.Insert(
        Q::Equal(Q::Cast(Q::ObjectName(WStr(L"t"), WStr(L"a")), L"integer"), Q::Variable()));
    where.Insert(Q::IsNull(Q::ObjectName(WStr(L"t"), WStr(L"b"))));
    remove->GetWhereConditions().SetCondition(where);
    return remove;
}

// A relation without a name and sized and unsized strings.
std::unique_ptr<Q::CreateCommand> UnnamedRelationCreate()
{
    auto create = std::make_unique<Q::CreateCommand>(L"r");
    create->GetColumnList().AddColumn(L"x", L"integer", -1, true, nullptr);
    // This column has a length and no case setting, in contrast to the name column of Table1,
    // which has no length and ignores case.
    create->GetColumnList().AddColumn(L"uid", L"string", 32, false, nullptr);
    create->GetRelationList().AddRelation(L"", WStr(L"o"), L"x", L"id");
    return create;
}

} // namespace

// No SQL Server runs here: these rows are checked as text only.
TEST(QqlSqlServerStylesheet, DifferenceRows)
{
    DialectPrinter printer(Q::QqlStylesheets::kSqlServer);
    // With the value that stands for no offset, the limit alone is enough and is written as TOP 10
    // behind SELECT.
    EXPECT_EQ("SELECT TOP 10\n  [t].[a]\nFROM\n  [t] AS t\n",
              printer.Sql(*LimitedSelect(10, 2147483646)));
    // SQL Server accepts OFFSET and FETCH only after ORDER BY. The select has no order, so the
    // stylesheet supplies the neutral (SELECT NULL).
    EXPECT_EQ("SELECT\n  [t].[a]\nFROM\n  [t] AS t\nORDER BY (SELECT NULL)\n"
              "OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY\n",
              printer.Sql(*LimitedSelect(10, 20)));
    auto ordered = LimitedSelect(10, 20);
    // Once the select has its own order, the neutral one must disappear, since a query can have
    // only one ORDER BY.
    ordered->GetResultModificators().GetOrderByList().AddOrderBy(
        Q::ObjectName(WStr(L"t"), WStr(L"a")), true);
    EXPECT_EQ("SELECT\n  [t].[a]\nFROM\n  [t] AS t\nORDER BY \n  [t].[a] ASC\n"
              "OFFSET 20 ROWS FETCH NEXT 10 ROWS ONLY\n",
              printer.Sql(*ordered));
    EXPECT_EQ("SELECT\n"
              "  [d].[id] AS id,\n"
              "  [d].[name]\n"
              "FROM\n"
              "  [department] AS d\n"
              "  LEFT JOIN [status] AS s ON [d].[status_id] = [s].[id]\n"
              "WHERE\n"
              "([d].[id] = [[?]])\n"
              "ORDER BY \n"
              "  [d].[name] ASC\n",
              printer.Sql(*DepartmentSelect()));
    // A second statement follows the insert and returns the generated key under the name NewID.
    // The MySQL row further down has no such statement.
    EXPECT_EQ("INSERT INTO [department]([id],[name]) VALUES ([[?]],[[?]]);\nSELECT "
              "SCOPE_IDENTITY() AS NewID;\n",
              printer.Sql(*DepartmentInsert()));
    // A string without a length becomes nvarchar(max). The index comes as a separate statement
    // after the table, because the table has to exist first.
    EXPECT_EQ("CREATE TABLE [Table1](\n"
              "  [id] int NOT NULL IDENTITY(1,1) PRIMARY KEY,\n"
              "  [department_id] int,\n"
              "  [name] nvarchar(max),\n"
              "    CONSTRAINT [FK_DEPARTMENT_ID] FOREIGN KEY ([department_id]) REFERENCES "
              "[department]([id])\n"
              ");\n"
              "CREATE UNIQUE INDEX [IX_UID] ON [Table1]([name]);\n",
              printer.Sql(*Table1Create()));
    // A length of 32 gives varchar(32), and the relation prints without the CONSTRAINT part
    // because it has no name to put there.
    EXPECT_EQ("CREATE TABLE [r](\n  [x] int,\n  [uid] varchar(32) NOT NULL,\n"
              "    FOREIGN KEY ([x]) REFERENCES [o]([id])\n);\n",
              printer.Sql(*UnnamedRelationCreate()));
    EXPECT_EQ("DELETE FROM [t]\nWHERE\n(CAST([t].[a] AS int) = [[?]] OR [t].[b] IS NULL);\n",
              printer.Sql(*OrCastDelete()));
}

// The statements also run on a private MariaDB server (tests/OrmModel/mysqlDialect).
TEST(QqlMySqlStylesheet, DifferenceRows)
{
    DialectPrinter printer(Q::QqlStylesheets::kMySql);
    // The name column was marked as ignoring case, so it gets the collation ending in _ci.
    EXPECT_EQ("CREATE TABLE `Table1`(\n"
              "  `id` integer NOT NULL PRIMARY KEY AUTO_INCREMENT,\n"
              "  `department_id` integer,\n"
              "  `name` text CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci,\n"
              "    CONSTRAINT `FK_DEPARTMENT_ID` FOREIGN KEY (`department_id`) REFERENCES "
              "`department`(`id`)\n"
              ");\n"
              "CREATE UNIQUE INDEX `IX_UID` ON `Table1`(`name`);\n",
              printer.Sql(*Table1Create()));
    // Without that setting a string column compares by case: uid gets the binary collation, placed
    // before NOT NULL.
    EXPECT_EQ("CREATE TABLE `r`(\n  `x` integer,\n"
              "  `uid` varchar(32) CHARACTER SET utf8mb4 COLLATE utf8mb4_bin NOT NULL,\n"
              "    FOREIGN KEY (`x`) REFERENCES `o`(`id`)\n);\n",
              printer.Sql(*UnnamedRelationCreate()));
    EXPECT_EQ("SELECT\n  `t`.`a`\nFROM\n  `t` AS t\nLIMIT 10 OFFSET 20\n",
              printer.Sql(*LimitedSelect(10, 20)));
    EXPECT_EQ("INSERT INTO `department`(`id`,`name`) VALUES ([[?]],[[?]]);\n",
              printer.Sql(*DepartmentInsert()));
    // The same QQL type is written differently by place: integer in a column definition, but
    // SIGNED in a cast, because that is the word MySQL expects there.
    EXPECT_EQ("DELETE FROM `t`\nWHERE\n(CAST(`t`.`a` AS SIGNED) = [[?]] OR `t`.`b` IS NULL);\n",
              printer.Sql(*OrCastDelete()));
    auto aliased = std::make_unique<Q::SelectCommand>();
    // The alias is a reserved word in MySQL, so it works only when quoted. The select has no
    // source, which is why nothing follows FROM.
    aliased->GetColumnList().AddColumn(Q::ObjectName(WStr(L"t"), WStr(L"a")), WStr(L"default"));
    EXPECT_EQ("SELECT\n  `t`.`a` AS `default`\nFROM\n", printer.Sql(*aliased));
}
