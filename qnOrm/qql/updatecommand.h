#pragma once

#include <qnOrm/qql/columnvaluepairlist.h>
#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/commandtablename.h>
#include <qnOrm/qql/whereconditions.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// UPDATE table SET pairs WHERE condition.
class UpdateCommand
    : public CommandObject,
      public Quenta::Containers::CSinglesContainer3<
          CommandTableName, ColumnValuePairList, WhereConditions, Quenta::Containers::NewAllocator>
{
public:
    // A null table name leaves the command without its table leaf.
    explicit UpdateCommand(const wchar_t* tableName = nullptr);
    UpdateCommand* Duplicate() const override { return new UpdateCommand(*this); }
    const wchar_t* GetName() const override { return L"UpdateCommand"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    CommandTableName& GetTableName();
    // Replaces the table leaf by a copy of the given one.
    void SetTableName(const CommandTableName& tableName) { Part<0>().Set(tableName); }
    ColumnValuePairList& GetColumnValuePairList();
    WhereConditions& GetWhereConditions();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
