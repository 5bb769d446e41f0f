#include <Diagram/Tools/managereditortool.h>

#include <Diagram/Base/memberfunction.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditortools.h>

namespace Diagram {

CManagerEditorTool::CManagerEditorTool() = default;

CManagerEditorTool::~CManagerEditorTool() = default;

CDiagram* CManagerEditorTool::GetDiagram() const
{
    return m_editor ? m_editor->GetDiagram() : nullptr;
}

void CManagerEditorTool::KillAutoScrollTimer()
{
    if (m_editor)
        m_editor->KillTimer(kAutoScrollTimer);
}

double CManagerEditorTool::ScaledSetting(double value) const
{
    IManagerEditorDraw* draw = m_editor ? m_editor->GetDraw() : nullptr;
    return draw ? value * draw->GetZoom() * draw->GetScale() : value;
}

void CManagerEditorTool::Activate(int)
{
    if (m_dragging) {
        m_dragging = false;
        KillAutoScrollTimer();
    }
}

void CManagerEditorTool::Reset()
{
    m_pressedButtons.clear();
    if (!m_editor)
        return;
    m_editor->ReleaseMouse();
    if (IManagerEditorDraw* draw = m_editor->GetDraw())
        draw->SetFeedbackFrame(CRectangle::Undefined);
    KillAutoScrollTimer();
}

void CManagerEditorTool::SetDragging(bool on)
{
    if (on == m_dragging)
        return;
    m_dragging = on;
    if (!on)
        KillAutoScrollTimer();
}

uint32_t CManagerEditorTool::OnMouseEvent(int32_t type, const CPosition& position)
{
    if (m_temporary && type == RightRelease)
        return ResultFinished;
    if (m_dragging && type == MouseMove && m_editor) {
        IManagerEditorTools* tools = m_editor->GetTools();
        const double margin = ScaledSetting(tools ? tools->GetAutoScrollMargin() : 20.0);
        CRectangle inner = m_editor->GetViewportRect();
        inner.Deflate(margin, margin);
        if (inner.Contains(position)) {
            KillAutoScrollTimer();
        } else {
            const bool left = position.GetX() <= inner.GetLeft();
            const bool top = position.GetY() <= inner.GetTop();
            const bool right = position.GetX() >= inner.GetRight();
            const bool bottom = position.GetY() >= inner.GetBottom();
            m_editor->SetTimer(kAutoScrollTimer, kAutoScrollInterval,
                               new Function::CMember<CManagerEditorTool, void, bool, bool, bool,
                                                     bool>(this, &CManagerEditorTool::AutoScroll,
                                                           left, top, right, bottom));
        }
    }
    return 0;
}

int32_t CManagerEditorTool::OnKeyEvent(int32_t type, const stEditorKey& key)
{
    return (m_temporary && type == 1 && key.IsSpecial(stEditorKey::Escape)) ? KeyFinished : 0;
}

uint32_t CManagerEditorTool::HandleMouseEvent(int32_t type, const CPosition& position)
{
    const bool release = type == LeftRelease || type == RightRelease || type == MiddleRelease;
    if (release && m_editor)
        m_editor->ReleaseMouse();
    const uint32_t r = OnMouseEvent(type, position);
    m_lastPositions[type] = position;
    m_lastPosition = position;
    const bool press = type == LeftPress || type == RightPress || type == MiddlePress;
    if (!(r & ResultConsumed) && press) {
        m_pressedButtons.insert(type);
        if (m_editor && !m_editor->IsMouseCaptured())
            m_editor->CaptureMouse();
    } else if (release) {
        m_pressedButtons.erase(type - 1);
        if (m_pressedButtons.empty() && m_editor)
            m_editor->ReleaseMouse();
    }
    return r;
}

void CManagerEditorTool::AutoScroll(bool left, bool top, bool right, bool bottom)
{
    if (!m_editor)
        return;
    IManagerEditorTools* tools = m_editor->GetTools();
    const double step = ScaledSetting(tools ? tools->GetAutoScrollStep() : 20.0);
    double dx = 0, dy = 0;
    if (left)
        dx -= step;
    if (top)
        dy -= step;
    if (right)
        dx += step;
    if (bottom)
        dy += step;
    m_editor->ScrollBy(CPosition(dx, dy));
}

CPosition CManagerEditorTool::GetLastEventPosition(int32_t type)
{
    auto it = m_lastPositions.find(type);
    if (it == m_lastPositions.end())
        it = m_lastPositions.emplace(type, CPosition::Undefined).first;
    return it->second;
}

} // namespace Diagram
