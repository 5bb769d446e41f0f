#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/selectcolumn.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/qql/tabledefbyname.h>
#include <qnOrm/qql/variable.h>

#include "qqltestsupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace QqlTest;
using namespace Quenta::Orm::Qql;

namespace {

// The department/status select of the dialect examples.
SelectCommand MakeDepartmentSelect()
{
    SelectCommand select;
    select.GetColumnList().AddColumn(ObjectName(W(L"d"), W(L"id")), W(L"id"));
    select.GetColumnList().AddColumn(ObjectName(W(L"d"), W(L"name")), NullW());
    select.GetFromSource().SetTable(TableDefByName(W(L"department"), L"d"));
    select.GetFromSource().GetJoinTables().Insert(
        JoinTableByExpr(TableDefByName(W(L"status"), L"s"),
                        Equal(ObjectName(W(L"d"), W(L"status_id")), ObjectName(W(L"s"), W(L"id"))),
                        W(L"LEFT JOIN")));
    select.GetWhereConditions().SetCondition(Equal(ObjectName(W(L"d"), W(L"id")), Variable()));
    select.GetResultModificators().GetOrderByList().AddOrderBy(ObjectName(W(L"d"), W(L"name")),
                                                               true);
    return select;
}

} // namespace

TEST(QqlSelect, NewSelectIsEmptyUntilItsWhereIsAskedFor)
{
    SelectCommand select;
    EXPECT_EQ("<select-command/>", Xml(select));
    EXPECT_EQ("[SelectCommand []]", Text(select));
    select.GetWhereConditions();
    EXPECT_EQ("<select-command><where/></select-command>", Xml(select));
}

TEST(QqlSelect, FullSelectPrintsItsPartsInOrder)
{
    const SelectCommand select = MakeDepartmentSelect();
    EXPECT_EQ("<select-command><column-list>"
              "<column alias=\"id\"><object-name first=\"d\" second=\"id\"/></column>"
              "<column><object-name first=\"d\" second=\"name\"/></column></column-list>"
              "<from-source><join-table table-name=\"department\" alias=\"d\"/><join-tables>"
              "<join join-type=\"LEFT JOIN\"><join-table table-name=\"status\" alias=\"s\"/>"
              "<equal><object-name first=\"d\" second=\"status_id\"/><object-name first=\"s\" "
              "second=\"id\"/>"
              "</equal></join></join-tables></from-source>"
              "<where><equal><object-name first=\"d\" "
              "second=\"id\"/><variable>[[?]]</variable></equal></where>"
              "<result-modificators><order-by-list><order-by order-direction=\"ASC\">"
              "<object-name first=\"d\" "
              "second=\"name\"/></order-by></order-by-list></result-modificators>"
              "</select-command>",
              Xml(select));
    EXPECT_EQ(
        "[SelectCommand [ColumnList [Column [ObjectName [first d; second id]; Alias id]; "
        "Column [ObjectName [first d; second name]; Alias -]]; FromSource [JoinTable [TableName "
        "department; Alias d]; JoinTables [Join [JoinType LEFT JOIN; JoinTable [TableName status; "
        "Alias s]; Equal [ObjectName [first d; second status_id]; ObjectName [first s; second "
        "id]]]]]; "
        "Where [Equal [ObjectName [first d; second id]; Variable [[?]]]]; ResultModificators [; "
        "OrderByList [OrderBy [ObjectName [first d; second name]; OrderDirection ASC]]]]]",
        Text(select));
}

TEST(QqlSelect, OffsetLimitMarkers)
{
    SelectOffsetLimit limits(2147483646, 2147483646);
    EXPECT_EQ("<select-offset-limit/>", Xml(limits));
    EXPECT_FALSE(limits.HasLimit());
    limits.SetLimit(1);
    EXPECT_EQ("<select-offset-limit limit=\"1\"/>", Xml(limits));
    EXPECT_TRUE(limits.HasLimit());
    limits.SetLimit(2147483646);
    EXPECT_EQ("<select-offset-limit/>", Xml(limits));
    EXPECT_FALSE(limits.HasLimit());

    const SelectOffsetLimit page(20, 10);
    EXPECT_EQ("<select-offset-limit limit=\"10\" offset=\"20\"/>", Xml(page));
    EXPECT_EQ(20, page.GetOffset());
    EXPECT_EQ(10, page.GetLimit());

    SelectCommand select;
    select.GetResultModificators().GetOffsetLimit().SetLimit(5);
    EXPECT_EQ("<select-command><result-modificators><select-offset-limit limit=\"5\"/>"
              "</result-modificators></select-command>",
              Xml(select));
}

