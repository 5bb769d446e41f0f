#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Tools/managereditortoolcreateobject.h>

namespace Diagram {

// Creates an area over a dragged rectangle.
class CManagerEditorToolCreateObjectRectangle : public CManagerEditorToolCreateObject
{
public:
    uint32_t OnMouseEvent(int32_t type, const CPosition& position) override;
    virtual CObject* CreateObject() = 0;

private:
    CPosition m_startCorner;
};

} // namespace Diagram
