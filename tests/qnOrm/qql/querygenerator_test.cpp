#include "dialectcommands.h"
#include "dialecttestsupport.h"
#include "qqltestsupport.h"
#include "../qnormtestfakes.h"

#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygenerator.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/qqlquerygeneratorcachesimple.h>

#include <gtest/gtest.h>

#include <cfloat>

using namespace QqlTest;
using QnOrmTest::CBytesFile;
using QnOrmTest::CQuotingAdapter;
using Quenta::Orm::stVariable;
using Quenta::Orm::TVariableList;
namespace Q = Quenta::Orm::Qql;

namespace {

// Counts the stores, one per transformation.
class CCountingCache : public Q::CQqlQueryGeneratorCacheSimple
{
public:
    void Store(WStr key, WStr sql) override
    {
        ++stores;
        CQqlQueryGeneratorCacheSimple::Store(key, sql);
    }
    int stores = 0;
};

boost::shared_ptr<Quenta::CAbstractFile> SqliteStylesheet()
{
    const QByteArray bytes = ReadResource(Q::QqlStylesheets::kSqlite);
    return boost::shared_ptr<Quenta::CAbstractFile>(
        new CBytesFile(std::string(bytes.constData(), bytes.size()), Q::QqlStylesheets::kSqlite));
}

std::unique_ptr<Q::DeleteCommand> DeleteWhere(const wchar_t* table, const wchar_t* column,
                                              const wchar_t* value)
{
    auto remove = std::make_unique<Q::DeleteCommand>(table);
    remove->GetWhereConditions().SetCondition(
        Q::Equal(Q::Constant(WStr(column)), Q::Variable(WStr(value))));
    return remove;
}

class QqlQueryGenerator : public testing::Test
{
protected:
    std::string Replace(const wchar_t* sql, const std::vector<stVariable>& values,
                        bool bSkipEmpty = false, bool bAllowMismatch = false)
    {
        TVariableList list;
        for (const stVariable& value : values)
            list.Insert(value);
        return String::ConvertToStdString(
            generator.ReplaceVariableMarksByValues(WStr(sql), list, bSkipEmpty, bAllowMismatch));
    }

    CQuotingAdapter adapter;
    CCountingCache cache;
    Q::CQqlQueryGenerator generator{adapter, SqliteStylesheet(), cache};
};

stVariable V(const Quenta::CVariantValue& value, int flags = 0) { return stVariable(value, flags); }

} // namespace

TEST_F(QqlQueryGenerator, CommandsOfOneShapeShareOneTransformation)
{
    const std::string sql =
        String::ConvertToStdString(generator.Generate(*DeleteWhere(L"t", L"a", L"1")));
    EXPECT_EQ("DELETE FROM [t]\nWHERE\na = [[?]];\n", sql);
    EXPECT_EQ(sql, String::ConvertToStdString(generator.Generate(*DeleteWhere(L"t", L"a", L"2"))));
    EXPECT_EQ(1, cache.stores);
    EXPECT_EQ(1u, cache.GetCount());

    generator.Generate(*DeleteWhere(L"t", L"b", L"1"));
    generator.Generate(*DeleteWhere(L"u", L"a", L"1"));
    auto constant = std::make_unique<Q::DeleteCommand>(L"t");
    constant->GetWhereConditions().SetCondition(
        Q::Equal(Q::Constant(WStr(L"a")), Q::Constant(WStr(L"1"))));
    generator.Generate(*constant);
    EXPECT_EQ(4, cache.stores);
    EXPECT_EQ(4u, cache.GetCount());
}

// A command the stylesheets have no rule for.
class AlterCommand : public Q::CommandObject
{
public:
    AlterCommand* Duplicate() const override { return new AlterCommand(*this); }
    const wchar_t* GetName() const override { return L"AlterCommand"; }
};

TEST_F(QqlQueryGenerator, GeneratesTheDialectsSql)
{
    EXPECT_EQ("INSERT INTO [department]([id],[name]) VALUES ([[?]],[[?]]);\n",
              String::ConvertToStdString(generator.Generate(*DepartmentInsert())));
    EXPECT_EQ("\n", String::ConvertToStdString(generator.Generate(AlterCommand())));

    // A stylesheet whose output root is not "code" yields no lines.
    Q::CQqlQueryGeneratorCacheSimple otherCache;
    CBytesFile* pFile = new CBytesFile(
        "<xsl:stylesheet version=\"1.0\" xmlns:xsl=\"http://www.w3.org/1999/XSL/Transform\">"
        "<xsl:template match=\"/\"><other><text>x</text></other></xsl:template></xsl:stylesheet>",
        L"other.xslt");
    Q::CQqlQueryGenerator other(adapter, boost::shared_ptr<Quenta::CAbstractFile>(pFile),
                                otherCache);
    EXPECT_EQ("\n", String::ConvertToStdString(other.Generate(*DepartmentInsert())));
}

TEST_F(QqlQueryGenerator, OneLineOptionJoinsWithHash)
{
    Q::CQqlQueryGeneratorCacheSimple otherCache;
    Q::CQqlQueryGenerator oneLine(adapter, SqliteStylesheet(), otherCache);
    oneLine.SetOneLine(false);
    oneLine.SetOneLine(true);
    EXPECT_EQ("DELETE FROM [t]#WHERE#a = [[?]];#",
              String::ConvertToStdString(oneLine.Generate(*DeleteWhere(L"t", L"a", L"1"))));
}

