#pragma once

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfacecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfaceobject.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>

namespace Quenta {
namespace Containers {

// A node whose children are a list of elements.
template <class T, class Allocator>
class CListContainer : public ITreeContainer
{
public:
    ListHolder<T, Allocator>& GetChildren() { return m_children; }
    const ListHolder<T, Allocator>& GetChildren() const { return m_children; }

    unsigned int GetChildCount() const override { return m_children.GetCount(); }
    ITreeObject* GetChildObject(unsigned int index) const override
    {
        return &m_children.GetByPosition(index);
    }
    bool HasChildObject(unsigned int index) const override
    {
        return index < m_children.GetCount();
    }

private:
    ListHolder<T, Allocator> m_children;
};

} // namespace Containers
} // namespace Quenta
