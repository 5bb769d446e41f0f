#pragma once

namespace Quenta
{
namespace Orm
{
namespace ModelMap
{
class CEntityMap;
} // namespace ModelMap

namespace Qql
{

class CreateCommand;
class DeleteCommand;
class DropCommand;
class InsertCommand;
class UpdateCommand;

// Derives the commands of one entity's table from its entity map: every value is a Variable,
// bound by the caller in the order of the marks. New commands belong to the caller.
class CQqlDataManipulationCreator
{
public:
    // One pair a column, in column order.
    static InsertCommand* CreateInsertCommand(const ModelMap::CEntityMap& entity);
    // Every column assigned, WHERE every key column; an entity without key is refused.
    static UpdateCommand* CreateUpdateCommand(const ModelMap::CEntityMap& entity);
    // WHERE every key column; an entity without key is refused.
    static DeleteCommand* CreateDeleteCommand(const ModelMap::CEntityMap& entity);
    // WHERE the single key column IN one variable.
    static DeleteCommand* CreateMultiDeleteCommand(const ModelMap::CEntityMap& entity);
    // Columns, primary key and foreign-key constraints; unique keys stay with the program.
    static CreateCommand* CreateCreateCommand(const ModelMap::CEntityMap& entity);
    static DropCommand* CreateDropCommand(const ModelMap::CEntityMap& entity);
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
