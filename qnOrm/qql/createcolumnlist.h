#pragma once

#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/createcolumn.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The columns of a created table in order.
class CreateColumnList : public CommandChildObject,
                         public QqlListContainer<CreateColumn, Quenta::Containers::NewAllocator>
{
public:
    CreateColumnList* Duplicate() const override { return new CreateColumnList(*this); }
    const wchar_t* GetName() const override { return L"CreateColumnList"; }

    // Appends a column and answers the stored one; a size of -1 is no size. An unknown type word
    // fails and leaves the list unchanged.
    CreateColumn& AddColumn(const wchar_t* name, const wchar_t* dataTypeName, int size,
                            bool bAllowsNull, const wchar_t* defaultText);
    CreateColumn& AddColumn(const wchar_t* name, DataTypes::TenmColumnDataType type, int size,
                            bool bAllowsNull, const wchar_t* defaultText);
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
