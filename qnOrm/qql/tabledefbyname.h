#pragma once

#include <qnOrm/qql/tabledefalias.h>
#include <qnOrm/qql/tabledefname.h>
#include <qnOrm/qql/tabledefobject.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// A table of a FROM source by its name, with an optional alias.
class TableDefByName
    : public TableDefObject,
      public Quenta::Containers::CSinglesContainer2<TableDefName, TableDefAlias,
                                                    Quenta::Containers::StaticAllocator>
{
public:
    // A null alias leaves the alias leaf null.
    TableDefByName(const String::CSmartString<wchar_t>& tableName, const wchar_t* alias);
    TableDefByName* Duplicate() const override { return new TableDefByName(*this); }
    const wchar_t* GetName() const override { return L"JoinTable"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    TableDefName& GetTableName() const { return Part<0>().Get(); }
    TableDefAlias& GetAlias() const { return Part<1>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
