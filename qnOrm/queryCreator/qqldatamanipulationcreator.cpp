/*
 * Builds insert, update, delete, create and drop commands from an entity's map, with variable
 * marks where row values belong. No values are handled here: the caller binds them in mark order,
 * which is field list order for assignments and key list order for key conditions. Update and
 * delete refuse an entity without a key before building anything. Commands are returned as raw
 * pointers that the caller must delete; those built in steps are held by a unique_ptr until
 * complete, so an exception on the way leaks nothing.
 */
#include <qnOrm/queryCreator/qqldatamanipulationcreator.h>

#include <qnOrm/modelMap/modelObjects/associationfieldmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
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

namespace Quenta
{
namespace Orm
{
namespace Qql
{

namespace
{

typedef String::CSmartString<wchar_t> WString;
using ModelMap::CAssociationFieldMap;
using ModelMap::CAssociationMap;
using ModelMap::CEntityMap;
using ModelMap::CFieldMap;

ObjectName ColumnReference(const WString& column)
{
    return ObjectName(column, WString(L""));
}

// Without key columns the condition would be an empty AND, true for every row.
void RequireKey(const CEntityMap& entity, const wchar_t* command)
{
    if (entity.GetPrimaryKeyList().IsEmpty()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't create %ts command for entity [%ts] without primary key", command,
                     entity.GetName().c_str()));
    }
}

// A key of columns A and B gives A = mark AND B = mark, so the value of A is bound first. Callers
// run RequireKey before this.
Group KeyCondition(const CEntityMap& entity)
{
    Group condition(enmGroupOperatorAnd);
    for (const CFieldMap* pKey : entity.GetPrimaryKeyList())
        condition.Insert(Equal(ColumnReference(pKey->GetName()), Variable()));
    return condition;
}

// Serves both INSERT and UPDATE. Each entry of the field list gets a mark, in list order; none is
// filtered out, not even an auto-increment column.
template <class Command> void AddColumnPairs(Command& command, const CEntityMap& entity)
{
    ColumnValuePairList& pairs = command.GetColumnValuePairList();
    for (const CFieldMap* pField : entity.GetFieldList())
        pairs.Add(pField->GetName().c_str(), Variable());
}

} // namespace

InsertCommand* CQqlDataManipulationCreator::CreateInsertCommand(const CEntityMap& entity)
{
    // No key is required, as an INSERT has no condition that could match too many rows.
    auto command = std::make_unique<InsertCommand>(entity.GetName().c_str());
    AddColumnPairs(*command, entity);
    return command.release();
}

UpdateCommand* CQqlDataManipulationCreator::CreateUpdateCommand(const CEntityMap& entity)
{
    RequireKey(entity, L"UPDATE");
    auto command = std::make_unique<UpdateCommand>(entity.GetName().c_str());
    AddColumnPairs(*command, entity);
    // The key marks come after the assignment marks: three fields and a two-column key take five
    // values, the fields first. A key column that is also in the field list needs its value twice.
    command->GetWhereConditions().SetCondition(KeyCondition(entity));
    return command.release();
}

DeleteCommand* CQqlDataManipulationCreator::CreateDeleteCommand(const CEntityMap& entity)
{
    RequireKey(entity, L"DELETE");
    auto command = std::make_unique<DeleteCommand>(entity.GetName().c_str());
    command->GetWhereConditions().SetCondition(KeyCondition(entity));
    return command.release();
}

DeleteCommand* CQqlDataManipulationCreator::CreateMultiDeleteCommand(const CEntityMap& entity)
{
    // An entity without a key fails here too, so GetPrimaryKey(0) below has exactly one column to
    // return.
    if (entity.GetPrimaryKeyList().GetCount() != 1) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't use Multi delete command on Entities with more than one PK!"));
    }
    auto command = std::make_unique<DeleteCommand>(entity.GetName().c_str());
    const CFieldMap& key = entity.GetPrimaryKey(0);
    // The whole set of keys is one mark, so the caller binds a single value however many rows are
    // to go.
    command->GetWhereConditions().SetCondition(InSet(ColumnReference(key.GetName()), Variable()));
    return command.release();
}

CreateCommand* CQqlDataManipulationCreator::CreateCreateCommand(const CEntityMap& entity)
{
    auto command = std::make_unique<CreateCommand>(entity.GetName().c_str());
    for (const CFieldMap* pField : entity.GetFieldList()) {
        // The null default text reaches the column as it is and gives no DEFAULT.
        CreateColumn& column = command->GetColumnList().AddColumn(
            pField->GetName().c_str(), pField->GetDataType().c_str(), pField->GetSize(),
            pField->AllowsNull(), pField->GetDefaultValue().c_str());
        // Only the insensitive case is written; otherwise the column keeps the setting it was
        // created with.
        if (!pField->IsCaseSensitive())
            column.SetCaseSensitive(false);
    }
    for (const CFieldMap* pKey : entity.GetPrimaryKeyList()) {
        // Reached only when there are key columns, so for an entity without a key this method
        // never asks the command for its primary key.
        CreatePrimaryKey& primaryKey = command->GetPrimaryKey();
        primaryKey.AddColumn(pKey->GetName().c_str());
        // One auto-increment column makes the whole key auto-increment; never cleared.
        if (pKey->IsAutoIncrement())
            primaryKey.GetAutoIncrement().SetValue(true);
    }
    // Only associations this entity owns become relations, because the owner's table holds the
    // referring columns. The inverse entity gets nothing from them in its own command.
    for (const CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
        CreateRelation& relation = command->GetRelationList().AddRelation(
            pAssociation->GetName().c_str(), pAssociation->GetInverseEntity().GetName(), nullptr,
            nullptr);
        if (pAssociation->bDeferred)
            relation.SetDeferred(true);
        // The owner's column goes first, then the inverse one: for an Order.CustomerId that refers
        // to Customer.Id the pair is (CustomerId, Id). Swapping them would turn the reference
        // round.
        for (const CAssociationFieldMap* pPair : pAssociation->GetFields())
            relation.AddColumnPair(pPair->GetOwnerField().GetName().c_str(),
                                   pPair->GetInverseField().GetName().c_str());
    }
    return command.release();
}

DropCommand* CQqlDataManipulationCreator::CreateDropCommand(const CEntityMap& entity)
{
    // Needs only the table name, so an entity without key or fields works as well.
    return new DropCommand(entity.GetName().c_str());
}

} // namespace Qql
} // namespace Orm
} // namespace Quenta
