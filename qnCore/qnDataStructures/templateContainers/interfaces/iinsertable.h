#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iinterface.h>

namespace Quenta {
namespace Containers {

// A holder that elements can be inserted into.
template <class T>
class IInsertable : public virtual IInterface
{
public:
    virtual T* Insert(const T& element) = 0;
    virtual unsigned int GetCount() const = 0;
};

} // namespace Containers
} // namespace Quenta