TEST_F(QqlQueryGenerator, StylesheetsThatDoNotLoadFailAtConstruction)
{
    Q::CQqlQueryGeneratorCacheSimple otherCache;
    const struct
    {
        const char* text;
    } cases[] = {{"this is not XML"}, {"<not-a-stylesheet/>"}, {""}};
    for (const auto& c : cases) {
        EXPECT_EQ("CQqlQueryGenerator failed|Load Xslt file [broken.xslt] failed", Failure([&] {
                      Q::CQqlQueryGenerator broken(adapter,
                                                   boost::shared_ptr<Quenta::CAbstractFile>(
                                                       new CBytesFile(c.text, L"broken.xslt")),
                                                   otherCache);
                  }))
            << c.text;
    }
    EXPECT_EQ("|Invalid QQL template parameter. Quenta::CAbstractFile need to be valid opened "
              "file. [closed.xslt]",
              Failure([&] {
                  Q::CQqlQueryGenerator closed(adapter,
                                               boost::shared_ptr<Quenta::CAbstractFile>(
                                                   new CBytesFile("", L"closed.xslt", false)),
                                               otherCache);
              }));
}

TEST_F(QqlQueryGenerator, ReplacesMarksWithTheSqlTextOfValues)
{
    const struct
    {
        const char* title;
        stVariable value;
        const char* sql;
    } cases[] = {
        {"quote doubled", V(WStr(L"O'Brien")), "x = 'O''Brien';"},
        {"mark inside a value", V(WStr(L"[[?]]")), "x = '[[?]]';"},
        {"int marker", V(2147483646), "x = (NULL);"},
        {"int", V(-42), "x = -42;"},
        {"long", V(7L), "x = 7;"},
        {"bool true", V(true), "x = 1;"},
        {"bool false", V(false), "x = 0;"},
        {"double", V(0.1), "x = 0.1;"},
        {"double marker", V(DBL_MAX), "x = (NULL);"},
        {"time", V(Quenta::CTime(2014, 5, 1, 10, 20, 30)), "x = '2014-05-01 10:20:30';"},
        {"always escaped", V(5, stVariable::kFlagAlwaysEscaped), "x = '5';"},
        {"no value", V(Quenta::CVariantValue()), "x = (NULL);"},
        {"null string", V(WStr(static_cast<const wchar_t*>(nullptr))), "x = (NULL);"},
        {"raw integer", V(5, stVariable::kFlagRawText), "x = 5;"},
        {"raw integer list", V(WStr(L"1,2, 3"), stVariable::kFlagRawText), "x = 1,2, 3;"},
        {"raw number text", V(WStr(L"-2.5e3"), stVariable::kFlagRawText), "x = -2.5e3;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.sql, Replace(L"x = [[?]];", {c.value})) << c.title;

    EXPECT_EQ("a = 'v' AND b = 2", Replace(L"a = [[?]] AND b = [[?]]", {V(WStr(L"v")), V(2)}));
    EXPECT_EQ("no marks", Replace(L"no marks", {}));
}

TEST_F(QqlQueryGenerator, RawTextThatIsNoNumberIsRefused)
{
    for (const wchar_t* text : {L"1; DROP TABLE t", L"'a'", L"1,", L"", L"1 OR 1=1", L"0x10"}) {
        EXPECT_EQ(
            "ReplaceVariableMarksByValues failed|A variable to go into the SQL unchanged is "
            "neither a "
            "number nor a list of integers",
            Failure([&] { Replace(L"x IN ([[?]])", {V(WStr(text), stVariable::kFlagRawText)}); }))
            << String::ConvertToStdString(text);
    }
    EXPECT_EQ(
        "ReplaceVariableMarksByValues failed|A variable to go into the SQL unchanged is neither a "
        "number nor a list of integers",
        Failure([&] {
            Replace(L"x = [[?]]", {V(Quenta::CTime(2014, 5, 1), stVariable::kFlagRawText)});
        }));
}

TEST_F(QqlQueryGenerator, MarkAndValueCountsMustMatch)
{
    EXPECT_EQ("ReplaceVariableMarksByValues failed|Incorrect number of ? marks and list of "
              "variables (too many ? "
              "marks)!",
              Failure([&] { Replace(L"[[?]] [[?]]", {V(1)}); }));
    EXPECT_EQ("CQueryGeneratorInternal failed|Incorrect number of ? marks and list of variables "
              "(too many "
              "variables)!",
              Failure([&] {
                  Replace(L"[[?]]", {V(1), V(2)});
              }));
    EXPECT_EQ("1 [[?]]", Replace(L"[[?]] [[?]]", {V(1)}, false, true));
    EXPECT_EQ("1", Replace(L"[[?]]", {V(1), V(2)}, false, true));
}

TEST_F(QqlQueryGenerator, SkippedEmptyValuesConsumeNoMark)
{
    const Quenta::CVariantValue none;
    EXPECT_EQ("1, 2", Replace(L"[[?]], [[?]]", {V(none), V(1), V(none), V(2), V(none)}, true));
    EXPECT_EQ("CQueryGeneratorInternal failed|Incorrect number of ? marks and list of variables "
              "(too many "
              "variables)!",
              Failure([&] {
                  Replace(L"[[?]]", {V(1), V(none), V(2)}, true);
              }));
    EXPECT_EQ("(NULL)", Replace(L"[[?]]", {V(none)}, false));
}
