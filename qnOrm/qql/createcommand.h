#pragma once

#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/createcolumnlist.h>
#include <qnOrm/qql/createindexlist.h>
#include <qnOrm/qql/createprimarykey.h>
#include <qnOrm/qql/createrelationlist.h>
#include <qnOrm/qql/createtablename.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// CREATE TABLE with its columns, key, foreign-key constraints and indexes, each optional.
class CreateCommand : public CommandObject,
                      public Quenta::Containers::CSinglesContainer5<
                          CreateTableName, CreateColumnList, CreatePrimaryKey, CreateRelationList,
                          CreateIndexList, Quenta::Containers::DuplicateAllocator>
{
public:
    CreateCommand() = default;
    // A null name still creates the table leaf, holding the null text.
    explicit CreateCommand(const wchar_t* tableName);
    CreateCommand* Duplicate() const override { return new CreateCommand(*this); }
    const wchar_t* GetName() const override { return L"CreateCommand"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    // Get-or-create of the parts.
    CreateTableName& GetTableName();
    CreateColumnList& GetColumnList();
    CreatePrimaryKey& GetPrimaryKey();
    CreateRelationList& GetRelationList();
    CreateIndexList& GetIndexList();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
