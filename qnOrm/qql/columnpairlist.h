#pragma once

#include <qnOrm/qql/columnpair.h>
#include <qnOrm/qql/commandchildobject.h>
#include <qnOrm/qql/qqllistcontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/newallocator.h>

namespace Quenta {
namespace Orm {
namespace Qql {

// The column pairs of a relation, in the column order of its constraint.
class ColumnPairList : public CommandChildObject,
                       public QqlListContainer<ColumnPair, Quenta::Containers::NewAllocator>
{
public:
    ColumnPairList* Duplicate() const override { return new ColumnPairList(*this); }
    const wchar_t* GetName() const override { return L"ColumnPairList"; }

    ColumnPair& AddPair(const wchar_t* first, const wchar_t* second)
    {
        return Insert(ColumnPair(first, second));
    }
};

} // namespace Qql
} // namespace Orm
} // namespace Quenta
