/*
 * Keeps the set of selected objects and derives from it the top-level set, which leaves out a
 * selected object whose parents or links lead to another selected one. What an object reaches that
 * way is its closure, kept in m_closureCache; m_coveredBy is the reverse, from a reached object to
 * those that reach it. Select and Deselect change the selected set first, then the top level, and
 * then report through NotifySelectionChanged, which a lock can hold back. The hovered object is
 * tracked apart from all this.
 */
#include <Diagram/Editor/managereditorselection.h>

#include <Diagram/Base/object.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Interfaces/objecthover.h>
#include <Diagram/Interfaces/objectselect.h>

#include <vector>

namespace Diagram {

IManagerEditorSelection::IManagerEditorSelection(CManagerEditor* owner) : InterfaceConcrete(owner)
{
}

IManagerEditorSelection::~IManagerEditorSelection() = default;

TsetDiagramObjects IManagerEditorSelection::GetSelectedObjects() const
{
    TsetDiagramObjects objects;
    for (IObjectSelect* s : m_selected) {
        if (CObject* owner = s->GetPrimaryOwner())
            objects.insert(owner);
    }
    return objects;
}

// Climbs from the object through its parents and follows the links at each step recursively. An
// object already in the closure has had its own parents and links followed, or is having them
// followed now, so a failed insert ends that path; without this, two objects linked to each other
// would recurse without end. A parent without IObjectSelect ends the climb.
void IManagerEditorSelection::CollectClosure(IObjectSelect* object,
                                             std::set<IObjectSelect*>& closure) const
{
    for (IObjectSelect* s = object; s;) {
        for (IObjectSelect* linked : s->GetLinked()) {
            if (closure.insert(linked).second)
                CollectClosure(linked, closure);
        }
        CObject* owner = s->GetPrimaryOwner();
        CObject* parent = owner ? owner->GetParent() : nullptr;
        IObjectSelect* up = parent ? parent->GetInterface<IObjectSelect>() : nullptr;
        if (!up || !closure.insert(up).second)
            break;
        s = up;
    }
}

// The reference points into the cache and holds until this object's entry is erased; entries added
// for other objects do not move it in a std::map.
const std::set<IObjectSelect*>& IManagerEditorSelection::ClosureOf(IObjectSelect* object)
{
    auto it = m_closureCache.find(object);
    if (it == m_closureCache.end()) {
        it = m_closureCache.emplace(object, std::set<IObjectSelect*>()).first;
        CollectClosure(object, it->second);
    }
    return it->second;
}

void IManagerEditorSelection::RecomputeClosure(IObjectSelect* object)
{
    m_closureCache.erase(object);
    ClosureOf(object);
}

void IManagerEditorSelection::DropClosure(IObjectSelect* object)
{
    auto it = m_closureCache.find(object);
    if (it == m_closureCache.end())
        return;
    // The cached closure tells which m_coveredBy entries can name the object, so it is read before
    // it is erased.
    for (IObjectSelect* x : it->second) {
        auto covered = m_coveredBy.find(x);
        if (covered != m_coveredBy.end())
            covered->second.erase(object);
    }
    m_closureCache.erase(it);
}

void IManagerEditorSelection::AddToTopLevel(IObjectSelect* object)
{
    const std::set<IObjectSelect*> closure = ClosureOf(object);
    for (IObjectSelect* x : closure) {
        // A top-level object that this one reaches already stands for it.
        if (m_topLevel.count(x))
            return;
    }
    for (IObjectSelect* x : closure)
        m_coveredBy[x].insert(object);
    // When a child is selected before its group, the child's closure holds the group, so
    // m_coveredBy[group] lists the child, and selecting the group takes the child out of the top
    // level here.
    auto covered = m_coveredBy.find(object);
    if (covered != m_coveredBy.end()) {
        for (IObjectSelect* y : covered->second)
            m_topLevel.erase(y);
    }
    // Inserted last, because links that lead back to the object list it in its own m_coveredBy
    // entry, and the loop above would take it out again.
    m_topLevel.insert(object);
}

void IManagerEditorSelection::RemoveFromTopLevel(IObjectSelect* object)
{
    if (!m_topLevel.erase(object))
        return;
    // What the removed object covered may now be top-level itself, so the selected objects outside
    // the set are tried again: with a group and its child selected, deselecting the group brings
    // the child in.
    const std::vector<IObjectSelect*> selected(m_selected.begin(), m_selected.end());
    for (IObjectSelect* s : selected) {
        if (!m_topLevel.count(s))
            AddToTopLevel(s);
    }
}

bool IManagerEditorSelection::MarkSelected(IObjectSelect* object)
{
    object->SetSelected(true);
    return m_selected.insert(object).second;
}

bool IManagerEditorSelection::Select(IObjectSelect* object)
{
    if (m_busy || !object)
        return false;
    if (!MarkSelected(object))
        return false;
    CObject* owner = object->GetPrimaryOwner();
    if (owner && owner->GetId() != -1)
        m_selectedIds.insert(owner->GetId());
    AddToTopLevel(object);
    NotifySelectionChanged();
    return true;
}

bool IManagerEditorSelection::Deselect(IObjectSelect* object)
{
    if (m_busy || !object)
        return false;
    // The flag is cleared even on an object outside m_selected, but only a real removal goes on to
    // the report.
    object->SetSelected(false);
    if (!m_selected.erase(object))
        return false;
    CObject* owner = object->GetPrimaryOwner();
    if (owner && owner->GetId() != -1)
        m_selectedIds.erase(owner->GetId());
    DropClosure(object);
    // Must follow the erase from m_selected, since it tries again whatever that set still holds
    // and would put the object back.
    RemoveFromTopLevel(object);
    NotifySelectionChanged();
    return true;
}

bool IManagerEditorSelection::UnmarkAll()
{
    // The set is emptied before the first SetSelected call, so code run from there finds no
    // selection.
    const std::set<IObjectSelect*> selected = std::move(m_selected);
    m_selected.clear();
    for (IObjectSelect* s : selected) {
        s->SetSelected(false);
        DropClosure(s);
    }
    return !selected.empty();
}

void IManagerEditorSelection::ClearTopLevel()
{
    m_topLevel.clear();
    m_coveredBy.clear();
}

bool IManagerEditorSelection::DeselectAll()
{
    if (m_busy)
        return false;
    // While this is set, Select and Deselect refuse, so neither the SetSelected calls nor a
    // listener can change the selection halfway through.
    m_busy = true;
    if (!UnmarkAll()) {
        m_busy = false;
        return false;
    }
    m_selectedIds.clear();
    ClearTopLevel();
    NotifySelectionChanged();
    m_busy = false;
    return true;
}

bool IManagerEditorSelection::RefreshObject(CObject* object)
{
    IObjectSelect* s = object ? object->GetInterface<IObjectSelect>() : nullptr;
    if (!s || !m_selected.count(s))
        return false;
    // The old closure goes first, with its m_coveredBy entries, so that ClosureOf collects the
    // object's present parents and links.
    DropClosure(s);
    const std::set<IObjectSelect*> closure = ClosureOf(s);
    for (IObjectSelect* x : closure) {
        m_coveredBy[x].insert(s);
        if (m_topLevel.count(x))
            m_topLevel.erase(s);
    }
    return true;
}

void IManagerEditorSelection::NotifySelectionChanged()
{
    if (m_notifyLock >= 1) {
        m_notifyPending = true;
        return;
    }
    // Selected objects that share a notify target are reported as one.
    TsetDiagramObjects targets;
    for (IObjectSelect* s : m_selected) {
        CObject* owner = s->GetPrimaryOwner();
        if (owner && owner->IsNotifyEnabled())
            targets.insert(owner->GetNotifyTarget());
    }
    if (CManagerEditor* editor = GetPrimaryOwner())
        editor->FireSelectionChanged(targets);
}

void IManagerEditorSelection::LockNotifications(bool unlock, bool notify)
{
    if (!unlock) {
        if (++m_notifyLock == 1)
            m_notifyPending = false;
        return;
    }
    if (m_notifyLock > 1) {
        --m_notifyLock;
        return;
    }
    if (m_notifyLock != 1)
        return;
    // The count drops to zero before the report, which would otherwise only be marked pending
    // again. After two locks and a Select, the first unlock takes the count from 2 to 1 and the
    // second reports once; with notify false on that last unlock the pending report is dropped.
    m_notifyLock = 0;
    if (m_notifyPending && notify)
        NotifySelectionChanged();
    m_notifyPending = false;
}

bool IManagerEditorSelection::SetHovered(IObjectHover* hover)
{
    if (hover == m_hovered)
        return false;
    CManagerEditor* editor = GetPrimaryOwner();
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    if (draw)
        draw->SetUpdatesImmediate(false);
    if (m_hovered)
        m_hovered->SetHovered(false);
    // Changed between the two calls, so the old object is told first and m_hovered already names
    // the new one when that is told.
    m_hovered = hover;
    if (hover)
        hover->SetHovered(true);
    if (draw)
        draw->SetUpdatesImmediate(true);
    if (editor)
        editor->FireObjectHover(hover ? hover->GetPrimaryOwner() : nullptr);
    return true;
}

void IManagerEditorSelection::ForEach(const std::set<IObjectSelect*>& objects, int mode,
                                      ObjectFunctionAbstract<CObject>* function,
                                      ObjectFunctionAbstract<IObjectSelect>* member)
{
    // Walks a copy, because a Deselect from the called function would erase the set element the
    // loop stands on.
    const std::vector<IObjectSelect*> list(objects.begin(), objects.end());
    for (IObjectSelect* s : list) {
        if (mode == 1 && function) {
            function->SetArgument(s->GetPrimaryOwner());
            function->Invoke();
        } else if (mode == 2 && member) {
            member->SetArgument(s);
            member->Invoke();
        }
    }
}

void IManagerEditorSelection::ForEachSelected(int mode, ObjectFunctionAbstract<CObject>* function,
                                              ObjectFunctionAbstract<IObjectSelect>* member)
{
    ForEach(m_selected, mode, function, member);
}

void IManagerEditorSelection::ForEachTopLevel(int mode, ObjectFunctionAbstract<CObject>* function,
                                              ObjectFunctionAbstract<IObjectSelect>* member)
{
    ForEach(m_topLevel, mode, function, member);
}

void IManagerEditorSelection::ForgetObject(CObject* object)
{
    if (!object)
        return;
    if (IObjectSelect* s = object->GetInterface<IObjectSelect>()) {
        if (m_selected.count(s))
            Deselect(s);
        DropClosure(s);
        m_coveredBy.erase(s);
        for (auto& entry : m_coveredBy)
            entry.second.erase(s);
        m_topLevel.erase(s);
    }
    IObjectHover* hover = object->GetInterface<IObjectHover>();
    if (hover && hover == m_hovered)
        SetHovered(nullptr);
}

} // namespace Diagram
