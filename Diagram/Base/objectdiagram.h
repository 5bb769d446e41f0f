#pragma once

#include <Diagram/Base/interface.h>

namespace Diagram {

class CObject;
class CDiagram;

// Every object's access to its diagram: the diagram pointer and the diagram's shared services.
class IObjectDiagram : public InterfaceConcrete<IObjectDiagram, CObject>
{
public:
    explicit IObjectDiagram(CObject* owner);
    ~IObjectDiagram() override;

    CDiagram* GetDiagram() const { return m_diagram; }

    // Points the diagram pointer at the root of the owner's tree when that is a diagram, else
    // null; the owner's id and name move from the old diagram's index to the new one's.
    CDiagram* UpdateDiagramPointer();
    // The same lookup without storing.
    CDiagram* GetRootDiagram() const;

protected:
    CDiagram* m_diagram = nullptr;
};

} // namespace Diagram
