#include <Logic/diagramLogic/diagramloadergroupinitter.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/object.h>

#include <qnCore/qnCommon/exception.h>

namespace Logic
{

namespace
{

const long kNoParent = 2147483646;
// What an object that has no diagram id answers.
const std::int32_t kNoDiagramId = -1;

} // namespace

void stDiagramLoaderGroupInitter::CheckOrAddObjtoInit(Diagram::CObject* pObject)
{
    if (pObject == nullptr)
        QN_THROW(Quenta::MakeException("Missing Object pointer!"));
    if (pObject->IsInitialised())
        return;
    if (pDiagram == nullptr)
        pDiagram = dynamic_cast<Diagram::CDiagram*>(pObject->GetRoot());
    // A table's line groups are its own parts without a diagram id: the table is the parent.
    const Diagram::CObject* pParent = pObject->GetParent();
    while (pParent != nullptr && pParent->GetId() == kNoDiagramId)
        pParent = pParent->GetParent();
    const long parentId = pParent != nullptr ? static_cast<long>(pParent->GetId()) : kNoParent;
    if (registeredIds.count(parentId) == 0)
        rootIds.push_back(pObject->GetId());
    registeredIds.insert(static_cast<long>(pObject->GetId()));
}

void stDiagramLoaderGroupInitter::InitializeAll()
{
    if (pDiagram == nullptr)
        return;
    const std::vector<std::int32_t> roots = rootIds;
    for (std::int32_t id : roots) {
        Diagram::CObject* pRoot = pDiagram->GetId() == id ? pDiagram : pDiagram->FindObjectById(id);
        if (pRoot != nullptr)
            pRoot->UpdateHierarchy();
    }
}

} // namespace Logic
