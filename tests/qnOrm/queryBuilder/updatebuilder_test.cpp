#include <qnOrm/queryBuilder/updatebuilder.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/variable.h>
#include <qnOrm/utility/variantvaluetext.h>
#include <qnOrm/queryBuilder/updatebuildergroup.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

struct stUpdateFixture : stCommitFixture {
    stUpdateFixture()
    {
        Rows(L"INSERT INTO Parent (id, name, flag) VALUES (1, 'ann', 1), (7, 'gus', 0)");
        TakeLog();
    }
    // The texts of the bound values, in order.
    static std::string Values(const Orm::CUpdateBuilder& builder)
    {
        std::string text;
        Orm::IVariableIterator* pIterator = builder.GetVariables().CreateIterator();
        while (!pIterator->IsEnd())
            text += String::ConvertToStdString(
                        Orm::VariantValueToString(pIterator->Next()->value)) +
                    ";";
        pIterator->Release();
        return text;
    }
    std::string Sql(const Orm::CUpdateBuilder& builder)
    {
        return String::ConvertToStdString(builder.GenerateSql());
    }
};

bool Has(const std::string& text, const std::string& part)
{
    return text.find(part) != std::string::npos;
}

TEST(UpdateBuilderTest, TheSecondEntityIsTheTable)
{
    stUpdateFixture f;
    Orm::CUpdateBuilder builder(f.manager);
    builder.Update<TM::Child>();
    builder.Update<TM::Parent>();
    builder.Set<TM::Parent::Name>(Quenta::CVariantValue(WString(L"x")));
    const std::string sql = f.Sql(builder);
    EXPECT_TRUE(Has(sql, "UPDATE [Parent]")) << sql;
    EXPECT_FALSE(Has(sql, "Child")) << sql;
    EXPECT_EQ("Search in static map failed",
              CatchFailure([&] { builder.UpdateEntity("no such entity"); }).title);
}

TEST(UpdateBuilderTest, ValuesFillTheMarksInOrderAndExecuteChangesTheRow)
{
    stUpdateFixture f;
    Orm::CUpdateBuilder builder(f.manager);
    builder.Update<TM::Parent>();
    builder.SetField(StaticTypeOf<TM::Parent::Name>(), Orm::Qql::Variable());
    builder.AddVariable(Quenta::CVariantValue(5), 0);
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<TM::Parent::Id>(), L"Parent",
                                              Quenta::CVariantValue(7), 0, 0);
    EXPECT_EQ("5;7;", f.Values(builder));
    const std::string sql = f.Sql(builder);
    EXPECT_TRUE(Has(sql, "[name] = [[?]]")) << sql;
    EXPECT_TRUE(Has(sql, "Parent.id = [[?]]")) << sql;

    builder.Execute();
    EXPECT_EQ("1|ann\n7|5\n", f.Rows(L"SELECT id, name FROM Parent ORDER BY id"));
    // The command stays: a second run sends the same statement.
    f.Rows(L"UPDATE Parent SET name = 'gus' WHERE id = 7");
    builder.Execute();
    EXPECT_EQ("5\n", f.Rows(L"SELECT name FROM Parent WHERE id = 7"));
}

TEST(UpdateBuilderTest, TooManyValuesSendNothing)
{
    stUpdateFixture f;
    Orm::CUpdateBuilder builder(f.manager);
    builder.Update<TM::Parent>();
    builder.Set<TM::Parent::Name>(Quenta::CVariantValue(WString(L"x")));
    builder.AddVariable(Quenta::CVariantValue(3), 0);
    Failure failure = CatchFailure([&] { builder.Execute(); });
    EXPECT_TRUE(Has(failure.detail, "too many variables")) << failure.detail;
    for (const std::string& entry : f.TakeLog())
        EXPECT_FALSE(Has(entry, "UPDATE")) << entry;
    EXPECT_EQ("ann\ngus\n", f.Rows(L"SELECT name FROM Parent ORDER BY id"));
}

TEST(UpdateBuilderTest, WhereGroupsAsInQueries)
{
    stUpdateFixture f;
    Orm::CUpdateBuilder builder(f.manager);
    builder.Update<TM::Parent>();
    builder.SetFieldExpression(StaticTypeOf<TM::Parent::Flag>(), L"1 - flag");
    Orm::CUpdateBuilderGroup& group = builder.GetWhereGroup();
    EXPECT_EQ(&group, &builder.GetWhereGroup());
    EXPECT_TRUE(Has(f.Sql(builder), "(1=1)")) << f.Sql(builder);

    // A null value with operator 1 tests IS NOT NULL and binds nothing.
    group.AddFieldCondition(StaticTypeOf<TM::Parent::Flag>(), L"Parent", Quenta::CVariantValue(),
                            1, 0);
    EXPECT_EQ("", f.Values(builder));
    EXPECT_TRUE(Has(f.Sql(builder), "Parent.flag IS NOT NULL")) << f.Sql(builder);

    Orm::CUpdateBuilderGroup& either = group.AddSubGroup(1);
    either.AddFieldCondition(StaticTypeOf<TM::Parent::Id>(), L"Parent", Quenta::CVariantValue(1),
                             0, 0);
    either.AddFieldCondition(StaticTypeOf<TM::Parent::Id>(), L"Parent", Quenta::CVariantValue(2),
                             0, 0);
    EXPECT_EQ("1;2;", f.Values(builder));
    EXPECT_EQ("unknown operator", CatchFailure([&] { group.ChangeGroupOperator(5); }).title);
    EXPECT_EQ("Unknown expression operator",
              CatchFailure([&] {
                  group.AddFieldCondition(StaticTypeOf<TM::Parent::Id>(), L"Parent",
                                          Quenta::CVariantValue(1), 2, 0);
              }).title);
    EXPECT_EQ("1;2;", f.Values(builder));

    builder.Execute();
    EXPECT_EQ("1|0\n7|0\n", f.Rows(L"SELECT id, flag FROM Parent ORDER BY id"));
}

} // namespace
