/*
 * Owns the editing tools and decides which of them gets the input. Tools live in m_tools, while
 * m_active holds plain pointers to them as a stack whose last entry is the active tool. Mouse
 * events enter through HandleMouseEvent and keys through DispatchKeyEvent; zooming and the space
 * key are dealt with here, and other input goes to the active tool. A tool's answer can end it,
 * which uncovers the one below. The constructor adds tools but activates none, so the stack starts
 * empty.
 */
#include <Diagram/Editor/managereditortools.h>

#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Tools/managereditortoolarrow.h>
#include <Diagram/Tools/managereditortoolmoveviewport.h>
#include <Diagram/Tools/managereditortoolzoomviewport.h>

#include <algorithm>

namespace Diagram {

IManagerEditorTools::IManagerEditorTools(CManagerEditor* owner, bool arrowFlag)
    : InterfaceConcrete(owner)
{
    AddTool(new CManagerEditorToolArrow(arrowFlag));
    AddTool(new CManagerEditorToolMoveViewport);
    AddTool(new CManagerEditorToolZoomViewport);
}

IManagerEditorTools::~IManagerEditorTools() { ClearTools(); }

void IManagerEditorTools::AddTool(CManagerEditorTool* tool)
{
    if (!tool)
        return;
    tool->SetEditor(GetPrimaryOwner());
    m_tools.emplace_back(tool);
}

void IManagerEditorTools::ClearTools()
{
    // The stack points at tools that m_tools owns, so it is emptied before they are destroyed.
    m_active.clear();
    m_tools.clear();
}

// Gives the first match in the order the tools were added, or null; a class derived from the arrow
// tool matches too.
CManagerEditorToolArrow* IManagerEditorTools::FindArrowTool() const
{
    for (const auto& tool : m_tools) {
        if (auto* arrow = dynamic_cast<CManagerEditorToolArrow*>(tool.get()))
            return arrow;
    }
    return nullptr;
}

CManagerEditorToolMoveViewport* IManagerEditorTools::FindMoveViewportTool() const
{
    for (const auto& tool : m_tools) {
        if (auto* move = dynamic_cast<CManagerEditorToolMoveViewport*>(tool.get()))
            return move;
    }
    return nullptr;
}

CManagerEditorToolArrow* IManagerEditorTools::SetArrowFlag(bool on)
{
    CManagerEditorToolArrow* arrow = FindArrowTool();
    if (arrow)
        arrow->SetReadOnly(on);
    return arrow;
}

bool IManagerEditorTools::PrepareActivation(CManagerEditorTool* tool, int flag)
{
    if (!tool || GetActiveTool() == tool)
        return false;
    // A tool further down is taken out first, so it never stands in the stack twice.
    m_active.erase(std::remove(m_active.begin(), m_active.end(), tool), m_active.end());
    tool->CallActivate(flag);
    return true;
}

// Position counts from the bottom, and entries at or above it stay over the new tool. Below it, a
// tool that is not temporary clears everything, a temporary replacing one clears only temporary
// entries, and another temporary one clears nothing. On a stack of one permanent and one temporary
// tool, a new top tool thus leaves one, two or three entries.
void IManagerEditorTools::InsertAt(CManagerEditorTool* tool, size_t position)
{
    position = std::min(position, m_active.size());
    // Entries below the insertion position that leave the stack are reset as they go.
    std::vector<CManagerEditorTool*> stack;
    for (size_t i = 0; i < position; ++i) {
        CManagerEditorTool* entry = m_active[i];
        const bool remove =
            !tool->IsTemporary() || (tool->IsReplacing() && entry->IsTemporary());
        if (remove)
            entry->CallReset();
        else
            stack.push_back(entry);
    }
    stack.push_back(tool);
    stack.insert(stack.end(), m_active.begin() + position, m_active.end());
    m_active = std::move(stack);
}

void IManagerEditorTools::NotifyActiveTool()
{
    CManagerEditor* editor = GetPrimaryOwner();
    CManagerEditorTool* active = GetActiveTool();
    if (!editor || !active)
        return;
    editor->FireToolChanged(active);
    editor->SetCursor(active->GetCursorType(), active->GetCursorId());
}

void IManagerEditorTools::ActivateTool(CManagerEditorTool* tool, int flag)
{
    if (!PrepareActivation(tool, flag))
        return;
    // The size is read after PrepareActivation, which may have shortened the stack.
    InsertAt(tool, m_active.size());
    NotifyActiveTool();
}

void IManagerEditorTools::InsertToolUnderTop(CManagerEditorTool* tool, int flag)
{
    if (!PrepareActivation(tool, flag))
        return;
    InsertAt(tool, m_active.empty() ? 0 : m_active.size() - 1);
}

void IManagerEditorTools::FinishTool(CManagerEditorTool* tool)
{
    if (!tool)
        tool = GetActiveTool();
    // Tools that are not temporary stay until another tool displaces them.
    if (!tool || !tool->IsTemporary())
        return;
    auto it = std::find(m_active.begin(), m_active.end(), tool);
    if (it == m_active.end())
        return;
    // Worked out before the erase, which invalidates the iterator; a tool finished further down
    // leaves the active tool as it was, so nothing is reported.
    const bool wasTop = (it + 1) == m_active.end();
    tool->CallReset();
    m_active.erase(it);
    if (wasTop && !m_active.empty())
        NotifyActiveTool();
}

bool IManagerEditorTools::HandleMouseEvent(int32_t type, const CPosition& position, double delta)
{
    // With no active tool even wheel and pinch zooming is skipped.
    if (m_active.empty() || m_dispatching)
        return true;
    m_dispatching = true;
    const bool result = DispatchMouseEvent(type, position, delta);
    m_dispatching = false;
    return result;
}

bool IManagerEditorTools::DispatchKeyEvent(int32_t type, const stEditorKey& key)
{
    if (type == 0) {
        if (!m_pressedKeys.insert(key).second)
            return true; // a key repeat
    } else if (type == 1) {
        // Erased before the event is passed on, so IsKeyPressed already answers false while the
        // release is handled.
        m_pressedKeys.erase(key);
    }
    return ProcessKeyEvent(type, key);
}

bool IManagerEditorTools::ProcessKeyEvent(int32_t type, const stEditorKey& key)
{
    if (key.IsSpecial(stEditorKey::Space) && type == 0) {
        CManagerEditorToolMoveViewport* move = FindMoveViewportTool();
        if (!move)
            return false;
        CManagerEditorTool* active = GetActiveTool();
        // With no button held the move tool goes on top at once. During a drag it goes under the
        // active tool, which keeps the mouse until it finishes.
        if (active && active->GetPressedButtonCount() <= 0)
            ActivateTool(move, 1);
        else
            InsertToolUnderTop(move, 1);
        return true;
    }
    if (key.IsSpecial(stEditorKey::Space) && type == 1) {
        CManagerEditorToolMoveViewport* move = nullptr;
        // Searched from the top down, since the move tool may still be waiting under another tool.
        for (auto it = m_active.rbegin(); it != m_active.rend() && !move; ++it)
            move = dynamic_cast<CManagerEditorToolMoveViewport*>(*it);
        if (!move || !move->IsTemporaryActivation())
            return true;
        // A drag under way is not cut off by releasing the space key; the tool is only marked to
        // finish.
        if (move->IsAnyButtonPressed()) {
            move->SetPendingFinish(true);
            return true;
        }
        FinishTool(move);
        return true;
    }
    CManagerEditorTool* active = GetActiveTool();
    if (!active)
        return false;
    const int32_t r = active->ProcessKeyEvent(type, key);
    if (r == CManagerEditorTool::KeyFinished) {
        FinishTool(nullptr);
        return true;
    }
    return r == CManagerEditorTool::KeyHandled;
}

bool IManagerEditorTools::DispatchMouseEvent(int32_t type, const CPosition& position, double delta)
{
    CManagerEditor* editor = GetPrimaryOwner();
    if (!editor)
        return false;
    IManagerEditorDraw* draw = editor->GetDraw();
    const bool control = editor->IsKeyPressed(stEditorKey::Special(stEditorKey::Control));
    // Only the sign of delta counts here, one zoom step for each event, and the active tool does
    // not see it.
    if (control && type == MouseWheel && delta != 0.0) {
        if (draw) {
            BeginZoomAt(position);
            if (delta > 0)
                draw->ZoomIn();
            else
                draw->ZoomOut();
            EndZoomAt();
        }
        return false;
    }
    // A pinch zooms by delta itself and, unlike the wheel with Control, still goes on to the
    // active tool.
    if (type == MousePinch && delta != 0.0 && draw) {
        BeginZoomAt(position);
        draw->ZoomBy(delta);
        EndZoomAt();
    }
    CManagerEditorTool* active = GetActiveTool();
    if (!active)
        return true;
    const uint32_t r = active->HandleMouseEvent(type, position);
    if (r & CManagerEditorTool::ResultFinished)
        FinishTool(nullptr);
    return true;
}

void IManagerEditorTools::OnViewportSizeChanged(const CSize& size)
{
    if (CManagerEditorTool* active = GetActiveTool())
        active->OnViewportSizeChanged(size);
}

// The factor from diagram to screen units; 1.0 without a draw interface, so that EndZoomAt can
// divide by it.
double IManagerEditorTools::ZoomTimesScale() const
{
    CManagerEditor* editor = GetPrimaryOwner();
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    return draw ? draw->GetZoom() * draw->GetScale() : 1.0;
}

void IManagerEditorTools::BeginZoomAt(const CPosition& p)
{
    CManagerEditor* editor = GetPrimaryOwner();
    if (!editor)
        return;
    m_zoomAnchor = p;
    // Has to be taken before the zoom changes, as the offset is in screen units at the old factor.
    m_zoomAnchorOffset = (p - editor->GetViewportTopLeft()) * ZoomTimesScale();
}

void IManagerEditorTools::EndZoomAt()
{
    CManagerEditor* editor = GetPrimaryOwner();
    if (!editor)
        return;
    const double z = ZoomTimesScale();
    // With the corner at (0, 0), the anchor (100, 50) and the factor going from 1 to 2, the saved
    // offset is (100, 50) and the new one (200, 100). The difference divided by 2 scrolls by (50,
    // 25), which brings the anchor back to its place on screen.
    const CPosition screen = (m_zoomAnchor - editor->GetViewportTopLeft()) * z;
    editor->ScrollBy((screen - m_zoomAnchorOffset) / z);
}

} // namespace Diagram
