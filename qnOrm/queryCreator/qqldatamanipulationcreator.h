#pragma once

#include <qnOrm/queryCreator/stentitytable.h>

namespace Quenta {
namespace Orm {
namespace Qql {

class CreateCommand;
class DeleteCommand;
class DropCommand;
class InsertCommand;
class UpdateCommand;

// Derives the commands of one entity's table: every value is a Variable, bound by the caller in
// the order of the marks. New commands belong to the caller.
class CQqlDataManipulationCreator
{
public:
    // One pair a field, in field order.
    static InsertCommand* CreateInsertCommand(const stEntityTable& entity);
    // Every field assigned, WHERE every key column; an entity without key is refused.
    static UpdateCommand* CreateUpdateCommand(const stEntityTable& entity);
    // WHERE every key column; an entity without key is refused.
    static DeleteCommand* CreateDeleteCommand(const stEntityTable& entity);
    // WHERE the single key column IN one variable.
    static DeleteCommand* CreateMultiDeleteCommand(const stEntityTable& entity);
    static CreateCommand* CreateCreateCommand(const stEntityTable& entity);
    static DropCommand* CreateDropCommand(const stEntityTable& entity);
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
