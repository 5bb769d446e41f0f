#include <Diagram/Tools/managereditortoolmoveviewport.h>

#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditortools.h>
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

uint32_t CManagerEditorToolMoveViewport::OnMouseEvent(int32_t type, const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    if (!editor)
        return 0;
    switch (type) {
    case LeftPress:
        m_grabPosition = position;
        editor->SetCursor(9, 1412);
        return 0;
    case MouseMove:
        if (IsButtonPressed(LeftPress)) {
            const CPosition delta = m_grabPosition - position;
            editor->ScrollBy(delta);
            m_grabPosition = position + delta;
        }
        return 0;
    case LeftRelease:
        if (IsTemporary() && m_pendingFinish)
            return ResultFinished;
        editor->SetCursor(9, 1411);
        return 0;
    default:
        return 0;
    }
}

CManagerEditorToolZoomViewport::CManagerEditorToolZoomViewport() { SetCursor(9, 1450); }

CManagerEditorToolZoomViewport::~CManagerEditorToolZoomViewport() = default;

uint32_t CManagerEditorToolZoomViewport::OnMouseEvent(int32_t type, const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    IManagerEditorTools* tools = editor ? editor->GetTools() : nullptr;
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    if (!tools || !draw)
        return 0;
    tools->BeginZoomAt(position);
    if (type == LeftRelease) {
        if (m_zoomBand) {
            m_zoomBand = false;
            const CRectangle r(GetLastEventPosition(LeftPress), position, 0.0);
            draw->SetFeedbackFrame(CRectangle::Undefined);
            // 20 screen units in diagram units: smaller bands count as clicks.
            const double t = 20.0 / (draw->GetScale() * draw->GetZoom());
            if (r.GetWidth() <= t || r.GetHeight() <= t) {
                draw->ZoomIn();
                tools->EndZoomAt();
            } else {
                editor->ZoomToRect(r);
            }
        } else {
            draw->ZoomIn();
            tools->EndZoomAt();
        }
    } else if (type == RightRelease) {
        draw->ZoomOut();
        tools->EndZoomAt();
    } else if (type == MouseMove && IsButtonPressed(LeftPress)) {
        m_zoomBand = true;
        draw->SetFeedbackFrame(CRectangle(GetLastEventPosition(LeftPress), position, 0.0));
    }
    return 0;
}

} // namespace Diagram
