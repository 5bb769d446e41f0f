#pragma once

#include <Diagram/Tools/managereditortool.h>

namespace Diagram {

// Zooms by a click (left in, right out, the point fixed) or to a dragged rectangle.
class CManagerEditorToolZoomViewport : public CManagerEditorTool
{
public:
    CManagerEditorToolZoomViewport();
    ~CManagerEditorToolZoomViewport() override;

    uint32_t OnMouseEvent(int32_t type, const CPosition& position) override;

private:
    bool m_zoomBand = false;
};

} // namespace Diagram
