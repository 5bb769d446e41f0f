#pragma once

#include <qnOrm/qql/columnname.h>
#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The columns of a key or an index in order; each prints as a "column" element.
class ColumnNameList : public CommandChildObject,
                       public QqlListContainer<ColumnName, Quenta::Containers::NewAllocator>
{
public:
    ColumnNameList* Duplicate() const override { return new ColumnNameList(*this); }
    const wchar_t* GetName() const override { return L"ColumnNameList"; }

    // A null name gives a null column.
    ColumnName& AddColumn(const wchar_t* columnName)
    {
        return Insert(ColumnName(String::CSmartString<wchar_t>(columnName)));
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
