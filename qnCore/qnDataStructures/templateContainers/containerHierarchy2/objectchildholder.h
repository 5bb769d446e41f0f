#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/childholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/singleholder.h>

namespace Quenta {
namespace Containers2 {

// At most one child node of class T.
template <class T, class Allocator>
class ObjectChildHolder : public ChildHolder
{
public:
    // Index 0 is the only position; an empty holder throws the empty-holder failure.
    CHierarchyContainer& GetObjectW(long) override { return m_holder.Get(); }
    long GetCount() const override { return m_holder.IsSet() ? 1 : 0; }

    Quenta::Containers::SingleHolder<T, Allocator>& GetHolder() { return m_holder; }
    const Quenta::Containers::SingleHolder<T, Allocator>& GetHolder() const { return m_holder; }

private:
    Quenta::Containers::SingleHolder<T, Allocator> m_holder;
};

} // namespace Containers2
} // namespace Quenta
