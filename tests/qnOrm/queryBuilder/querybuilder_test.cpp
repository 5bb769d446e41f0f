#include <qnOrm/queryBuilder/querybuilder.h>

#include <tests/qnOrm/ormtestcommit.h>

#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/resultSetMapping/mappingObjects/resultsetmapping.h>

#include <gtest/gtest.h>

#include <string>

using namespace OrmTestCommit;
using OrmTestModel::CatchFailure;
using OrmTestModel::Failure;
typedef Quenta::Orm::CQueryBuilder Builder;
namespace RSM = Quenta::Orm::ResultSetMapping;

namespace
{

class QueryBuilder : public testing::Test
{
protected:
    // The SQL of the builder's SELECT through the real stylesheet, marks left in.
    std::string Sql(Builder& builder)
    {
        return String::ConvertToStdString(f.sqlite.generator.Generate(builder.GetSelectCommand()));
    }
    // The SQL with the bound values written in.
    std::string BoundSql(Builder& builder)
    {
        return String::ConvertToStdString(f.sqlite.generator.ReplaceVariableMarksByValues(
            f.sqlite.generator.Generate(builder.GetSelectCommand()), builder.GetVariables(), false,
            false));
    }
    std::string Slots(const RSM::CResultSetMapping& mapping)
    {
        std::string text;
        for (const WString& name : mapping.GetReservationVector())
            text += (text.empty() ? "" : ",") + String::ConvertToStdString(name);
        return text;
    }

    stCommitFixture f;
};

} // namespace

TEST_F(QueryBuilder, WorkedExampleOfTwoJoinsToOneEntity)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.SelectEntity(L"ass");
    builder.From<Edge>(L"ass");
    builder.Join<Edge::From>(L"fe", L"ass");
    builder.Join<Edge::To>(L"te", L"ass");
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    const char* label = StaticTypeOf<TM::Node::Label>();
    where.AddFieldCondition(label, L"fe", Quenta::CVariantValue(WString(L"a")), 0, 0);
    where.AddFieldCondition(label, L"te", Quenta::CVariantValue(WString(L"b")), 0, 0);
    EXPECT_EQ("SELECT\n  [ass].[id] AS ass_id,\n  [ass].[from_id] AS ass_from_id,\n"
              "  [ass].[to_id] AS ass_to_id\nFROM\n  [Edge] AS ass\n"
              "  LEFT JOIN [Node] AS fe ON (ass.from_id = fe.id)\n"
              "  LEFT JOIN [Node] AS te ON (ass.to_id = te.id)\n"
              "WHERE\n(fe.label = [[?]] AND te.label = [[?]])\n",
              Sql(builder));
    EXPECT_EQ(0u, BoundSql(builder).find("SELECT"));
    EXPECT_NE(std::string::npos, BoundSql(builder).find("(fe.label = 'a' AND te.label = 'b')"));
    const RSM::CResultSetMapping& mapping = builder.GetResultSetMapping();
    EXPECT_EQ(f.commitModel.pEdge, &mapping.GetRootEntity().GetEntityMap());
    EXPECT_EQ("ass", String::ConvertToStdString(mapping.GetRootEntity().GetAlias()));
    EXPECT_EQ("ass_id,ass_from_id,ass_to_id", Slots(mapping));
    EXPECT_EQ(0u, mapping.GetJoinedEntities().GetCount());
    EXPECT_EQ(2u, builder.GetVariables().GetCount());

    // The query runs on the model's tables.
    Quenta::Database::CConnection& connection = *f.manager.GetConnection();
    connection.ExecuteNonQuery(
        L"INSERT INTO Node(id, label) VALUES (1, 'a'), (2, 'b'), (3, 'c');"
        L"INSERT INTO Edge(id, from_id, to_id) VALUES (7, 1, 2), (8, 2, 3);");
    ASSERT_TRUE(connection.ExecuteQuery(
        f.sqlite.generator.Generate(builder.GetSelectCommand()).c_str(), builder.GetVariables()));
    ASSERT_EQ(1u, connection.GetRowCount());
    EXPECT_EQ("7", String::ConvertToStdString(connection.GetValue(0, L"ass_id")));
}

