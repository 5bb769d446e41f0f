#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/qql/group.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/utility/variantvaluetext.h>

#include <gtest/gtest.h>

#include <string>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
typedef Quenta::Orm::CQueryBuilder Builder;
typedef Quenta::CVariantValue Value;

namespace
{

class QueryBuilderGroup : public testing::Test
{
protected:
    QueryBuilderGroup() : builder(f.manager.CreateQueryBuilder())
    {
        builder.From<TM::Parent>(L"a");
    }

    // The WHERE line of the SQL, marks left in.
    std::string Where()
    {
        const std::string sql =
            String::ConvertToStdString(f.sqlite.generator.Generate(builder.GetSelectCommand()));
        const size_t at = sql.find("WHERE\n");
        return at == std::string::npos ? "" : sql.substr(at + 6, sql.find('\n', at + 6) - at - 6);
    }
    // Each bound value as "text/flags".
    std::string Bound()
    {
        std::string text;
        for (const Orm::stVariable* pVariable : builder.GetVariables())
            text += (text.empty() ? "" : " ") +
                    String::ConvertToStdString(Orm::VariantValueToString(pVariable->value)) + "/" +
                    std::to_string(pVariable->nFlags);
        return text;
    }
    const char* Name() const { return StaticTypeOf<TM::Parent::Name>(); }
    const char* Id() const { return StaticTypeOf<TM::Parent::Id>(); }
    const char* Flag() const { return StaticTypeOf<TM::Parent::Flag>(); }

    stCommitFixture f;
    Builder builder;
};

} // namespace

TEST_F(QueryBuilderGroup, OperatorsGiveTheirComparisons)
{
    struct stCase {
        int op;
        const char* member;
    };
    const stCase cases[] = {{0, "a.id = [[?]]"},   {1, "a.id != [[?]]"}, {3, "a.id <= [[?]]"},
                            {4, "a.id >= [[?]]"},  {5, "a.id < [[?]]"},  {6, "a.id > [[?]]"},
                            {7, "a.id IN ([[?]])"}};
    for (const stCase& c : cases) {
        Builder fresh = f.manager.CreateQueryBuilder();
        fresh.From<TM::Parent>(L"a");
        fresh.GetWhereGroup().AddFieldCondition(Id(), L"a", Value(5), c.op, 0);
        builder = fresh;
        EXPECT_EQ("(" + std::string(c.member) + ")", Where()) << c.op;
        EXPECT_EQ(c.op == 7 ? "5/1" : "5/0", Bound()) << c.op;
    }
    Failure failure = CatchFailure(
        [&] { builder.GetWhereGroup().AddFieldCondition(Id(), L"a", Value(5), 2, 0); });
    EXPECT_EQ("Unknown expression operator", failure.title);
    EXPECT_EQ("QQL operator without handler", failure.detail);
    EXPECT_EQ("(a.id IN ([[?]]))", Where());
    EXPECT_EQ("5/1", Bound());
}

TEST_F(QueryBuilderGroup, NullValuesTestForNullAndBindNothing)
{
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    EXPECT_EQ("(1=1)", Where());
    where.AddFieldCondition(Name(), L"a", Value(WString(L"(NULL)")), 0, 0);
    where.AddFieldCondition(Id(), L"a", Value(2147483646), 1, 0);
    where.AddFieldCondition(Id(), L"a", Value(), 0, 0);
    EXPECT_EQ("(a.name IS NULL AND a.id IS NOT NULL AND a.id IS NULL)", Where());
    EXPECT_EQ("", Bound());
    // Other comparisons bind a null like any value.
    where.AddFieldCondition(Id(), L"a", Value(), 5, 0);
    EXPECT_EQ("(NULL)/0", Bound());
}

TEST_F(QueryBuilderGroup, LongValuesShareTheNullMarkerOfTheirKeyTexts)
{
    // A long 0 is a value like the int 0; the long null marker tests for NULL, as its text is
    // "(NULL)".
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Id(), L"a", Value(0L), 0, 0);
    where.AddFieldCondition(Id(), L"a", Value(2147483646L), 0, 0);
    where.AddFieldCondition(Id(), L"a", Value(2147483646L), 1, 0);
    EXPECT_EQ("(a.id = [[?]] AND a.id IS NULL AND a.id IS NOT NULL)", Where());
    EXPECT_EQ("0/0", Bound());
    EXPECT_EQ(L"(NULL)", std::wstring(Orm::VariantValueToString(Value(2147483646L)).c_str()));
}

TEST_F(QueryBuilderGroup, InSetBindsItsListRawUnlessToldToQuote)
{
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    for (int flags : {0, 2, 3, 4})
        where.AddFieldCondition(Id(), L"a", Value(WString(L"1,2")), 7, flags);
    EXPECT_EQ("1,2/1 1,2/2 1,2/3 1,2/5", Bound());
}

TEST_F(QueryBuilderGroup, NestedGroupsAndOperators)
{
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Id(), L"a", Value(1), 0, 0);
    Orm::CQueryBuilderGroup& either = where.AddSubGroup(5);
    either.AddFieldCondition(Name(), L"a", Value(WString(L"x")), 0, 0);
    Orm::CQueryBuilderGroup& both = either.AddSubGroup(0);
    both.AddFieldCondition(Id(), L"a", Value(3), 6, 0);
    both.AddCondition(L"a.id < 10");
    EXPECT_EQ("(a.id = [[?]] AND (a.name = [[?]] OR (a.id > [[?]] AND a.id < 10)))", Where());
    where.ChangeGroupOperator(1);
    both.ChangeGroupOperator(1);
    EXPECT_EQ("(a.id = [[?]] OR (a.name = [[?]] OR (a.id > [[?]] OR a.id < 10)))", Where());
    EXPECT_EQ("1/0 x/0 3/0", Bound());
    Failure failure = CatchFailure([&] { where.ChangeGroupOperator(2); });
    EXPECT_EQ("unknown operator", failure.title);
    EXPECT_EQ(Orm::enmGroupOperatorOr, where.GetGroupNode().GetOperatorType());
}

TEST_F(QueryBuilderGroup, FalseIsAValueThatAlsoMatchesNull)
{
    Quenta::Database::CConnection& connection = *f.manager.GetConnection();
    connection.ExecuteNonQuery(
        L"INSERT INTO Parent(id, name, flag) VALUES (1, 'zero', 0), (2, 'none', NULL), "
        L"(3, 'one', 1);");
    auto names = [&](const Value& value, int op) {
        Builder search = f.manager.CreateQueryBuilder();
        search.From<TM::Parent>(L"a");
        search.Select<TM::Parent::Name>(L"a", L"name");
        search.GetWhereGroup().AddFieldCondition(Flag(), L"a", value, op, 0);
        search.OrderBy<TM::Parent::Id>(L"a", 1, Quenta::Orm::DataTypes::enmDataTypeNone);
        EXPECT_TRUE(connection.ExecuteQuery(
            f.sqlite.generator.Generate(search.GetSelectCommand()).c_str(), search.GetVariables()));
        std::string text;
        for (unsigned int row = 0; row < connection.GetRowCount(); ++row)
            text += (row ? "," : "") + String::ConvertToStdString(connection.GetValue(row, 0u));
        return text;
    };
    EXPECT_EQ("zero,none", names(Value(false), 0));
    EXPECT_EQ("one", names(Value(true), 0));
    EXPECT_EQ("one", names(Value(false), 1));
    EXPECT_EQ("zero", names(Value(true), 1));
    EXPECT_EQ("none", names(Value(), 0));
}
