/*
 * Describes one index through three slots that the constructor fills: name, column list and kind.
 * The name and kind are replaced by setters, while columns are added to the list in place. The
 * usual order is to construct the index and then call AddColumn for its columns.
 */
#pragma once

#include <qnOrm/qql/columnnamelist.h>
#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/createindexname.h>
#include <qnOrm/qql/createindextype.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// An index of a created table: its name, columns and kind.
class CreateIndex
    : public CommandChildObject,
      public Quenta::Containers::CSinglesContainer3<
          CreateIndexName, ColumnNameList, CreateIndexType, Quenta::Containers::StaticAllocator>
{
public:
    // The kind starts as enmIndexTypeIndex until SetType changes it.
    CreateIndex();
    // A null name gives a null name.
    CreateIndex(const wchar_t* name, TenmIndexType type);
    CreateIndex* Duplicate() const override { return new CreateIndex(*this); }
    const wchar_t* GetName() const override { return L"CreateIndex"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    void SetName(const String::CSmartString<wchar_t>& name) { Part<0>().Get().SetValue(name); }
    void SetType(TenmIndexType type) { Part<2>().Get().SetValue(type); }
    ColumnName& AddColumn(const wchar_t* columnName) { return GetColumns().AddColumn(columnName); }
    // The method is const but the returned list is modifiable, so columns can be added even
    // through a const index.
    ColumnNameList& GetColumns() const { return Part<1>().Get(); }
    TenmIndexType GetType() const { return Part<2>().Get().GetValue(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
