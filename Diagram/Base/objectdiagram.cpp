#include <Diagram/Base/objectdiagram.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/object.h>

namespace Diagram {

IObjectDiagram::IObjectDiagram(CObject* owner) : InterfaceConcrete(owner) {}

IObjectDiagram::~IObjectDiagram() = default;

CDiagram* IObjectDiagram::UpdateDiagramPointer()
{
    CDiagram* diagram = GetRootDiagram();
    if (diagram == m_diagram)
        return diagram;
    CObject* owner = GetPrimaryOwner();
    if (owner)
        owner->LeaveDiagramIndex();
    m_diagram = diagram;
    if (owner)
        owner->JoinDiagramIndex();
    return diagram;
}

CDiagram* IObjectDiagram::GetRootDiagram() const
{
    CObject* owner = GetPrimaryOwner();
    return owner ? dynamic_cast<CDiagram*>(owner->GetRoot()) : nullptr;
}

} // namespace Diagram
