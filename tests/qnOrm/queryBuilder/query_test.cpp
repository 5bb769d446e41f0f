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

TEST(QueryTest, SingleResultPutsLimitOneIntoTheBuilderAndAnswersEmptyWithoutRow)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    Orm::CQuery query = builder.CreateQuery();
    Orm::COrmObjectSingleContainer first = query.GetSingleResult();
    EXPECT_TRUE(f.LastSentHas("LIMIT 1"));
    auto* pAnn = dynamic_cast<CGOwner*>(first.Get());
    ASSERT_NE(nullptr, pAnn);
    EXPECT_EQ(L"ann", pAnn->H().name.Get(Orm::enmSerializationModeCurrent));
    // The limit stays in the builder: the collection answers one object, the same one.
    EXPECT_TRUE(builder.GetSelectCommand().GetResultModificators().GetOffsetLimit().HasLimit());
    Orm::COrmObjectCollectionContainer all = query.GetResultCollection();
    ASSERT_EQ(1u, all.GetCount());
    EXPECT_EQ(first.Get(), all.Get(0).Get());

    Orm::CQueryBuilder none = f.OwnerBuilder();
    none.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<Owner::Id>(), L"o",
                                           Quenta::CVariantValue(99), 0, 0);
    EXPECT_TRUE(none.CreateQuery().GetSingleResult().IsEmpty());
    EXPECT_TRUE(f.LastSentHas("LIMIT 1"));
    EXPECT_EQ(0u, none.CreateQuery().GetResultCollection().GetCount());
}

TEST(QueryTest, SingleResultKeepsALimitAlreadySet)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    builder.SetLimit(5);
    Orm::COrmObjectSingleContainer first = builder.CreateQuery().GetSingleResult();
    EXPECT_TRUE(f.LastSentHas("LIMIT 5"));
    auto* pAnn = dynamic_cast<CGOwner*>(first.Get());
    ASSERT_NE(nullptr, pAnn);
    EXPECT_EQ(1, pAnn->H().key.GetKeyProperty().Get(Orm::enmSerializationModeCurrent));
    EXPECT_EQ(3u, builder.CreateQuery().GetResultCollection().GetCount());
}

TEST(QueryTest, ResultCollectionMapsEveryRowWithItsValuesBound)
{
    stQueryFixture f;
    Orm::CQueryBuilder builder = f.OwnerBuilder();
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<Owner::Id>(), L"o",
                                              Quenta::CVariantValue(1), 6, 0);
    Orm::COrmObjectCollectionContainer owners = builder.CreateQuery().GetResultCollection();
    const std::vector<std::string> log = f.TakeLog();
    ASSERT_FALSE(log.empty());
    // The value is bound, not pasted.
    EXPECT_NE(std::string::npos, log.back().find("[[?]]")) << log.back();
    ASSERT_EQ(2u, owners.GetCount());
    EXPECT_EQ(L"bob", dynamic_cast<CGOwner*>(owners.Get(0).Get())
                          ->H()
                          .name.Get(Orm::enmSerializationModeCurrent));
    EXPECT_FALSE(f.factory.pLastArray == nullptr);
}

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
