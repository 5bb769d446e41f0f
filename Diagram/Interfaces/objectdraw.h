#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Geometry/rectangle.h>

#include <cstdint>

namespace Diagram {

class CObject;
class CManagerDraw;
class CManagerDrawRecorder;

// Draws an object, reports its bounds and requests repaints.
class IObjectDraw : public InterfaceConcrete<IObjectDraw, CObject>
{
public:
    // Repaint bits: the last drawn area, the current bounds, view geometry changed.
    enum : uint32_t { RepaintLastDrawn = 0x1, RepaintBounds = 0x2, RepaintGeometry = 0x4 };

    explicit IObjectDraw(CObject* owner);
    ~IObjectDraw() override;

    // Draws in diagram coordinates and answers the rectangle drawn; the base draws nothing.
    virtual CRectangle Draw(CManagerDraw& manager);
    // Files the interface with the recorder under the owner's layer.
    virtual void CollectForDraw(CManagerDrawRecorder* recorder);
    // The bounds in diagram coordinates; undefined in the base.
    virtual CRectangle GetBoundingRect();

    // The per-object step of a drawing pass, with culling against the surface's view.
    void DrawObject(CManagerDraw& manager);
    void Invalidate(uint32_t bits);
    CRectangle GetLastDrawn() const { return m_lastDrawn; }
    bool IsDrawEnabled() const { return m_drawEnabled; }
    void SetDrawEnabled(bool on) { m_drawEnabled = on; }

private:
    CRectangle m_lastDrawn;
    bool m_drawEnabled = true;
};

} // namespace Diagram
