#pragma once

#include <qnOrm/qql/columnvaluepairlist.h>
#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/commandtablename.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// INSERT INTO table (columns) VALUES (values).
class InsertCommand
    : public CommandObject,
      public Quenta::Containers::CSinglesContainer2<CommandTableName, ColumnValuePairList,
                                                    Quenta::Containers::NewAllocator>
{
public:
    // A null table name leaves the command without its table leaf.
    explicit InsertCommand(const wchar_t* tableName = nullptr);
    InsertCommand* Duplicate() const override { return new InsertCommand(*this); }
    const wchar_t* GetName() const override { return L"InsertCommand"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    CommandTableName& GetTableName();
    // Replaces the table leaf by a copy of the given one.
    void SetTableName(const CommandTableName& tableName) { Part<0>().Set(tableName); }
    ColumnValuePairList& GetColumnValuePairList();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
