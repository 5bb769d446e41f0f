#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iinterface.h>
#include <qnCore/qnDataStructures/templateContainers/interfaces/irowiterator.h>

namespace Quenta {
namespace Containers {

// The rows of a table of cells of type T.
template <class T>
class IRowableContainer : public virtual IInterface
{
public:
    // A new row iterator, owned by the caller (Release).
    virtual IRowIterator<T>* CreateRowIterator() = 0;
};

} // namespace Containers
} // namespace Quenta