TEST_F(QueryBuilder, ASelectedFromEntityBringsItsColumnsAndIsTheRoot)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.SelectEntity(L"a");
    builder.SelectEntity(L"a");
    builder.From<TM::Parent>(L"a");
    EXPECT_EQ("SELECT\n  [a].[id] AS a_id,\n  [a].[name] AS a_name,\n  [a].[flag] AS a_flag\n"
              "FROM\n  [Parent] AS a\n",
              Sql(builder));
    EXPECT_EQ("a_id,a_name,a_flag", Slots(builder.GetResultSetMapping()));
    EXPECT_EQ(f.commitModel.model.pParent,
              &builder.GetResultSetMapping().GetRootEntity().GetEntityMap());

    Failure failure = CatchFailure([&] { builder.SelectEntity(L"a"); });
    EXPECT_EQ("Query builder error", failure.title);
    EXPECT_EQ("Can't set select entity after entity is already inserterd to builder!",
              failure.detail);
    EXPECT_EQ(3u, builder.GetSelectCommand().GetColumnList().GetCount());
}

TEST_F(QueryBuilder, UnselectedOrNeverInsertedAliasesBringNothing)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.SelectEntity(L"never");
    builder.From<TM::Parent>(L"a");
    EXPECT_EQ(0u, builder.GetSelectCommand().GetColumnList().GetCount());
    EXPECT_FALSE(builder.GetResultSetMapping().HasRootEntity());
    EXPECT_EQ("", Slots(builder.GetResultSetMapping()));
}

TEST_F(QueryBuilder, FieldsAndExpressionsAreSelectedByName)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.From<TM::Parent>(L"e");
    builder.Select<TM::Parent::Name>(L"e", WString(static_cast<const wchar_t*>(nullptr)));
    builder.Select<TM::Parent::Flag>(L"e", L"isSet");
    builder.SelectField(StaticTypeOf<TM::Parent::Id>(), L"e", L"(NULL)");
    builder.SelectExpression(L"sum([e].[flag])", L"flagged");
    EXPECT_EQ("SELECT\n  [e].[name] AS e_name,\n  [e].[flag] AS isSet,\n  [e].[id] AS e_id,\n"
              "  sum([e].[flag]) AS flagged\nFROM\n  [Parent] AS e\n",
              Sql(builder));
    EXPECT_EQ("", Slots(builder.GetResultSetMapping()));
    Failure failure =
        CatchFailure([&] { builder.SelectField(StaticTypeOf<TM::Parent>(), L"e", L"x"); });
    EXPECT_EQ("Invalid EntityMap object type", failure.title);
    EXPECT_EQ(4u, builder.GetSelectCommand().GetColumnList().GetCount());
}

TEST_F(QueryBuilder, JoinsQualifyTheForeignKeyByTheTableThatHoldsIt)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.From<TM::Node>(L"n");
    builder.Join<Edge::OutEdges>(L"e", L"n");
    builder.Join<TM::Node::ParentNode>(L"p", L"n");
    const std::string sql = Sql(builder);
    EXPECT_NE(std::string::npos, sql.find("LEFT JOIN [Edge] AS e ON (e.from_id = n.id)"));
    EXPECT_NE(std::string::npos, sql.find("LEFT JOIN [Node] AS p ON (n.parent_id = p.id)"));
}

TEST_F(QueryBuilder, JoinEntityJoinsOneLinkEntityOnBothKeys)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.From<TM::Node>(L"a");
    builder.Join<TM::Node::ChildNodes>(L"b", L"a");
    builder.JoinEntity<Edge::OutEdges, Edge::InEdges>(L"e", L"a", L"b");
    EXPECT_NE(std::string::npos,
              Sql(builder).find("LEFT JOIN [Edge] AS e ON (e.from_id = a.id AND e.to_id = b.id)"));

    Failure failure = CatchFailure(
        [&] { builder.JoinEntity<Edge::OutEdges, TM::Parent::Links>(L"x", L"a", L"b"); });
    EXPECT_TRUE(failure.bThrown);
    EXPECT_EQ("", failure.title);
    EXPECT_EQ("Invalid association MultiJoin. Different direction entity!", failure.detail);
    EXPECT_EQ(std::string::npos, Sql(builder).find("AS x"));
}

