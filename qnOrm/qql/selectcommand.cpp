/*
 * Builds the parts of a select command's tree. Constructors put their arguments into numbered
 * slots, whose order is that of the container's template arguments, and plain expression text is
 * first wrapped in a Constant. The getters of the command and its parts create a missing slot on
 * first use, so a statement can be assembled in any order.
 */
#include <qnOrm/qql/selectcommand.h>

#include <qnOrm/qql/constant.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/selectcolumn.h>
#include <qnOrm/qql/tabledefbyname.h>

#include <cstdlib>

namespace Quenta {
namespace Orm {
namespace Qql {

SelectColumn::SelectColumn(const ExpressionObject& expression,
                           const String::CSmartString<wchar_t>& alias)
{
    Part<0>().Set(expression);
    SetAlias(alias);
}

// The number of strings decides how the first is read: with two it is expression text, with three
// it is the first piece of an object name.
SelectColumn::SelectColumn(const String::CSmartString<wchar_t>& expressionText,
                           const String::CSmartString<wchar_t>& alias)
    : SelectColumn(Constant(expressionText), alias)
{
}

SelectColumn::SelectColumn(const String::CSmartString<wchar_t>& first,
                           const String::CSmartString<wchar_t>& second,
                           const String::CSmartString<wchar_t>& alias)
    : SelectColumn(ObjectName(first, second), alias)
{
}

void SelectColumn::SetAlias(const String::CSmartString<wchar_t>& alias)
{
    // The alias part is created once; a later call replaces its text.
    GetOrCreatePart<SelectColumnAlias>(Part<1>()).SetValue(alias);
}

SelectColumnObject& SelectColumnList::AddColumn(const ExpressionObject& expression,
                                                const String::CSmartString<wchar_t>& alias)
{
    return Insert(SelectColumn(expression, alias));
}

TableDefByName::TableDefByName(const String::CSmartString<wchar_t>& tableName, const wchar_t* alias)
{
    Part<0>().Set(TableDefName(tableName));
    // The alias part is set even for a null alias and then holds a null text.
    Part<1>().Set(TableDefAlias(String::CSmartString<wchar_t>(alias)));
}

JoinTableByExpr::JoinTableByExpr(const TableDefObject& table, const ExpressionObject& condition,
                                 const String::CSmartString<wchar_t>& joinType)
{
    GetJoinType().SetValue(joinType);
    Part<0>().Set(table);
    Part<1>().Set(condition);
}

// The join type lives outside the container and takes index 0, so the container's children move up
// by one: index 1 asks it for child 0.
Quenta::Containers::ITreeObject* JoinTableByExpr::GetChildObject(unsigned int index) const
{
    if (index == 0)
        return const_cast<JoinTableType*>(&GetJoinType());
    return CSinglesContainer2::GetChildObject(index - 1);
}

bool JoinTableByExpr::HasChildObject(unsigned int index) const
{
    // Must use the same shift as GetChildObject. Testing for 0 first also keeps the unsigned index
    // - 1 from wrapping around.
    return index == 0 || CSinglesContainer2::HasChildObject(index - 1);
}

JoinTables& FromSource::GetJoinTables() { return GetOrCreatePart<JoinTables>(Part<1>()); }

SelectOffsetLimit::SelectOffsetLimit(int offset, int limit)
{
    // Slot 0 is the limit and slot 1 the offset, the reverse of the constructor's arguments. Both
    // are filled before the setters run.
    Part<0>().Set(SelectLimitValue());
    Part<1>().Set(SelectOffsetValue());
    SetOffset(offset);
    SetLimit(limit);
}

bool SelectOffsetLimit::HasLimit() const
{
    const String::CSmartString<wchar_t> text = Part<0>().Get().GetValueAsString();
    // The limit is kept as text and read back as a number; a null text counts as kNone, the same
    // as a stored kNone.
    const long limit = text.IsNull() ? kNone : std::wcstol(text.c_str(), nullptr, 10);
    return limit != kNone;
}

OrderBy::OrderBy(const ExpressionObject& expression, bool ascending)
{
    Part<0>().Set(expression);
    SetDirection(ascending);
}

OrderBy::OrderBy(const String::CSmartString<wchar_t>& expressionText, bool ascending)
    : OrderBy(Constant(expressionText), ascending)
{
}

void OrderBy::SetDirection(bool ascending)
{
    // The direction is stored as the SQL word itself: false gives "DESC". Calling this again
    // overwrites the word.
    GetOrCreatePart<OrderByDirection>(Part<1>()).SetValue(
        String::CSmartString<wchar_t>(ascending ? L"ASC" : L"DESC"));
}

GroupBy::GroupBy(const String::CSmartString<wchar_t>& expressionText)
    : GroupBy(Constant(expressionText))
{
}

SelectOffsetLimit& ResultModificators::GetOffsetLimit()
{
    return GetOrCreatePart<SelectOffsetLimit>(Part<0>());
}

OrderByList& ResultModificators::GetOrderByList()
{
    return GetOrCreatePart<OrderByList>(Part<1>());
}

GroupByList& ResultModificators::GetGroupByList()
{
    return GetOrCreatePart<GroupByList>(Part<2>());
}

// Asking is enough to change the command: the first call adds a WHERE part to the tree even if no
// condition follows. The same holds for the getters below.
WhereConditions& SelectCommand::GetWhereConditions()
{
    return GetOrCreatePart<WhereConditions>(Part<2>());
}

SelectColumnList& SelectCommand::GetColumnList()
{
    return GetOrCreatePart<SelectColumnList>(Part<0>());
}

FromSource& SelectCommand::GetFromSource() { return GetOrCreatePart<FromSource>(Part<1>()); }

ResultModificators& SelectCommand::GetResultModificators()
{
    return GetOrCreatePart<ResultModificators>(Part<3>());
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
