#pragma once

#include <qnOrm/qql/commandobject.h>
#include <qnOrm/qql/createtablename.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/duplicateallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/singlescontainer.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// DROP TABLE IF EXISTS.
class DropCommand
    : public CommandObject,
      public Quenta::Containers::CSinglesContainer1<CreateTableName,
                                                    Quenta::Containers::DuplicateAllocator>
{
public:
    // A null name still creates the table leaf, holding the null text.
    explicit DropCommand(const wchar_t* tableName)
    {
        Part<0>().Set(CreateTableName(String::CSmartString<wchar_t>(tableName)));
    }
    DropCommand* Duplicate() const override { return new DropCommand(*this); }
    const wchar_t* GetName() const override { return L"DropCommand"; }
    String::CSmartString<wchar_t> GetValueAsString() const override { return EmptyText(); }

    CreateTableName& GetTableName() const { return Part<0>().Get(); }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