TEST_F(QueryBuilder, ASelectedJoinIsTheRootOrJoinedUnderItsFromAlias)
{
    Builder rooted = f.manager.CreateQueryBuilder();
    rooted.From<Edge>(L"e");
    rooted.SelectEntity(L"n");
    rooted.Join<Edge::From>(L"n", L"e");
    EXPECT_EQ(f.commitModel.model.pNode,
              &rooted.GetResultSetMapping().GetRootEntity().GetEntityMap());
    EXPECT_EQ("n_id,n_label,n_parent_id", Slots(rooted.GetResultSetMapping()));

    Builder joined = f.manager.CreateQueryBuilder();
    joined.SelectEntity(L"ass");
    joined.SelectEntity(L"fe");
    joined.SelectEntity(L"out");
    joined.From<Edge>(L"ass");
    joined.Join<Edge::From>(L"fe", L"ass");
    joined.Join<Edge::OutEdges>(L"out", L"fe");
    const RSM::CResultSetMapping& mapping = joined.GetResultSetMapping();
    ASSERT_EQ(2u, mapping.GetJoinedEntities().GetCount());
    // Joined through its owner alias, the parent's foreign key is linked, not read; joined
    // through an inverse alias, the joined entity's key is read.
    EXPECT_EQ("ass_id,@joined,ass_to_id,fe_id,fe_label,fe_parent_id,out_id,out_from_id,out_to_id",
              Slots(mapping));
    EXPECT_NE(std::string::npos, Sql(joined).find("[out].[from_id] AS out_from_id"));
    // A join from an alias without mapping changes nothing of the mapping.
    joined.SelectEntity(L"lost");
    Failure failure = CatchFailure([&] { joined.Join<Edge::To>(L"lost", L"nowhere"); });
    EXPECT_EQ("Unknown entity alias", failure.title);
    EXPECT_EQ("Unknown entity alias [nowhere]", failure.detail);
    EXPECT_NO_THROW(joined.GetResultSetMapping());
}

TEST_F(QueryBuilder, WhereOrderGroupAndLimitParts)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.From<TM::Parent>(L"a");
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    EXPECT_EQ(&where, &builder.GetWhereGroup());
    builder.OrderBy<TM::Parent::Name>(L"a", 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    builder.OrderBy<TM::Parent::Id>(L"a", 0, Quenta::Orm::DataTypes::enmDataTypeInteger);
    builder.OrderByExpression(L"a.flag", 0);
    builder.GroupBy<TM::Parent::Flag>(L"a");
    builder.SetLimit(1);
    builder.SetOffset(5);
    EXPECT_EQ("SELECT\nFROM\n  [Parent] AS a\nWHERE\n(1=1)\nGROUP BY \n  [a].[flag]\n"
              "ORDER BY \n  [a].[name] ASC,\n  CAST([a].[id] AS integer) DESC,\n  a.flag DESC\n"
              "LIMIT 1 OFFSET 5\n",
              Sql(builder));
}

TEST_F(QueryBuilder, FetchAssociationAddsADeepMappingOnly)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.SelectEntity(L"c");
    builder.From<TM::Child>(L"c");
    const std::string before = Sql(builder);
    builder.FetchAssociation<TM::Child::ToParent>(L"c");
    EXPECT_EQ(before, Sql(builder));
    const RSM::CEntityMapping& root = builder.GetResultSetMapping().GetRootEntity();
    ASSERT_TRUE(root.HasDeepEntities());
    EXPECT_EQ(1u, root.GetDeepEntities().GetCount());
}

TEST_F(QueryBuilder, VariablesKeepCallOrderAndCopiesShareTheQuery)
{
    Builder builder = f.manager.CreateQueryBuilder();
    builder.AddVariable(Quenta::CVariantValue(3), 0);
    builder.AddVariable(Quenta::CVariantValue(), 2);
    Builder copy = builder;
    copy.AddVariable(Quenta::CVariantValue(WString(L"x")), 0);
    ASSERT_EQ(3u, builder.GetVariables().GetCount());
    EXPECT_EQ(3, std::get<int>(builder.GetVariables().GetByPosition(0).value));
    EXPECT_TRUE(Quenta::HoldsNoValue(builder.GetVariables().GetByPosition(1).value));
    EXPECT_EQ(2, builder.GetVariables().GetByPosition(1).nFlags);
    EXPECT_EQ(&f.bundle.staticMap, &builder.GetModelStaticMap());
    EXPECT_EQ(&f.manager, &builder.GetEntityManager());
}
