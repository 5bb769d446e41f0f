#pragma once

#include <qnOrm/qql/fromsourcedefobject.h>
#include <qnOrm/qql/jointables.h>
#include <qnOrm/qql/tabledefobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The FROM part of a select: the first table, then the joins.
class FromSource
    : public FromSourceDefObject,
      public Quenta::Containers::CSinglesContainer2<TableDefObject, JoinTables,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    FromSource* Duplicate() const override { return new FromSource(*this); }
    const wchar_t* GetName() const override { return L"FromSource"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    // Stores a copy of the first table.
    void SetTable(const TableDefObject& table) { Part<0>().Set(table); }
    TableDefObject& GetTable() const { return Part<0>().Get(); }
    JoinTables& GetJoinTables();
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
