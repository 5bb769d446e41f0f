/*
 * Presents a vector of elements as the children of a tree node, so that code knowing only
 * ITreeContainer can count them and reach them by index. Typed code goes through GetChildren and
 * works on the same vector holder. T has to derive from ITreeObject, since an element's address is
 * returned as one.
 */
#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfacecontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy/interfaceobject.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/vectorholder.h>

#include <typeinfo>

namespace Quenta {
namespace Containers {

// A node whose children are a vector of elements; the QQL XML writes them as child elements.
template <class T, class Allocator>
class CVectorContainer : public ITreeContainer
{
public:
    VectorHolder<T, Allocator>& GetChildren() { return m_children; }
    const VectorHolder<T, Allocator>& GetChildren() const { return m_children; }

    unsigned int GetChildCount() const override { return m_children.GetCount(); }
    // The index is unsigned, so the upper bound is the only one to check: with two children, 0 and
    // 1 pass and 2 throws.
    ITreeObject* GetChildObject(unsigned int index) const override
    {
        if (index >= m_children.GetCount()) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"GetChildObject failed", "Object of type %s has only one children.  Required was [%u]",
                Quenta::DataStructureTypeName(typeid(*this)).c_str(), index));
        }
        return &m_children.GetByPosition(index);
    }
    bool HasChildObject(unsigned int index) const override
    {
        return index < m_children.GetCount();
    }
    bool AreChildrenElements() const override { return true; }

private:
    VectorHolder<T, Allocator> m_children;
};

} // namespace Containers
} // namespace Quenta
