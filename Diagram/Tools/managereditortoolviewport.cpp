#include <Diagram/Tools/managereditortoolmoveviewport.h>
#include <Diagram/Tools/managereditortoolzoomviewport.h>

namespace Diagram {

CManagerEditorToolMoveViewport::CManagerEditorToolMoveViewport() { SetCursor(9, 1411); }

CManagerEditorToolMoveViewport::~CManagerEditorToolMoveViewport() = default;

void CManagerEditorToolMoveViewport::Activate(int flag)
{
    m_pendingFinish = false;
    m_temporaryActivation = flag == 1;
    SetTemporary(m_temporaryActivation);
    SetReplacing(!m_temporaryActivation);
    CManagerEditorTool::Activate(flag);
}

uint32_t CManagerEditorToolMoveViewport::OnMouseEvent(int32_t, const CPosition&) { return 0; }

CManagerEditorToolZoomViewport::CManagerEditorToolZoomViewport() { SetCursor(9, 1450); }

CManagerEditorToolZoomViewport::~CManagerEditorToolZoomViewport() = default;

uint32_t CManagerEditorToolZoomViewport::OnMouseEvent(int32_t, const CPosition&) { return 0; }

} // namespace Diagram
