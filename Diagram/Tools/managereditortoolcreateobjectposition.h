#pragma once

#include <Diagram/Tools/managereditortoolcreateobject.h>

namespace Diagram {

// Creates an object at the point of a click.
class CManagerEditorToolCreateObjectPosition : public CManagerEditorToolCreateObject
{
public:
    uint32_t OnMouseEvent(int32_t type, const CPosition& position) override;
    // A new object, owned by the tool until a container adopts it.
    virtual CObject* CreateObject() = 0;
};

} // namespace Diagram