TEST(QqlSelect, DirectionsAliasesAndJoinTypes)
{
    EXPECT_EQ("<order-by order-direction=\"ASC\"><constant>a.x</constant></order-by>",
              Xml(OrderBy(W(L"a.x"), true)));
    EXPECT_EQ("<order-by order-direction=\"DESC\"><constant>a.x</constant></order-by>",
              Xml(OrderBy(W(L"a.x"), false)));
    EXPECT_EQ("<column><constant>count (a.id)</constant></column>",
              Xml(SelectColumn(W(L"count (a.id)"), NullW())));
    EXPECT_EQ("<column alias=\"cnt\"><constant>count (a.id)</constant></column>",
              Xml(SelectColumn(W(L"count (a.id)"), W(L"cnt"))));
    EXPECT_EQ("<column alias=\"x\"><object-name first=\"a\" second=\"b\"/></column>",
              Xml(SelectColumn(W(L"a.b"), W(L""), W(L"x"))));
    EXPECT_EQ("<join-table table-name=\"t\"/>", Xml(TableDefByName(W(L"t"), nullptr)));
    EXPECT_EQ("<group-by><constant>a.x</constant></group-by>", Xml(GroupBy(W(L"a.x"))));

    const TableDefByName table(W(L"t"), L"x");
    const Constant on(W(L"1=1"));
    EXPECT_EQ("<join join-type=\"\"><join-table table-name=\"t\" "
              "alias=\"x\"/><constant>1=1</constant></join>",
              Xml(JoinTableByExpr(table, on, W(L""))));
    EXPECT_EQ("<join><join-table table-name=\"t\" alias=\"x\"/><constant>1=1</constant></join>",
              Xml(JoinTableByExpr(table, on, NullW())));
}

TEST(QqlSelect, JoinsKeepTheirAppendOrderAfterTheFirstTable)
{
    FromSource from;
    for (const wchar_t* name : {L"b", L"c", L"a"}) {
        from.GetJoinTables().Insert(JoinTableByExpr(TableDefByName(W(name), nullptr),
                                                    Constant(W(L"1=1")), W(L"LEFT JOIN")));
    }
    from.SetTable(TableDefByName(W(L"first"), nullptr));
    const std::string xml = Xml(from);
    const size_t first = xml.find("\"first\"");
    const size_t b = xml.find("\"b\"");
    const size_t c = xml.find("\"c\"");
    const size_t a = xml.find("\"a\"");
    EXPECT_LT(first, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, a);
    EXPECT_EQ("Can't get item from SingleHolder because is empty|Error getting object "
              "[Quenta::Orm::Qql::TableDefObject] from SingleHolder",
              Failure([] { FromSource().GetTable(); }));
}

TEST(QqlSelect, DuplicateOfAFullSelectIsIndependent)
{
    const SelectCommand source = MakeDepartmentSelect();
    const std::string before = Xml(source);
    std::unique_ptr<SelectCommand> copy(source.Duplicate());
    EXPECT_EQ(before, Xml(*copy));
    copy->GetColumnList().AddColumn(Constant(W(L"1")), W(L"one"));
    copy->GetFromSource().GetJoinTables().Insert(
        JoinTableByExpr(TableDefByName(W(L"x"), nullptr), Constant(W(L"1=1")), W(L"LEFT JOIN")));
    copy->GetResultModificators().GetOffsetLimit().SetLimit(1);
    EXPECT_EQ(before, Xml(source));
    EXPECT_NE(before, Xml(*copy));
}
