#pragma once

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>
#include <qnCore/qnDataStructures/variantvalue.h>

namespace Quenta {
namespace Orm {

// One bound value of a command, filling one mark "[[?]]" of its SQL.
struct stVariable
{
    // The value's text goes into the SQL unchanged (numbers and integer lists only).
    static constexpr int kFlagRawText = 1;
    // The value's text is always escaped and quoted, whatever its type.
    static constexpr int kFlagAlwaysEscaped = 2;

    stVariable() : nFlags(0) {}
    explicit stVariable(const Quenta::CVariantValue& variantValue, int flags = 0)
        : value(variantValue), nFlags(flags)
    {
    }

    Quenta::CVariantValue value;
    int nFlags;
};

// The bound values of a command in the order of its variables.
typedef Quenta::Containers::ListHolder<stVariable, Quenta::Containers::StaticAllocator>
    TVariableList;

} // namespace Orm
} // namespace Quenta
