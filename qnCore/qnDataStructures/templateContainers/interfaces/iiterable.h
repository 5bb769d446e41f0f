#pragma once

#include <qnCore/qnDataStructures/templateContainers/interfaces/iiterator.h>

namespace Quenta {
namespace Containers {

// A holder that can be walked with iterators.
template <class T>
class IIterable : public virtual IInterface
{
public:
    virtual IIterator<T>* CreateIterator() const = 0;
    virtual bool IsEnd(const IIterator<T>* pIterator) const = 0;
    virtual T* Next(IIterator<T>* pIterator) const = 0;
    virtual void Skip(IIterator<T>* pIterator, int n) const = 0;
};

} // namespace Containers
} // namespace Quenta
