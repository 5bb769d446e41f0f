#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

#include <qnOrm/qql/createcommand.h>
#include <qnOrm/qql/deletecommand.h>
#include <qnOrm/qql/dropcommand.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/insertcommand.h>
#include <qnOrm/qql/inset.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/updatecommand.h>
#include <qnOrm/qql/variable.h>

#include <qnCore/qnCommon/exception.h>

#include <memory>

namespace Quenta {
namespace Orm {
namespace Qql {

namespace {

typedef String::CSmartString<wchar_t> WString;

ObjectName ColumnReference(const WString& column) { return ObjectName(column, WString(L"")); }

// Without key columns the condition would be an empty AND, true for every row.
void RequireKey(const stEntityTable& entity, const wchar_t* command)
{
    if (entity.keyFields.empty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create %ts command for entity [%ts] without primary key", command,
                     entity.name.c_str()));
    }
}

Group KeyCondition(const stEntityTable& entity)
{
    Group condition(enmGroupOperatorAnd);
    for (const stEntityColumn& key : entity.keyFields)
        condition.Insert(Equal(ColumnReference(key.column), Variable()));
    return condition;
}

template <class Command>
void AddFieldPairs(Command& command, const stEntityTable& entity)
{
    ColumnValuePairList& pairs = command.GetColumnValuePairList();
    for (const stEntityColumn& field : entity.fields)
        pairs.Add(field.column.c_str(), Variable());
}

} // namespace

InsertCommand* CQqlDataManipulationCreator::CreateInsertCommand(const stEntityTable& entity)
{
    auto command = std::make_unique<InsertCommand>(entity.name.c_str());
    AddFieldPairs(*command, entity);
    return command.release();
}

UpdateCommand* CQqlDataManipulationCreator::CreateUpdateCommand(const stEntityTable& entity)
{
    RequireKey(entity, L"UPDATE");
    auto command = std::make_unique<UpdateCommand>(entity.name.c_str());
    AddFieldPairs(*command, entity);
    command->GetWhereConditions().SetCondition(KeyCondition(entity));
    return command.release();
}

DeleteCommand* CQqlDataManipulationCreator::CreateDeleteCommand(const stEntityTable& entity)
{
    RequireKey(entity, L"DELETE");
    auto command = std::make_unique<DeleteCommand>(entity.name.c_str());
    command->GetWhereConditions().SetCondition(KeyCondition(entity));
    return command.release();
}

DeleteCommand* CQqlDataManipulationCreator::CreateMultiDeleteCommand(const stEntityTable& entity)
{
    if (entity.keyFields.size() != 1) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't use Multi delete command on Entities with more than one PK!"));
    }
    auto command = std::make_unique<DeleteCommand>(entity.name.c_str());
    command->GetWhereConditions().SetCondition(
        InSet(ColumnReference(entity.keyFields.front().column), Variable()));
    return command.release();
}

CreateCommand* CQqlDataManipulationCreator::CreateCreateCommand(const stEntityTable& entity)
{
    auto command = std::make_unique<CreateCommand>(entity.name.c_str());
    for (const stEntityColumn& field : entity.fields) {
        CreateColumn& column = command->GetColumnList().AddColumn(
            field.column.c_str(), field.dataType.c_str(), field.size, field.bAllowsNull,
            field.defaultText.IsNull() ? nullptr : field.defaultText.c_str());
        if (!field.bCaseSensitive)
            column.SetCaseSensitive(false);
    }
    for (const stEntityColumn& key : entity.keyFields) {
        CreatePrimaryKey& primaryKey = command->GetPrimaryKey();
        primaryKey.AddColumn(key.column.c_str());
        if (key.bAutoIncrement)
            primaryKey.GetAutoIncrement().SetValue(true);
    }
    for (const stEntityRelation& association : entity.ownerAssociations) {
        CreateRelation& relation = command->GetRelationList().AddRelation(
            association.name.c_str(), association.table, nullptr, nullptr);
        if (association.bDeferred)
            relation.SetDeferred(true);
        for (const auto& pair : association.columnPairs)
            relation.AddColumnPair(pair.first.c_str(), pair.second.c_str());
    }
    return command.release();
}

DropCommand* CQqlDataManipulationCreator::CreateDropCommand(const stEntityTable& entity)
{
    return new DropCommand(entity.name.c_str());
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
