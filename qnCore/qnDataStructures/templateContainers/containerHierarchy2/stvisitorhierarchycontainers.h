#pragma once

#include <cstdint>

namespace Quenta {
namespace Containers2 {

class CHierarchyContainer;
class PropertyHolder;

// A visitor over whole trees of hierarchy containers.
struct stVisitorHierarchyContainers
{
    virtual ~stVisitorHierarchyContainers() = default;
    virtual bool Enter(CHierarchyContainer& container);
    virtual bool Leave(CHierarchyContainer& container);
    virtual bool VisitProperty(CHierarchyContainer& container, PropertyHolder& property);

    bool TraverseHierarchy(CHierarchyContainer& container);

    // Free state for derived visitors.
    intptr_t m_nState1 = 0;
    intptr_t m_nState2 = 0;

private:
    void VisitProperties(CHierarchyContainer& container);
    void VisitChildren(CHierarchyContainer& container);
};

} // namespace Containers2
} // namespace Quenta
