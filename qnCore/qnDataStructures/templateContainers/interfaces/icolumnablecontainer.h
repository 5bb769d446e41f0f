#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iinterface.h>

namespace Quenta {
namespace Containers {

// The columns of a table: an element at a position and the count.
template <class T>
class IColumnableContainer : public virtual IInterface
{
public:
    virtual T& GetByPosition(unsigned int position) = 0;
    virtual unsigned int GetCount() const = 0;
};

} // namespace Containers
} // namespace Quenta
