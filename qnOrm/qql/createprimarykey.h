/*
 * Describes a primary key as a column list and an autoincrement flag, both created by the
 * constructor. Neither has a setter: callers change them through the references that the getters
 * return.
 */
#pragma once

#include <qnOrm/qql/columnnamelist.h>
#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/primarykeyautoincrement.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The primary key of a created table: its columns and whether the database generates it.
class CreatePrimaryKey
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer2<ColumnNameList, PrimaryKeyAutoincrement,
                                                    Quenta::Containers::StaticAllocator>
{
public:
    // Autoincrement starts as false, so a generated key has to be asked for.
    CreatePrimaryKey();
    CreatePrimaryKey* Duplicate() const override { return new CreatePrimaryKey(*this); }
    const wchar_t* GetName() const override { return L"CreatePrimaryKey"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    ColumnName& AddColumn(const wchar_t* columnName) { return GetColumns().AddColumn(columnName); }
    // Both getters are const yet return modifiable parts, so a const key does not protect its
    // columns or its flag.
    ColumnNameList& GetColumns() const { return Part<0>().Get(); }
    PrimaryKeyAutoincrement& GetAutoIncrement() const { return Part<1>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
