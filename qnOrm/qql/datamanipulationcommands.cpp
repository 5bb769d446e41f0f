/*
 * Gives insert, update and delete commands their parts on demand. A constructor sets at most the
 * table leaf; the value pairs and conditions come into being when their getter is first called.
 * Calling a getter just to look therefore adds the part to the command.
 */
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/updatecommand.h>

#include <qnOrm/qql/qqllistcontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

namespace {

// A template because the slot's type depends on the container of each command.
template <class Holder>
void SetInitialTable(Holder& holder, const wchar_t* tableName)
{
    // A null name leaves the slot empty, and GetTableName can fill it later.
    if (tableName != nullptr)
        holder.Set(CommandTableName(String::CSmartString<wchar_t>(tableName)));
}

} // namespace

InsertCommand::InsertCommand(const wchar_t* tableName) { SetInitialTable(Part<0>(), tableName); }

CommandTableName& InsertCommand::GetTableName()
{
    return GetOrCreatePart<CommandTableName>(Part<0>());
}

ColumnValuePairList& InsertCommand::GetColumnValuePairList()
{
    return GetOrCreatePart<ColumnValuePairList>(Part<1>());
}

UpdateCommand::UpdateCommand(const wchar_t* tableName) { SetInitialTable(Part<0>(), tableName); }

CommandTableName& UpdateCommand::GetTableName()
{
    return GetOrCreatePart<CommandTableName>(Part<0>());
}

ColumnValuePairList& UpdateCommand::GetColumnValuePairList()
{
    return GetOrCreatePart<ColumnValuePairList>(Part<1>());
}

WhereConditions& UpdateCommand::GetWhereConditions()
{
    return GetOrCreatePart<WhereConditions>(Part<2>());
}

DeleteCommand::DeleteCommand(const wchar_t* tableName) { SetInitialTable(Part<0>(), tableName); }

CommandTableName& DeleteCommand::GetTableName()
{
    return GetOrCreatePart<CommandTableName>(Part<0>());
}

// Conditions sit in slot 1 here but in slot 2 of an update, which has value pairs between.
WhereConditions& DeleteCommand::GetWhereConditions()
{
    return GetOrCreatePart<WhereConditions>(Part<1>());
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
