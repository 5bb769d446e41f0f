#include <Diagram/Tools/managereditortoolcreateobject.h>
#include <Diagram/Tools/managereditortoolcreateobjectposition.h>
#include <Diagram/Tools/managereditortoolcreateobjectrectangle.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorgrid.h>
#include <Diagram/Editor/managereditorhittest.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Interfaces/objectdraw.h>
#include <Diagram/Objects/objectarea.h>
#include <Diagram/Objects/objectrectangle.h>

namespace Diagram {

namespace {
void Repaint(CObject* object)
{
    if (IObjectDraw* draw = object ? object->GetInterface<IObjectDraw>() : nullptr)
        draw->Invalidate(IObjectDraw::RepaintLastDrawn);
}
} // namespace

void CManagerEditorToolCreateObject::IObjectHighlight::SetFirstHighlight(bool on)
{
    if (on == m_first)
        return;
    m_first = on;
    Repaint(m_object);
}

void CManagerEditorToolCreateObject::IObjectHighlight::SetSecondHighlight(bool on)
{
    if (on == m_second)
        return;
    m_second = on;
    Repaint(m_object);
}

void CManagerEditorToolCreateObject::IObjectHighlight::Refresh() { Repaint(m_object); }

CManagerEditorToolCreateObject::CManagerEditorToolCreateObject()
{
    SetTemporary(true);
    SetReplacing(true);
}

CManagerEditorToolCreateObject::~CManagerEditorToolCreateObject() = default;

CPosition CManagerEditorToolCreateObject::Snap(const CPosition& position) const
{
    CManagerEditorGrid* grid = GetEditor() ? GetEditor()->GetGrid() : nullptr;
    if (!grid)
        return position;
    return CPosition(position.GetX() + grid->SnapX(position.GetX()),
                     position.GetY() + grid->SnapY(position.GetY()));
}

void CManagerEditorToolCreateObject::OfferToHits(CObject* object, const CHitTestInfo& info)
{
    for (IObjectHitTest* hit : info.GetHits()) {
        CObject* owner = hit->GetPrimaryOwner();
        IObjectChildrenBase* children = owner ? owner->GetInterface<IObjectChildrenBase>() : nullptr;
        if (children && children->AdoptChild(object))
            return;
    }
}

uint32_t CManagerEditorToolCreateObject::Finish(CObject* object, bool updateFirst)
{
    CManagerEditor* editor = GetEditor();
    const bool area = object->GetInterface<CObjectArea>() != nullptr;
    if (updateFirst) {
        object->UpdateHierarchy();
        if (area)
            object->GrowEnclosingAreas();
    }
    editor->HackNotification(0);
    if (!AcceptObject(object)) {
        editor->HackNotification(2);
        object->RemoveHierarchy();
        return ResultFinished;
    }
    if (!updateFirst)
        object->UpdateHierarchy();
    if (area) {
        object->GrowEnclosingAreas();
        if (!updateFirst)
            object->GetInterface<CObjectArea>()->AdoptEnclosedSiblings();
    }
    editor->FireEndObjectsChange(5);
    editor->HackNotification(1);
    return ResultFinished;
}

uint32_t CManagerEditorToolCreateObjectPosition::OnMouseEvent(int32_t type,
                                                              const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    if (!editor)
        return ResultFinished;
    const CPosition p = Snap(position);
    if (type != LeftRelease)
        return CManagerEditorTool::OnMouseEvent(type, p);
    CObject* object = CreateObject();
    if (!object)
        return ResultFinished;
    CHitTestInfo info(p, CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
    IManagerEditorHitTest* hitTest = editor->GetHitTest();
    if (hitTest && (hitTest->HitTest(info) & IObjectHitTest::HitObject))
        OfferToHits(object, info);
    if (!object->GetParent()) {
        object->Destroy();
        return 0;
    }
    editor->FireBeginObjectsChange(5);
    if (auto* positioned = object->GetInterface<CObjectPosition>()) {
        CPosition place = p;
        CObject* parent = object->GetParent();
        if (auto* anchor = parent ? parent->GetInterface<CObjectPosition>() : nullptr)
            place = place - anchor->GetAbsolutePosition();
        positioned->SetPosition(place);
    }
    return Finish(object, true);
}

uint32_t CManagerEditorToolCreateObjectRectangle::OnMouseEvent(int32_t type,
                                                               const CPosition& position)
{
    CManagerEditor* editor = GetEditor();
    if (!editor)
        return ResultFinished;
    const CPosition p = Snap(position);
    IManagerEditorDraw* draw = editor->GetDraw();
    if (type == LeftPress) {
        SetDragging(true);
        m_startCorner = p;
        return CManagerEditorTool::OnMouseEvent(type, p);
    }
    if (type == MouseMove) {
        if (IsButtonPressed(LeftPress) && draw)
            draw->SetFeedbackFrame(CRectangle(m_startCorner, p, 0));
        return CManagerEditorTool::OnMouseEvent(type, p);
    }
    if (type != LeftRelease)
        return CManagerEditorTool::OnMouseEvent(type, p);

    SetDragging(false);
    if (draw)
        draw->SetFeedbackFrame(CRectangle::Undefined);
    CRectangle r(m_startCorner, p, 0);
    CObject* object = CreateObject();
    if (!object)
        return ResultFinished;
    IManagerEditorHitTest* hitTest = editor->GetHitTest();
    if (hitTest) {
        CHitTestInfo start(m_startCorner, CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
        if (hitTest->HitTest(start) & IObjectHitTest::HitObject)
            OfferToHits(object, start);
        if (!object->GetParent()) {
            CHitTestInfo end(p, CHitTestInfo::ModePoint | CHitTestInfo::ModeKeepAll);
            if (hitTest->HitTest(end) & IObjectHitTest::HitObject)
                OfferToHits(object, end);
        }
    }
    if (!object->GetParent()) {
        if (CDiagram* diagram = editor->GetDiagram())
            static_cast<IObjectChildrenBase*>(diagram)->AdoptChild(object);
    }
    if (!object->GetParent()) {
        object->Destroy();
        return 0;
    }
    editor->FireBeginObjectsChange(5);
    if (auto* box = object->GetInterface<CObjectRectangle>()) {
        CObject* parent = object->GetParent();
        if (auto* area = parent ? parent->GetInterface<CObjectArea>() : nullptr) {
            const CPosition anchor = area->GetAbsolutePosition();
            r.Offset(-anchor.GetX(), -anchor.GetY());
        }
        box->SetRectangle(r);
    }
    return Finish(object, false);
}

} // namespace Diagram
