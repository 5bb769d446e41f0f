/*
 * Implements the root of a diagram: its link to an editor, its indexes by id and name, and its
 * route planning. The indexes hold plain pointers that the register and unregister calls keep up
 * to date. Planning is passed on to a planner that is created on first use or when rules are set;
 * until then the getters answer with default rules, zero counts and empty times.
 */
#include <Diagram/Base/diagram.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Relation/objectrelation.h>
#include <Diagram/Relation/routeplanner.h>

namespace Diagram {

CDiagram::CDiagram()
    : IObjectChildren<CObjectArea>(this), IObjectChildren<CObjectRelation>(this),
      IObjectContextMenu(this)
{
    m_diagram = this;
    SetNotify(true);
}

// An editor that meanwhile serves another diagram is left bound to that one.
CDiagram::~CDiagram()
{
    // The objects must be gone already; the indexes are only emptied. An editor still bound
    // must not keep pointing at the diagram.
    if (m_editor && m_editor->GetDiagram() == this)
        m_editor->SetDiagram(nullptr);
    m_diagram = nullptr;
    m_names.clear();
    m_ids.clear();
}

void CDiagram::SetEditor(CManagerEditor* editor)
{
    if (editor == m_editor)
        return;
    m_editor = editor;
    if (editor)
        editor->SetDiagram(this);
}

void CDiagram::AttachEditor(CManagerEditor* editor)
{
    // A null or already bound editor changes no binding, but the hierarchy is still updated.
    if (editor && editor != m_editor) {
        m_editor = editor;
        editor->SetDiagram(this);
    }
    UpdateHierarchy();
}

void CDiagram::Remove()
{
    // Copied to a local, because no member may be read once the base call has deleted the diagram.
    CManagerEditor* editor = m_editor;
    CObjectRectangle::Remove(); // deletes the diagram
    if (editor)
        editor->SetDiagram(nullptr);
}

bool CDiagram::Draw(CManagerDraw* surface)
{
    // An editor is needed even with a surface at hand, as the recorder comes from the editor's
    // draw manager.
    if (!surface || !IsInitialised() || !m_editor || !m_editor->GetDraw())
        return false;
    surface->SetDiagram(this);
    return surface->Draw(m_editor->GetDraw()->GetRecorder());
}

void CDiagram::PlanRoutes(IRoutePhaseObserver* observer)
{
    if (!m_routePlanner)
        m_routePlanner = std::make_unique<CRoutePlanner>();
    m_routePlanner->Plan(*this, observer);
}

void CDiagram::SetRoutingRules(const stRoutingRules& rules)
{
    // The counts and phase times go with the old planner.
    m_routePlanner = std::make_unique<CRoutePlanner>(rules);
}

const stRoutingRules& CDiagram::RoutingRules() const
{
    // Static, because the caller gets a reference that must outlive this call.
    static const stRoutingRules kUnchanged;
    return m_routePlanner ? m_routePlanner->Rules() : kUnchanged;
}

int CDiagram::WidenedGaps() const { return m_routePlanner ? m_routePlanner->WidenedGaps() : 0; }

int CDiagram::RoutedAgain() const
{
    return m_routePlanner ? m_routePlanner->RoutedAgain() : 0;
}

CRoutePhaseTimes CDiagram::RoutePhaseTimes() const
{
    return m_routePlanner ? m_routePlanner->PhaseTimes() : CRoutePhaseTimes();
}

CObject* CDiagram::FindObjectById(int32_t id) const
{
    auto it = m_ids.find(id);
    return it == m_ids.end() ? nullptr : it->second;
}

CObject* CDiagram::FindObjectByName(const QString& name) const
{
    auto it = m_names.find(name);
    return it == m_names.end() ? nullptr : it->second;
}

void CDiagram::RegisterId(CObject* object)
{
    // An id of -1 means none and is not indexed; a second object with the same id replaces the
    // first.
    if (object && object->GetId() != -1)
        m_ids[object->GetId()] = object;
}

void CDiagram::UnregisterId(CObject* object)
{
    // Erases by the object's present id, so call this before the id changes; the same holds for
    // names.
    if (object && object->GetId() != -1)
        m_ids.erase(object->GetId());
}

void CDiagram::RegisterName(CObject* object)
{
    if (object && !object->GetName().isEmpty())
        m_names[object->GetName()] = object;
}

void CDiagram::UnregisterName(CObject* object)
{
    if (object && !object->GetName().isEmpty())
        m_names.erase(object->GetName());
}

} // namespace Diagram
