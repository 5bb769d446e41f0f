/*
 * Keeps the editor's zoom, repaint requests and cached drawing in step. Changes to zoom or scale
 * go through Invalidate, which either repaints at once or gathers requests until updates become
 * immediate again. Flag 0x4 also marks the recording as out of date, and GetRecorder rebuilds it
 * on the next request rather than at the time of the change.
 */
#include <Diagram/Editor/managereditordraw.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Base/walkthroughhierarchy.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorgrid.h>

#include <algorithm>

namespace Diagram {

IManagerEditorDraw::IManagerEditorDraw(CManagerEditor* owner) : InterfaceConcrete(owner) {}

IManagerEditorDraw::~IManagerEditorDraw() = default;

// Requests without an editor or a diagram are dropped. While updates are deferred, flags are
// combined by OR and rectangles united, so requests with 0x1 and 0x4 later become a single one
// with 0x5.
void IManagerEditorDraw::Invalidate(uint32_t flags, const CRectangle& rect)
{
    CManagerEditor* editor = GetPrimaryOwner();
    if (!editor || !editor->GetDiagram())
        return;
    if (!m_updatesImmediate) {
        m_pendingFlags |= flags;
        m_pendingRect.Include(rect);
        return;
    }
    // Done before Repaint, since a repaint that asks for the recorder would otherwise get the old
    // recording.
    if (flags & 0x4)
        m_recordingValid = false;
    Repaint(flags, rect);
}

// Turning updates on sends the gathered request; turning them off starts with an empty one.
// Setting the current state again does nothing, so calls do not nest.
void IManagerEditorDraw::SetUpdatesImmediate(bool on)
{
    if (on == m_updatesImmediate)
        return;
    // Must be set before the Invalidate below, which would otherwise store the request as pending
    // again.
    m_updatesImmediate = on;
    if (on) {
        if (!m_pendingRect.IsUndefined()) {
            // Copied and cleared first, so that a request made during the repaint does not mix
            // with the one being sent.
            const uint32_t flags = m_pendingFlags;
            const CRectangle rect = m_pendingRect;
            m_pendingFlags = 0;
            m_pendingRect = CRectangle::Undefined;
            Invalidate(flags, rect);
        }
    } else {
        m_pendingFlags = 0;
        m_pendingRect = CRectangle::Undefined;
    }
}

void IManagerEditorDraw::SetZoom(double zoom)
{
    // The minimum is applied last and wins if the limits cross. With the default limits 12 becomes
    // 10 and 0.05 becomes 0.1.
    zoom = std::max(std::min(zoom, m_maxZoom), m_minZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    Invalidate(0x4, CRectangle::Unlimited);
    if (CManagerEditor* editor = GetPrimaryOwner())
        editor->FireZoomChanged(m_zoom);
}

// Returns the ratio really reached, not the one asked for: from 9.95 a step of 0.1 stops at 10 and
// gives about 1.005, and at the limit the result is 1.
double IManagerEditorDraw::ZoomIn()
{
    const double old = m_zoom;
    SetZoom(m_zoom + m_zoomStep);
    return m_zoom / old;
}

double IManagerEditorDraw::ZoomOut()
{
    const double old = m_zoom;
    SetZoom(m_zoom - m_zoomStep);
    return m_zoom / old;
}

double IManagerEditorDraw::ZoomBy(double factor)
{
    const double old = m_zoom;
    SetZoom(m_zoom * factor);
    return m_zoom / old;
}

void IManagerEditorDraw::SetScale(double scale)
{
    m_scale = scale;
    Invalidate(0x4, CRectangle::Unlimited);
}

// The current zoom stays as it is; the new limits take effect at the next SetZoom.
void IManagerEditorDraw::SetZoomLimits(double minimum, double maximum)
{
    m_minZoom = minimum;
    m_maxZoom = maximum;
}

void IManagerEditorDraw::SetFeedbackFrame(const CRectangle& rect)
{
    // The frame is remembered only if the platform reports that it was shown, so the base class,
    // which answers false, keeps the previous one.
    if (ShowFeedbackFrame(rect))
        m_feedbackFrame = rect;
}

void IManagerEditorDraw::SetLevelVisible(int32_t level, bool visible)
{
    if (visible)
        m_recorder.ShowLevel(level);
    else
        m_recorder.HideLevel(level);
}

// Returns the cached recording or rebuilds it. Without a diagram the recorder comes back cleared
// and the flag stays false, so the next call tries again.
CManagerDrawRecorder& IManagerEditorDraw::GetRecorder()
{
    if (m_recordingValid)
        return m_recorder;
    m_recorder.Clear();
    CManagerEditor* editor = GetPrimaryOwner();
    CDiagram* diagram = editor ? editor->GetDiagram() : nullptr;
    if (!diagram)
        return m_recorder;
    using Walk = WalkThroughHierarchyBase<CObject>;
    ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>::CStatic<CObject, bool> visit(
        [this](CObject* o) {
            if (IObjectDraw* draw = o->GetInterface<IObjectDraw>())
                draw->CollectForDraw(&m_recorder);
            IObjectChildrenBase* children = o->GetInterface<IObjectChildrenBase>();
            // True only for an object that has at least one child.
            return children && children->GetTotalCount() > 0;
        });
    Walk::Walk(diagram, Walk::Walker(Walk::FunctionBinding::Passing(&visit)));
    // The grid is not part of the diagram's hierarchy, so the walk does not reach it and it is
    // collected separately.
    if (CManagerEditorGrid* grid = editor->GetGrid())
        static_cast<IObjectDraw*>(grid)->CollectForDraw(&m_recorder);
    m_recordingValid = true;
    return m_recorder;
}

} // namespace Diagram
