#include <qnOrm/queryBuilder/query.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/dbConnection/dataResult/dataresult.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/qql/resultmodificators.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/qql/selectoffsetlimit.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;

namespace
{

struct stQueryFixture : stCommitFixture {
    stQueryFixture()
    {
        Rows(L"INSERT INTO Owner (id, name) VALUES (1, 'ann'), (2, 'bob'), (3, 'cid')");
        TakeLog();
    }
    // The owners of one builder, ordered by id.
    Orm::CQueryBuilder OwnerBuilder()
    {
        Orm::CQueryBuilder builder(manager);
        builder.SelectEntity(L"o");
        builder.From<Owner>(L"o");
        builder.OrderBy<Owner::Id>(L"o", 1, Orm::DataTypes::TenmColumnDataType(0));
        return builder;
    }
    bool LastSentHas(const std::string& part)
    {
        const std::vector<std::string> log = TakeLog();
        return !log.empty() && log.back().find(part) != std::string::npos;
    }
};

TEST(QueryTest, ExecuteQueryWithoutLimitLeavesTheSelectAndAnswersEveryRow)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    Orm::CQuery query = builder.CreateQuery();
    boost::shared_ptr<Quenta::Database::CDataResult> result =
        query.ExecuteQuery(Orm::CQuery::kNoLimit);
    ASSERT_TRUE(result);
    EXPECT_EQ(3u, result->GetRowCount());
    EXPECT_FALSE(f.LastSentHas("LIMIT"));
    EXPECT_FALSE(builder.GetSelectCommand().GetResultModificators().GetOffsetLimit().HasLimit());

    result = query.ExecuteQuery(10);
    EXPECT_EQ(3u, result->GetRowCount());
    EXPECT_TRUE(f.LastSentHas("LIMIT 10"));
    result = query.ExecuteQuery(2);
    EXPECT_EQ(2u, result->GetRowCount());
    EXPECT_EQ(L"bob", result->GetValue(1, L"o_name"));
}

TEST(QueryTest, ScalarOfACountAndOfAnEmptyResult)
{
    stQueryFixture f;
    Orm::CQueryBuilder count(f.manager);
    count.SelectExpression(L"COUNT(*)", L"n");
    count.From<Owner>(L"o");
    EXPECT_EQ(L"3", count.CreateQuery().GetScalarValue());
    EXPECT_TRUE(f.LastSentHas("LIMIT 1"));

    Orm::CQueryBuilder none = f.OwnerBuilder();
    none.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<Owner::Id>(), L"o",
                                           Quenta::CVariantValue(99), 0, 0);
    EXPECT_EQ(L"(NULL)", none.CreateQuery().GetScalarValue());
    EXPECT_EQ(L"(NULL)", none.CreateQuery().GetFirstRowValue(L"o_name"));
}

TEST(QueryTest, FirstRowValueByNameAndOfAMissingColumn)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    Orm::CQuery query = builder.CreateQuery();
    EXPECT_EQ(L"ann", query.GetFirstRowValue(L"o_name"));
    EXPECT_EQ(L"(NULL)", query.GetFirstRowValue(L"no_such_column"));
}

TEST(QueryTest, TwoRequestsReuseTheSqlWithTheCurrentValues)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<Owner::Id>(), L"o",
                                              Quenta::CVariantValue(2), 0, 0);
    Orm::CQuery query = builder.CreateQuery();
    EXPECT_EQ(L"bob", query.GetFirstRowValue(L"o_name"));
    const std::vector<std::string> first = f.TakeLog();
    f.Rows(L"UPDATE Owner SET name = 'b''ob' WHERE id = 2");
    EXPECT_EQ(L"b'ob", query.GetFirstRowValue(L"o_name"));
    EXPECT_EQ(first, f.TakeLog());
}

TEST(QueryTest, TooFewValuesFailBeforeAnythingIsSent)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    builder.GetWhereGroup().AddCondition(L"o.id = [[?]]");
    Failure failure = CatchFailure([&] { builder.CreateQuery().ExecuteQuery(); });
    EXPECT_TRUE(failure.bThrown);
    for (const std::string& entry : f.TakeLog())
        EXPECT_EQ(std::string::npos, entry.find("SELECT")) << entry;
}

TEST(QueryTest, CopiesShareOneStateAndTheBuildersLimit)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    Orm::CQuery query = builder.CreateQuery();
    Orm::CQuery copy = query;
    EXPECT_TRUE(copy.SharesStateWith(query));
    EXPECT_FALSE(builder.CreateQuery().SharesStateWith(query));
    query.ExecuteQuery(2);
    EXPECT_EQ(2u, copy.ExecuteQuery()->GetRowCount());
}

} // namespace
