/*
 * Lets generic tree code walk a typed list of child nodes through the signed-index ChildHolder
 * interface, while typed code edits the same ListHolder through GetList. T has to derive from
 * CHierarchyContainer, because GetObjectW returns the element as one.
 */
#pragma once

#include <qnCore/qnDataStructures/datastructureexception.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/childholder.h>
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>

#include <typeinfo>

namespace Quenta {
namespace Containers2 {

// A list of child nodes of class T.
template <class T, class Allocator>
class ListChildHolder : public ChildHolder
{
public:
    CHierarchyContainer& GetObjectW(long index) override
    {
        // Checked while the index is still signed: -1 would turn into a huge position in the cast
        // below. With three children, 0 to 2 pass and 3 throws.
        if (!IsValidIndex(index)) {
            QN_THROW(Quenta::MakeDataStructureException(
                L"GetChildObject failed", "Object of type %s has only one children.  Required was [%ld]",
                Quenta::DataStructureTypeName(typeid(*this)).c_str(), index));
        }
        return m_list.GetByPosition(static_cast<unsigned int>(index));
    }
    long GetCount() const override { return static_cast<long>(m_list.GetCount()); }
    bool IsValidIndex(long index) const { return index >= 0 && index < GetCount(); }

    Quenta::Containers::ListHolder<T, Allocator>& GetList() { return m_list; }
    const Quenta::Containers::ListHolder<T, Allocator>& GetList() const { return m_list; }

private:
    Quenta::Containers::ListHolder<T, Allocator> m_list;
};

} // namespace Containers2
} // namespace Quenta
