// QQL trees shared by the stylesheet tests of the three dialects.
#pragma once

#include <qnOrm/qql/cast.h>
#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/selectcommand.h>
#include <qnOrm/qql/tabledefbyname.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/qql/variable.h>

#include <memory>

namespace QqlTest {

namespace Q = Quenta::Orm::Qql;
// Short name for the wide string type, which the builders below use for names, aliases and the
// join words.
typedef String::CSmartString<wchar_t> WStr;

// Two columns of department (d) joined to status (s), one condition on a variable, ordered by name.
inline std::unique_ptr<Q::SelectCommand> DepartmentSelect()
{
    auto select = std::make_unique<Q::SelectCommand>();
    select->GetColumnList().AddColumn(Q::ObjectName(WStr(L"d"), WStr(L"id")), WStr(L"id"));
    // The cast makes this a null text, which means no alias: the column prints as [d].[name]
    // without AS, unlike the id column above.
    select->GetColumnList().AddColumn(Q::ObjectName(WStr(L"d"), WStr(L"name")),
                                      WStr(static_cast<const wchar_t*>(nullptr)));
    select->GetFromSource().SetTable(Q::TableDefByName(WStr(L"department"), L"d"));
    // The join words are passed as text and appear unchanged in the SQL, in front of the joined
    // table and its ON condition.
    select->GetFromSource().GetJoinTables().Insert(
        Q::JoinTableByExpr(Q::TableDefByName(WStr(L"status"), L"s"),
                           Q::Equal(Q::ObjectName(WStr(L"d"), WStr(L"status_id")),
                                    Q::ObjectName(WStr(L"s"), WStr(L"id"))),
                           WStr(L"LEFT JOIN")));
    // The group holds a single condition, yet it still prints with brackets around it.
    Q::Group where(Quenta::Orm::enmGroupOperatorAnd);
    where.Insert(Q::Equal(Q::ObjectName(WStr(L"d"), WStr(L"id")), Q::Variable()));
    // The group is a local variable, so the select must keep its own copy for use after this
    // function returns.
    select->GetWhereConditions().SetCondition(where);
    // The flag true stands for ascending and prints as ASC.
    select->GetResultModificators().GetOrderByList().AddOrderBy(
        Q::ObjectName(WStr(L"d"), WStr(L"name")), true);
    return select;
}

// SELECT [t].[a] FROM [t] AS t with a limit and an offset (2147483646 for none).
inline std::unique_ptr<Q::SelectCommand> LimitedSelect(int limit, int offset)
{
    auto select = std::make_unique<Q::SelectCommand>();
    select->GetColumnList().AddColumn(Q::ObjectName(WStr(L"t"), WStr(L"a")),
                                      WStr(static_cast<const wchar_t*>(nullptr)));
    select->GetFromSource().SetTable(Q::TableDefByName(WStr(L"t"), L"t"));
    // A reference into the tree, so both setters change the select itself.
    Q::SelectOffsetLimit& limits = select->GetResultModificators().GetOffsetLimit();
    limits.SetLimit(limit);
    limits.SetOffset(offset);
    return select;
}

// Both columns take variables, so the SQL has two marks, in the order in which the pairs are
// added.
inline std::unique_ptr<Q::InsertCommand> DepartmentInsert()
{
    auto insert = std::make_unique<Q::InsertCommand>(L"department");
    insert->GetColumnValuePairList().Add(L"id", Q::Variable());
    insert->GetColumnValuePairList().Add(L"name", Q::Variable());
    return insert;
}

// Table1: a single auto-increment key, a deferred relation and a unique index on name.
inline std::unique_ptr<Q::CreateCommand> Table1Create()
{
    auto create = std::make_unique<Q::CreateCommand>(L"Table1");
    Q::CreateColumnList& columns = create->GetColumnList();
    // The size -1 means no length is given, and the flag after it says whether null is allowed:
    // false prints NOT NULL for id.
    columns.AddColumn(L"id", L"integer", -1, false, nullptr);
    columns.AddColumn(L"department_id", L"integer", -1, true, nullptr);
    // Case sensitivity is set on the column that AddColumn returns. It decides the collation in
    // the MySQL output.
    columns.AddColumn(L"name", L"string", -1, true, nullptr).SetCaseSensitive(false);
    create->GetPrimaryKey().AddColumn(L"id");
    // Auto-increment belongs to the primary key, not to the column, but it is printed on the line
    // of the id column.
    create->GetPrimaryKey().GetAutoIncrement().SetValue(true);
    create->GetRelationList()
        .AddRelation(L"FK_DEPARTMENT_ID", WStr(L"department"), L"department_id", L"id")
        .SetDeferred(true);
    // The index is filled through the reference that AddIndex returns, and it prints as a
    // statement of its own after the table.
    create->GetIndexList().AddIndex(L"IX_UID", Q::enmIndexTypeUnique).AddColumn(L"name");
    return create;
}

} // namespace QqlTest
