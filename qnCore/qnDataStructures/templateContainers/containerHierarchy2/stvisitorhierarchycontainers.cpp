/*
 * Walks a tree depth first: a node is entered, its properties are visited, then its children in
 * holder order, and then it is left. Refusing Enter skips the node with its whole subtree, and
 * Leave is not called for it. The default hooks accept everything, so a derived visitor overrides
 * just what it needs.
 */
#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/stvisitorhierarchycontainers.h>

#include <qnCore/qnDataStructures/templateContainers/containerHierarchy2/hierarchycontainer.h>

namespace Quenta {
namespace Containers2 {

bool stVisitorHierarchyContainers::Enter(CHierarchyContainer&) { return true; }
bool stVisitorHierarchyContainers::Leave(CHierarchyContainer&) { return true; }
bool stVisitorHierarchyContainers::VisitProperty(CHierarchyContainer&, PropertyHolder&)
{
    return true;
}

void stVisitorHierarchyContainers::VisitProperties(CHierarchyContainer& container)
{
    for (PropertyHolder* const* pSlot = container.GetProperties(); *pSlot != nullptr; ++pSlot) {
        // False ends the properties of this node; its children are still visited.
        if (!VisitProperty(container, **pSlot))
            break;
    }
}

void stVisitorHierarchyContainers::VisitChildren(CHierarchyContainer& container)
{
    for (ChildHolder* const* pSlot = container.GetChildHolders(); *pSlot != nullptr; ++pSlot) {
        // The count is read again after every child: a visitor may edit the tree.
        for (long i = 0; i < (*pSlot)->GetCount(); ++i) {
            CHierarchyContainer& child = (*pSlot)->GetObjectW(i);
            if (!Enter(child))
                continue;
            VisitProperties(child);
            VisitChildren(child);
            // The answer for a child is ignored; the walk's result comes from the root alone.
            Leave(child);
        }
    }
}

bool stVisitorHierarchyContainers::TraverseHierarchy(CHierarchyContainer& container)
{
    if (!Enter(container))
        return false;
    VisitProperties(container);
    VisitChildren(container);
    return Leave(container);
}

} // namespace Containers2
} // namespace Quenta
