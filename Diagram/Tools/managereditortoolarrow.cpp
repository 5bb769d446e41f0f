#include <Diagram/Tools/managereditortoolarrow.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Base/objectfunction.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorcontextmenu.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorgrid.h>
#include <Diagram/Editor/managereditorhittest.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Interfaces/objectdraw.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Interfaces/objectselect.h>
#include <Diagram/Interfaces/objectsize.h>
#include <Diagram/Menu/contextmenu.h>
#include <Diagram/Objects/objectarea.h>

#include <vector>

namespace Diagram {

namespace {

CObject* FirstOwner(const CHitTestInfo& info)
{
    return info.GetHits().empty() ? nullptr : info.GetHits().front()->GetPrimaryOwner();
}

bool IsSelectedObject(CObject* object)
{
    IObjectSelect* select = object ? object->GetInterface<IObjectSelect>() : nullptr;
    return select && select->IsSelected();
}

std::vector<CObject*> Owners(const std::set<IObjectSelect*>& objects)
{
    std::vector<CObject*> owners;
    for (IObjectSelect* s : objects) {
        if (CObject* owner = s->GetPrimaryOwner())
            owners.push_back(owner);
    }
    return owners;
}

} // namespace

CManagerEditorToolArrow::CManagerEditorToolArrow(bool readOnly) : m_readOnly(readOnly) {}

CManagerEditorToolArrow::~CManagerEditorToolArrow() = default;

uint32_t CManagerEditorToolArrow::OnMouseEvent(int32_t type, const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    switch (type) {
    case LeftPress:
        SetDragging(true);
        OnPress(position);
        break;
    case LeftRelease:
        SetDragging(false);
        OnRelease(position);
        break;
    case MouseMove:
        OnMove(position);
        break;
    case RightPress: {
        if (!editor || !editor->GetHitTest())
            return 0;
        CHitTestInfo info(position, CHitTestInfo::ModePoint);
        if (editor->GetHitTest()->HitTest(info) & IObjectHitTest::HitObject) {
            CObject* owner = FirstOwner(info);
            if (!owner)
                return 0;
            IManagerEditorSelection* selection = editor->GetSelection();
            IObjectHover* hover = owner->GetInterface<IObjectHover>();
            if (selection && hover && !hover->IsHovered())
                selection->SetHovered(hover);
            if (!IsSelectedObject(owner))
                ApplyHits(info, false);
            UpdateCursor(0);
            IManagerEditorContextMenu* menu = editor->GetContextMenu();
            if (menu && menu->ShowContextMenu(position))
                return ResultConsumed;
        }
        break;
    }
    case LeftDoubleClick: {
        if (!editor || !editor->GetHitTest())
            return 0;
        CHitTestInfo info(position, CHitTestInfo::ModePoint);
        if (editor->GetHitTest()->HitTest(info) & IObjectHitTest::HitObject) {
            CObject* owner = FirstOwner(info);
            if (!owner)
                return 0;
            if (!IsSelectedObject(owner))
                ApplyHits(info, false);
            IManagerEditorContextMenu* menu = editor->GetContextMenu();
            CContextMenu root;
            if (menu && !menu->CollectSelectionMenu(root)) {
                for (CContextMenuItem* item : root.GetChildren()) {
                    if (!(item->GetFlags() & CContextMenuItem::FlagEditor))
                        continue;
                    if (Function::CAbstract* action = item->GetAction()) {
                        // The default item's action runs on each of its objects.
                        auto* perTarget = dynamic_cast<ObjectFunctionAbstract<CObject>*>(action);
                        if (!perTarget) {
                            action->Invoke();
                        } else {
                            for (CObject* target : item->GetTargets()) {
                                perTarget->SetArgument(target);
                                perTarget->Invoke();
                            }
                        }
                    }
                    if (item->HasCommandName())
                        menu->RunNamedCommand(item);
                    break;
                }
            }
        }
        break;
    }
    default:
        break;
    }
    return CManagerEditorTool::OnMouseEvent(type, position);
}

void CManagerEditorToolArrow::OnPress(const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    IManagerEditorHitTest* hitTest = editor ? editor->GetHitTest() : nullptr;
    if (!hitTest)
        return;
    CHitTestInfo info(position, CHitTestInfo::ModePoint);
    m_pressFlags = hitTest->HitTest(info);
    m_moved = false;
    m_referencePosition = position;
    m_snapCorrectionX = m_snapCorrectionY = 0.0;
    if (m_pressFlags & IObjectHitTest::HitResize)
        m_mode = ModeResizing;
    else if (m_pressFlags & IObjectHitTest::HitMove)
        m_mode = ModeMoving;
    else
        m_mode = ModeBand;
    if (m_readOnly)
        m_mode = ModeSelecting;
    if (m_mode == ModeBand)
        return;
    CObject* owner = FirstOwner(info);
    if (!owner)
        return;
    if (!IsSelectedObject(owner))
        ApplyHits(info, false);
    if (m_mode != ModeMoving && m_mode != ModeResizing)
        return;
    m_resizeRemainders.clear();
    editor->FireBeginObjectsChange(m_mode);
    if (m_mode == ModeMoving && m_optimizer)
        m_optimizer->Restart();
    m_dragBounds = CRectangle::Undefined;
    IManagerEditorSelection* selection = editor->GetSelection();
    if (!selection)
        return;
    const auto& objects = m_mode == ModeMoving ? selection->GetTopLevel() : selection->GetSelected();
    for (CObject* o : Owners(objects)) {
        if (IObjectDraw* draw = o->GetInterface<IObjectDraw>())
            m_dragBounds.Include(draw->GetBoundingRect());
    }
}

void CManagerEditorToolArrow::OnMove(const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    if (!IsButtonPressed(LeftPress)) {
        if (!IsAnyButtonPressed() && editor && editor->GetHitTest()) {
            CHitTestInfo info(position, CHitTestInfo::ModePoint);
            const uint32_t flags = editor->GetHitTest()->HitTest(info);
            if ((flags & IObjectHitTest::HitObject) && editor->GetSelection())
                editor->GetSelection()->SetHovered(info.GetFirstHover());
            UpdateCursor(flags);
        }
        return;
    }
    if (!editor)
        return;
    m_moved = true;
    if (m_mode == ModeBand) {
        if (IManagerEditorDraw* draw = editor->GetDraw())
            draw->SetFeedbackFrame(CRectangle(GetLastEventPosition(LeftPress), position, 0));
        return;
    }
    if (m_mode != ModeMoving && m_mode != ModeResizing)
        return;
    CManagerEditorGrid* grid = editor->GetGrid();
    double dx = position.GetX() - m_referencePosition.GetX() - m_snapCorrectionX;
    double dy = position.GetY() - m_referencePosition.GetY() - m_snapCorrectionY;
    m_referencePosition = position;
    if (m_mode == ModeResizing) {
        if (grid) {
            if (m_pressFlags & IObjectHitTest::HitLeft) {
                m_snapCorrectionX = grid->SnapX(m_dragBounds.GetLeft() + dx);
                dx += m_snapCorrectionX;
                m_dragBounds.SetLeft(m_dragBounds.GetLeft() + dx);
            } else if (m_pressFlags & IObjectHitTest::HitRight) {
                m_snapCorrectionX = grid->SnapX(m_dragBounds.GetRight() + dx);
                dx += m_snapCorrectionX;
                m_dragBounds.SetRight(m_dragBounds.GetRight() + dx);
            }
            if (m_pressFlags & IObjectHitTest::HitTop) {
                m_snapCorrectionY = grid->SnapY(m_dragBounds.GetTop() + dy);
                dy += m_snapCorrectionY;
                m_dragBounds.SetTop(m_dragBounds.GetTop() + dy);
            } else if (m_pressFlags & IObjectHitTest::HitBottom) {
                m_snapCorrectionY = grid->SnapY(m_dragBounds.GetBottom() + dy);
                dy += m_snapCorrectionY;
                m_dragBounds.SetBottom(m_dragBounds.GetBottom() + dy);
            }
        }
        ResizeSelection(m_pressFlags, dx, dy);
        return;
    }
    if (m_optimizer)
        m_optimizer->Begin();
    if (grid) {
        m_snapCorrectionX = grid->SnapX(m_dragBounds.GetLeft() + dx);
        if (m_snapCorrectionX == 0)
            m_snapCorrectionX = grid->SnapX(m_dragBounds.GetRight() + dx);
        m_snapCorrectionY = grid->SnapY(m_dragBounds.GetTop() + dy);
        if (m_snapCorrectionY == 0)
            m_snapCorrectionY = grid->SnapY(m_dragBounds.GetBottom() + dy);
        dx += m_snapCorrectionX;
        dy += m_snapCorrectionY;
        m_dragBounds.Offset(dx, dy);
    }
    MoveSelection(dx, dy);
}

void CManagerEditorToolArrow::OnRelease(const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    if (!IsButtonPressed(LeftPress) || !editor)
        return;
    if (m_mode == ModeNone || m_mode == ModeSelecting) {
        m_mode = ModeNone;
        return;
    }
    IManagerEditorHitTest* hitTest = editor->GetHitTest();
    IManagerEditorSelection* selection = editor->GetSelection();
    if (m_mode == ModeBand) {
        CHitTestInfo info(CRectangle(GetLastEventPosition(LeftPress), position, 0),
                          CHitTestInfo::ModeEnclose);
        if (hitTest)
            hitTest->HitTest(info);
        ApplyHits(info, false);
        m_mode = ModeNone;
        return;
    }
    if (m_mode == ModeMoving && m_optimizer)
        m_optimizer->End();
    if (m_moved && selection) {
        CHitTestInfo info(position, CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
        const uint32_t flags = hitTest ? hitTest->HitTest(info) : 0;
        editor->HackNotification(0);
        if (m_mode == ModeMoving && (flags & IObjectHitTest::HitObject)) {
            for (CObject* object : Owners(selection->GetTopLevel())) {
                for (IObjectHitTest* hit : info.GetHits()) {
                    CObject* target = hit->GetPrimaryOwner();
                    if (!target || IsSelectedObject(target))
                        continue;
                    IObjectChildrenBase* children = target->GetInterface<IObjectChildrenBase>();
                    if (children && children->AdoptChild(object))
                        break;
                }
            }
        }
        const std::vector<CObject*> top = Owners(selection->GetTopLevel());
        for (CObject* object : top)
            object->GrowEnclosingAreasOfDescendants();
        for (CObject* object : top)
            object->GrowEnclosingAreas();
        for (CObject* object : top) {
            if (auto* area = object->GetInterface<CObjectArea>())
                area->AdoptEnclosedSiblings();
        }
        editor->HackNotification(1);
        CDiagram* diagram = editor->GetDiagram();
        if (!diagram)
            return;
        diagram->SetDiagramModified(true);
    }
    editor->FireEndObjectsChange(m_mode);
    m_mode = ModeNone;
}

void CManagerEditorToolArrow::ApplyHits(const CHitTestInfo& info, bool addOnly)
{
    CManagerEditor* editor = GetEditor();
    IManagerEditorSelection* selection = editor ? editor->GetSelection() : nullptr;
    if (!selection)
        return;
    selection->LockNotifications(false, true);
    bool changed = false;
    const bool control = editor->IsKeyPressed(stEditorKey::Special(stEditorKey::Control));
    if (!control)
        changed = selection->DeselectAll();
    for (IObjectHitTest* hit : info.GetHits()) {
        CObject* owner = hit->GetPrimaryOwner();
        IObjectSelect* select = owner ? owner->GetInterface<IObjectSelect>() : nullptr;
        if (!select)
            continue;
        if (!control || addOnly || !select->IsSelected()) {
            changed |= selection->Select(select);
            owner->BringToFrontChain(owner);
        } else {
            changed |= selection->Deselect(select);
        }
    }
    selection->LockNotifications(true, true);
    if (IManagerEditorDraw* draw = editor->GetDraw()) {
        draw->SetFeedbackFrame(CRectangle::Undefined);
        if (changed)
            draw->Invalidate(0, CRectangle::Unlimited);
    }
}

void CManagerEditorToolArrow::MoveSelection(double dx, double dy)
{
    CManagerEditor* editor = GetEditor();
    IManagerEditorSelection* selection = editor ? editor->GetSelection() : nullptr;
    if (!selection)
        return;
    IManagerEditorDraw* draw = editor->GetDraw();
    if (draw)
        draw->SetUpdatesImmediate(false);
    for (CObject* object : Owners(selection->GetTopLevel())) {
        if (IObjectMove* move = object->GetInterface<IObjectMove>())
            move->MoveBy(dx, dy);
    }
    if (draw)
        draw->SetUpdatesImmediate(true);
}

void CManagerEditorToolArrow::ResizeSelection(uint32_t handle, double dx, double dy)
{
    CManagerEditor* editor = GetEditor();
    IManagerEditorSelection* selection = editor ? editor->GetSelection() : nullptr;
    if (!selection)
        return;
    IManagerEditorDraw* draw = editor->GetDraw();
    if (draw)
        draw->SetUpdatesImmediate(false);
    for (CObject* owner : Owners(selection->GetSelected())) {
        IObjectSize* size = owner->GetInterface<IObjectSize>();
        if (!size)
            continue;
        auto& entry = m_resizeRemainders[owner];
        const double w = entry.first + dx;
        const double h = entry.second + dy;
        entry = {w, h};
        size->Resize(entry.first, entry.second, handle);
        if (dynamic_cast<CDiagram*>(owner) &&
            (handle & (IObjectHitTest::HitLeft | IObjectHitTest::HitTop)))
            m_referencePosition.Offset(w - entry.first, h - entry.second);
    }
    if (draw)
        draw->SetUpdatesImmediate(true);
}

void CManagerEditorToolArrow::UpdateCursor(uint32_t flags)
{
    CManagerEditor* editor = GetEditor();
    if (m_readOnly || !editor)
        return;
    int type = 0;
    if (flags & IObjectHitTest::HitObject) {
        if (flags & IObjectHitTest::HitResize) {
            const bool left = flags & IObjectHitTest::HitLeft;
            const bool right = flags & IObjectHitTest::HitRight;
            const bool top = flags & IObjectHitTest::HitTop;
            const bool bottom = flags & IObjectHitTest::HitBottom;
            if (left && top)
                type = 4;
            else if (right && top)
                type = 5;
            else if (left && bottom)
                type = 6;
            else if (right && bottom)
                type = 7;
            else if (left || right)
                type = 2;
            else if (top || bottom)
                type = 3;
        } else if (flags & IObjectHitTest::HitMove) {
            type = 1;
        }
    }
    editor->SetCursor(type, 0);
}

int32_t CManagerEditorToolArrow::OnKeyEvent(int32_t type, const stEditorKey& key)
{
    CManagerEditor* editor = GetEditor();
    if (type != 1 || key.kind != stEditorKey::KindSpecial || !editor)
        return 0;
    const double step = editor->IsKeyPressed(stEditorKey::Special(stEditorKey::Control)) ? 10.0 : 1.0;
    switch (key.code) {
    case stEditorKey::Left:
        MoveSelection(-step, 0);
        break;
    case stEditorKey::Up:
        MoveSelection(0, -step);
        break;
    case stEditorKey::Right:
        MoveSelection(step, 0);
        break;
    case stEditorKey::Down:
        MoveSelection(0, step);
        break;
    default:
        break;
    }
    return 0;
}

} // namespace Diagram
