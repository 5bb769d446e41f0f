// Collects the roots of the diagram sub-trees that a load creates, so each new sub-tree is
// initialised in one walk at the end of the load.
#pragma once

#include <cstdint>
#include <set>
#include <vector>

namespace Diagram
{
class CDiagram;
class CObject;
} // namespace Diagram

namespace Logic
{

struct stDiagramLoaderGroupInitter {
    // An object already initialised is left out; one whose parent is not among the registered
    // objects starts a new root. Fails with "Missing Object pointer!" for null.
    void CheckOrAddObjtoInit(Diagram::CObject* pObject);
    // Initialises each root's sub-tree. Roots are kept by id and looked up in their diagram, so
    // a root removed since its registration is skipped.
    void InitializeAll();

    // The diagram ids of the registered objects.
    std::set<long> registeredIds;
    // The ids of the roots, in registration order.
    std::vector<std::int32_t> rootIds;
    // The diagram the roots belong to, taken from the first object registered.
    Diagram::CDiagram* pDiagram = nullptr;
};

} // namespace Logic
