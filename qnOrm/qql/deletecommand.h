#pragma once

#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/commandtablename.h>
#include <qnOrm/qql/whereconditions.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// DELETE FROM table WHERE condition.
class DeleteCommand
    : public CommandObject,
      public Quenta::Containers::CSinglesContainer2<CommandTableName, WhereConditions,
                                                    Quenta::Containers::NewAllocator>
{
public:
    // A null table name leaves the command without its table leaf.
    explicit DeleteCommand(const wchar_t* tableName = nullptr);
    DeleteCommand* Duplicate() const override { return new DeleteCommand(*this); }
    const wchar_t* GetName() const override { return L"DeleteCommand"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    CommandTableName& GetTableName();
    // Replaces the table leaf by a copy of the given one.
    void SetTableName(const CommandTableName& tableName) { Part<0>().Set(tableName); }
    WhereConditions& GetWhereConditions();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
