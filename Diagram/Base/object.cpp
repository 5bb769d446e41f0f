/*
 * Implements the tree node behind the diagram elements: building, updating, re-parenting and
 * deleting whole subtrees. SetParent is the low-level link step that containers call, while
 * MoveToParent is the full move, going through ChangeParent to the containers and then telling the
 * selection and the editor. The editor is reached through the diagram pointer, so for an object
 * outside a diagram the editor steps drop out. The id and name entries follow the same pointer
 * when a subtree gets a new root.
 */
#include <Diagram/Base/object.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Base/walkthroughhierarchy.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/Interfaces/objectdraw.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectselect.h>
#include <Diagram/Objects/objectarea.h>
#include <Diagram/Objects/objectposition.h>

namespace Diagram {

namespace {

using Walk = WalkThroughHierarchyBase<CObject>;
using ObjectCall = ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>;
using Binding = Walk::FunctionBinding;

// The counter is raised before it is returned, so the first object gets 1 and later ones get
// larger numbers; SerialLess builds its fixed order on this.
uint64_t NextObjectSerial()
{
    static uint64_t serial = 0;
    return ++serial;
}

bool IsNotInitialised(CObject* o) { return !o->IsInitialised(); }

} // namespace

// The object offers its own diagram interface once its slots exist, not from the base
// constructor, which runs before the object is a CObject.
CObject::CObject() : IObjectDiagram(nullptr), m_notifyTarget(this), m_serial(NextObjectSerial())
{
    Declare<IObjectDiagram>(this);
}

CObject::~CObject()
{
    // Comes first, while the id, name and diagram pointer are still readable. After a Destroy that
    // went through RemoveChild the pointer is already null and this does nothing.
    LeaveDiagramIndex();
    Undeclare<IObjectChildrenBase>();
    Undeclare<IObjectContextMenu>();
    Undeclare<IObjectDraw>();
    Undeclare<IObjectHitTest>();
    Undeclare<IObjectMove>();
    Undeclare<IObjectSelect>();
    Undeclare<IObjectSize>();
    Undeclare<IObjectDiagram>();
    Undeclare<IObjectHover>();
}

CManagerEditor* CObject::GetEditor() const
{
    CDiagram* diagram = GetDiagram();
    return diagram ? diagram->GetEditor() : nullptr;
}

CObject* CObject::GetRoot()
{
    CObject* o = this;
    while (o->m_parent)
        o = o->m_parent;
    return o;
}

IObjectChildrenBase* CObject::GetParentChildren() const
{
    return m_parent ? m_parent->GetInterface<IObjectChildrenBase>() : nullptr;
}

// An id of -1 or an empty name means there is no entry to take out. Has to run while the diagram
// pointer still names the diagram being left.
void CObject::LeaveDiagramIndex()
{
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return;
    if (m_id != -1)
        diagram->UnregisterId(this);
    if (!m_name.isEmpty())
        diagram->UnregisterName(this);
}

void CObject::JoinDiagramIndex()
{
    CDiagram* diagram = GetDiagram();
    if (!diagram)
        return;
    if (m_id != -1)
        diagram->RegisterId(this);
    if (!m_name.isEmpty())
        diagram->RegisterName(this);
}

void CObject::SetId(int32_t id)
{
    // The diagram is handed the object, not the number, so the old entry goes while m_id still
    // holds the old id. Going from 7 to -1 unregisters 7 and registers nothing.
    if (m_id != -1 && GetDiagram())
        GetDiagram()->UnregisterId(this);
    m_id = id;
    if (m_id != -1 && GetDiagram())
        GetDiagram()->RegisterId(this);
}

void CObject::SetName(const QString& name)
{
    if (!m_name.isEmpty() && GetDiagram())
        GetDiagram()->UnregisterName(this);
    m_name = name;
    if (!m_name.isEmpty() && GetDiagram())
        GetDiagram()->RegisterName(this);
}

bool CObject::TakeChangedFlag()
{
    const bool changed = m_changed;
    m_changed = false;
    return changed;
}

// Only links the object; the child lists belong to the containers, which call this from AddChild,
// InsertChild and RemoveChild. OnParentSet comes last, after the subtree has been walked, and runs
// even when both parents are null.
void CObject::SetParent(CObject* parent)
{
    CObject* oldParent = m_parent;
    // Set before the walk, because UpdateDiagramPointer finds the diagram by climbing m_parent to
    // the root.
    m_parent = parent;
    // The whole subtree follows the diagram of its new root, ids and names included; a subtree
    // taken out of its parent no longer belongs to any diagram.
    if (oldParent || parent) {
        ObjectCall::CStatic<CObject, void> update([](CObject* o) {
            if (IObjectDiagram* diagram = o->GetInterface<IObjectDiagram>())
                diagram->UpdateDiagramPointer();
            o->OnAncestorsChanged();
        });
        Walk::Walk(this, Walk::Walker(Binding::Passing(&update)));
    }
    OnParentSet(oldParent, parent);
}

bool CObject::ChangeParent(CObject* parent)
{
    if (parent == m_parent)
        return false;
    // Refuses a parent that is the object itself or lies below it, which would close the tree into
    // a ring. With A above B above C, moving A under C climbs C, B, A and stops there.
    for (CObject* a = parent; a; a = a->m_parent) {
        if (a == this)
            return false;
    }
    CObject* oldParent = m_parent;
    OnParentChanging(oldParent, parent);
    // The old list is left before the new one is joined, since the containers' AddChild does not
    // look for an earlier holder. In between, the object has no parent and no diagram.
    if (auto* children = dynamic_cast<IObjectChildrenBase*>(oldParent))
        children->RemoveChild(this);
    auto* target = dynamic_cast<IObjectChildrenBase*>(parent);
    if (!target)
        return false;
    return target->AddChild(this);
}

bool CObject::MoveToParent(CObject* parent)
{
    CObject* oldParent = m_parent;
    if (!ChangeParent(parent))
        return false;
    // Fetched after the move, so it is the editor of the new tree that hears about it.
    CManagerEditor* editor = GetEditor();
    if (!editor)
        return false;
    if (IManagerEditorSelection* selection = editor->GetSelection())
        selection->RefreshObject(this);
    // Starts at the new parent: the object itself was just appended as the last child of its
    // container.
    BringToFrontChain(parent);
    OnParentChanged(oldParent, parent);
    if (IsNotifyEnabled()) {
        editor->FireBeginObjectsChange(1);
        editor->FireObjectParentChanged(m_notifyTarget);
        editor->FireEndObjectsChange(1);
    }
    SetDiagramModified(true);
    return true;
}

// Raises start and then its ancestors among their siblings, up to the first object whose
// bring-to-front flag is off. A parent that does not keep its children in drawing order is passed
// over, but the climb goes on.
void CObject::BringToFrontChain(CObject* start)
{
    for (CObject* s = start; s && s->m_bringToFront; s = s->m_parent) {
        // The root has no siblings; the loop step then moves to null and ends the climb.
        if (!s->m_parent)
            continue;
        IObjectChildrenBase* children = s->m_parent->GetInterface<IObjectChildrenBase>();
        if (children && children->GetKeepOrder())
            children->BringChildToFront(s);
    }
}

// Climbs to the nearest area and adds up the local positions on the way, the area's own included.
// With a parent at (10, 5) inside an area at (100, 50), GrowToContain gets (110, 55).
void CObject::GrowEnclosingAreas()
{
    double sx = 0, sy = 0;
    for (CObject* a = m_parent; a; a = a->m_parent) {
        if (auto* positioned = a->GetInterface<CObjectPosition>()) {
            const CPosition local = positioned->GetLocalPosition();
            sx += local.GetX();
            sy += local.GetY();
        }
        auto* area = a->GetInterface<CObjectArea>();
        if (!area)
            continue;
        if (area->GrowToContain(this, CPosition(sx, sy))) {
            if (IObjectDraw* draw = area->GetInterface<IObjectDraw>())
                draw->Invalidate(IObjectDraw::RepaintLastDrawn);
            // An area that grew may now reach beyond the next one out, so the step repeats from
            // there; an area that did not grow ends the chain.
            area->GrowEnclosingAreas();
        }
        return;
    }
}

void CObject::GrowEnclosingAreasOfDescendants()
{
    ObjectCall::CStatic<CObject, void> grow([this](CObject* o) {
        // The start object is passed over, so what encloses it is touched only when the growth
        // below it reaches that far.
        if (o != this)
            o->GrowEnclosingAreas();
    });
    Walk::Walk(this, Walk::Walker(Binding::Passing(&grow), 2));
}

// Does nothing until UpdateHierarchy has set m_initialised. While the editor's update lock is held
// the object is only queued, and m_updating keeps a Recalculate that calls Update again from
// recursing.
void CObject::Update()
{
    if (m_updating || !m_initialised)
        return;
    CManagerEditor* editor = GetEditor();
    IManagerEditorUpdate* lock = editor ? editor->GetUpdate() : nullptr;
    if (lock && lock->GetLockCount() > 0) {
        lock->AddDeferred(this);
        return;
    }
    m_updating = true;
    Recalculate();
    if (IObjectDraw* draw = GetInterface<IObjectDraw>())
        draw->Invalidate(IObjectDraw::RepaintLastDrawn | IObjectDraw::RepaintBounds);
    else if (IManagerEditorDraw* editorDraw = editor ? editor->GetDraw() : nullptr)
        editorDraw->Invalidate(0, CRectangle::Unlimited);
    m_updating = false;
}

// Builds a subtree in separate walks, so that OnAttach can rely on OnCreate having run across the
// new objects, and ConnectNotifiers on both. The filter keeps objects that are already initialised
// from being created twice; the update walk has no filter and refreshes them too.
void CObject::UpdateHierarchy()
{
    ObjectCall::CStatic<CObject, bool> filter(&IsNotInitialised);
    ObjectCall::CMember<CObject, void> create(&CObject::OnCreate);
    ObjectCall::CMember<CObject, void> attach(&CObject::OnAttach);
    ObjectCall::CStatic<CObject, void> connect([](CObject* o) {
        // The flag may flip only in this third walk: set earlier, it would make the filter keep
        // the object out of the attach walk. It also opens Update, which returns early until then.
        o->m_initialised = true;
        o->ConnectNotifiers();
    });
    ObjectCall::CMember<CObject, void> update(&CObject::Update);

    CManagerEditor* editor = GetEditor();
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    IManagerEditorUpdate* lock = editor ? editor->GetUpdate() : nullptr;
    if (draw)
        draw->SetUpdatesImmediate(false);
    if (lock)
        lock->LockUpdates(false);
    Walk::Walk(this, Walk::Walker(Binding::Passing(&create), Binding::Passing(&filter)));
    Walk::Walk(this, Walk::Walker(Binding::Passing(&attach), Binding::Passing(&filter)));
    Walk::Walk(this, Walk::Walker(Binding::Passing(&connect), Binding::Passing(&filter), 2));
    Walk::Walk(this, Walk::Walker(Binding::Passing(&update)));
    // Undone before drawing turns immediate again, so a repaint requested by this call still meets
    // the non-immediate setting.
    if (lock)
        lock->LockUpdates(true);
    if (draw)
        draw->SetUpdatesImmediate(true);
}

void CObject::RemoveHierarchy()
{
    ObjectCall::CMember<CObject, void> mark(&CObject::SetDestroying);
    ObjectCall::CMember<CObject, void> remove(&CObject::Remove);
    // The marks go on in a walk of their own, so notifications are off across the subtree before
    // the first object is removed.
    Walk::Walk(this, Walk::Walker(Binding::Passing(&mark)));
    // Children go before their parent, because Remove ends in deletion and a deleted parent could
    // no longer lead the walk to them.
    Walk::Walk(this, Walk::Walker(Binding::Passing(&remove), 2));
}

// Deletes without the destroying mark, the deselection and the repaint that RemoveHierarchy adds.
void CObject::DestroyHierarchy()
{
    ObjectCall::CMember<CObject, void> destroy(&CObject::Destroy);
    Walk::Walk(this, Walk::Walker(Binding::Passing(&destroy), 2));
}

// Clears the selection, the deferred updates and the hover state while the editor is still
// reachable; an entry left among the deferred updates would outlive the object.
void CObject::Remove()
{
    if (CManagerEditor* editor = GetEditor()) {
        IManagerEditorSelection* selection = editor->GetSelection();
        IObjectSelect* select = GetInterface<IObjectSelect>();
        if (selection && select && select->IsSelected())
            selection->Deselect(select);
        if (IManagerEditorUpdate* lock = editor->GetUpdate())
            lock->RemoveDeferred(this);
        IObjectHover* hover = GetInterface<IObjectHover>();
        if (selection && hover && hover->IsHovered())
            selection->SetHovered(nullptr);
    }
    if (IObjectDraw* draw = GetInterface<IObjectDraw>())
        draw->Invalidate(IObjectDraw::RepaintBounds | IObjectDraw::RepaintGeometry);
    Destroy();
}

void CObject::Destroy()
{
    // Must come before RemoveChild: that call clears the parent and with it the diagram pointer,
    // after which GetEditor returns null.
    if (CManagerEditor* editor = GetEditor()) {
        if (IManagerEditorSelection* selection = editor->GetSelection())
            selection->ForgetObject(this);
    }
    if (IObjectChildrenBase* children = GetParentChildren())
        children->RemoveChild(this);
    // Nothing may touch the object after this, so an override of Remove or Destroy has to do its
    // own work before calling the base.
    delete this;
}

} // namespace Diagram
