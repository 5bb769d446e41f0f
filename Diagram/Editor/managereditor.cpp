/*
 * Ties a diagram to its view: the editor owns the helpers for drawing, hit tests, selection,
 * menus, tools and updates, and links diagram, drawing manager and grid to one another. Platform
 * work such as cursors, mouse capture and timers goes through calls that this code wraps with its
 * own state, to avoid repeats. Scrolling and zooming are worked out in rectangles and end in
 * ScrollBy. Events leave through the Fire methods, which pass them to one notify target.
 */
#include <Diagram/Editor/managereditor.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Editor/managereditorcontextmenu.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Editor/managereditorgrid.h>
#include <Diagram/Editor/managereditorhittest.h>
#include <Diagram/Editor/managereditorselection.h>
#include <Diagram/Editor/managereditortools.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/Geometry/abstractfunction.h>
#include <Diagram/Interfaces/objectdraw.h>
#include <Diagram/Interfaces/objectselect.h>
#include <Diagram/Objects/objectsimple.h>

#include <algorithm>

namespace Diagram {

// The editor is its own notify target at first, so events reach its own On handlers. The helpers
// receive the editor while it is still being built.
CManagerEditor::CManagerEditor(bool arrowFlag) : m_notifyTarget(this)
{
    m_draw = std::make_unique<IManagerEditorDraw>(this);
    m_hitTest = std::make_unique<IManagerEditorHitTest>(this);
    m_selection = std::make_unique<IManagerEditorSelection>(this);
    m_contextMenu = std::make_unique<IManagerEditorContextMenu>(this);
    m_tools = std::make_unique<IManagerEditorTools>(this, arrowFlag);
    m_update = std::make_unique<IManagerEditorUpdate>(this);
}

CManagerEditor::~CManagerEditor()
{
    // A diagram that outlives its editor must not keep pointing at it.
    if (m_diagram && m_diagram->GetEditor() == this)
        m_diagram->SetEditor(nullptr);
    // The grid is detached but not deleted here, whereas the drawing manager is owned and deleted.
    if (m_grid)
        m_grid->AttachToEditor(nullptr);
    delete m_drawingManager;
    m_drawingManager = nullptr;
    m_timers.clear();
    // All six interfaces are withdrawn before the first helper is destroyed, so none can be looked
    // up while the others go. The helpers then go in reverse order of creation.
    Undeclare<IManagerEditorDraw>();
    Undeclare<IManagerEditorHitTest>();
    Undeclare<IManagerEditorSelection>();
    Undeclare<IManagerEditorContextMenu>();
    Undeclare<IManagerEditorTools>();
    Undeclare<IManagerEditorUpdate>();
    m_update.reset();
    m_tools.reset();
    m_contextMenu.reset();
    m_selection.reset();
    m_hitTest.reset();
    m_draw.reset();
}

void CManagerEditor::ReplaceInterface(std::unique_ptr<IManagerEditorDraw> draw)
{
    if (!draw)
        return;
    // Declared before the move, because the assignment destroys the previous helper.
    Declare<IManagerEditorDraw>(draw.get());
    m_draw = std::move(draw);
}

void CManagerEditor::ReplaceInterface(std::unique_ptr<IManagerEditorContextMenu> menu)
{
    if (!menu)
        return;
    Declare<IManagerEditorContextMenu>(menu.get());
    m_contextMenu = std::move(menu);
}

bool CManagerEditor::IsKeyPressed(const stEditorKey& key)
{
    IManagerEditorTools* tools = GetTools();
    return tools && tools->IsKeyPressed(key);
}

void CManagerEditor::SetDiagram(CDiagram* diagram)
{
    if (diagram == m_diagram)
        return;
    m_diagram = diagram;
    if (!diagram)
        return;
    if (m_drawingManager)
        m_drawingManager->SetDiagram(diagram);
    if (m_grid)
        m_grid->AttachToEditor(this);
    // Sets the back pointer that the destructor later checks and clears.
    diagram->SetEditor(this);
}

void CManagerEditor::SetDrawingManager(CManagerDraw* manager)
{
    // Without this test, passing the current manager again would destroy it and then store the
    // dead pointer.
    if (manager == m_drawingManager)
        return;
    if (m_drawingManager)
        DestroyObject(m_drawingManager);
    m_drawingManager = manager;
    if (manager)
        manager->SetDiagram(m_diagram);
}

void CManagerEditor::SetGrid(CManagerEditorGrid* grid)
{
    if (grid == m_grid)
        return;
    // The old grid is released from the editor but not deleted.
    if (m_grid)
        m_grid->AttachToEditor(nullptr);
    m_grid = grid;
    if (!grid)
        return;
    grid->AttachToEditor(this);
    if (!grid->IsInitialised())
        grid->UpdateHierarchy();
}

void CManagerEditor::SetCursor(int type, int customId)
{
    // The flag makes the first call go through even if its values happen to equal the initial
    // ones; later repeats never reach the platform.
    if (m_cursorForwarded && type == m_lastCursorType && customId == m_lastCursorId)
        return;
    SetCursorShape(type, customId);
    m_cursorForwarded = true;
    m_lastCursorType = type;
    m_lastCursorId = customId;
}

void CManagerEditor::CaptureMouse()
{
    // Captures do not nest: after two calls, a single ReleaseMouse lets the mouse go.
    if (m_mouseCaptured)
        return;
    PlatformCaptureMouse();
    m_mouseCaptured = true;
}

void CManagerEditor::ReleaseMouse()
{
    if (!m_mouseCaptured)
        return;
    PlatformReleaseMouse();
    m_mouseCaptured = false;
}

void CManagerEditor::SetTimer(int id, int intervalMs, Function::CAbstract* handler)
{
    // Takes ownership of the handler at once, so it is freed on every way out.
    std::unique_ptr<Function::CAbstract> owned(handler);
    auto it = m_timers.find(id);
    // With an unchanged interval just the handler is swapped, and the running platform timer is
    // not restarted.
    if (it != m_timers.end() && it->second.intervalMs == intervalMs) {
        it->second.handler = std::move(owned);
        return;
    }
    KillTimer(id);
    // Platform ids are shifted by the base: with a base of 1000, id 3 runs as 1003, and OnTimer
    // subtracts the base again.
    StartTimer(m_timerIdBase + id, intervalMs);
    m_timers[id] = Timer{intervalMs, std::move(owned)};
}

void CManagerEditor::KillTimer(int id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    StopTimer(m_timerIdBase + id);
    m_timers.erase(it);
}

void CManagerEditor::OnTimer(int platformTimerId)
{
    auto it = m_timers.find(platformTimerId - m_timerIdBase);
    // A tick for a timer that is no longer listed, or that has no handler, is ignored.
    if (it != m_timers.end() && it->second.handler)
        it->second.handler->Invoke();
}

CPosition CManagerEditor::GetViewportTopLeft() { return GetViewportRect().GetTopLeft(); }

// Turns a position into a distance: from a viewport at (100,50), going to (130,40) scrolls by
// (30,-10).
void CManagerEditor::ScrollTo(const CPosition& p) { ScrollBy(p - GetViewportTopLeft()); }

void CManagerEditor::ScrollToShow(const CRectangle& r)
{
    const CRectangle viewport = GetViewportRect();
    const bool fits =
        r.GetWidth() <= viewport.GetWidth() && r.GetHeight() <= viewport.GetHeight();
    const CPosition target = fits ? r.GetCenter() : r.GetTopLeft();
    // A rectangle that fits is centred. With an 800 x 600 viewport at the origin and a rectangle
    // from (1000,500) to (1100,600), the scroll is (1050,550) - (400,300) = (650,250).
    ScrollBy(target - viewport.GetCenter());
}

double CManagerEditor::FitScale(const CRectangle& view, const CRectangle& r)
{
    auto aspect = [](const CRectangle& x) { return x.GetWidth() / std::max(x.GetHeight(), 1.0); };
    // The tighter side decides. For an 800 x 600 view, a 400 x 100 rectangle is wider in shape and
    // gives 800 / 400 = 2; a 100 x 200 one gives 600 / 200 = 3.
    if (aspect(r) <= aspect(view))
        return view.GetHeight() / r.GetHeight();
    return view.GetWidth() / r.GetWidth();
}

void CManagerEditor::ZoomToRect(const CRectangle& r)
{
    IManagerEditorDraw* draw = GetDraw();
    if (!draw)
        return;
    // The scale is relative to the current view, hence the product: at zoom 2, a factor of 1.5
    // gives zoom 3.
    draw->SetZoom(draw->GetZoom() * FitScale(GetViewportRect(), r));
    // The viewport is read again here because the new zoom may have changed it.
    ScrollBy(r.GetTopLeft() - GetViewportTopLeft());
}

void CManagerEditor::SelectObject(CObject* object, bool notify)
{
    IManagerEditorSelection* selection = GetSelection();
    if (!selection)
        return;
    // The two lock calls enclose the clearing and refilling, so that they count as one change;
    // notify goes to the closing call. A null or unselectable object just clears the selection.
    selection->LockNotifications(false, false);
    selection->DeselectAll();
    if (IObjectSelect* s = object ? object->GetInterface<IObjectSelect>() : nullptr)
        selection->Select(s);
    selection->LockNotifications(true, notify);
    if (IManagerEditorDraw* draw = GetDraw())
        draw->Invalidate(0, CRectangle::Unlimited);
}

void CManagerEditor::SelectAndShow(const TsetDiagramObjects& objects)
{
    IManagerEditorSelection* selection = GetSelection();
    if (!selection)
        return;
    selection->LockNotifications(false, false);
    selection->DeselectAll();
    CRectangle shown = CRectangle::Undefined;
    for (CObject* object : objects) {
        if (!object)
            continue;
        if (IObjectSelect* s = object->GetInterface<IObjectSelect>())
            selection->Select(s);
        // Both the area last drawn and the object's own rectangle count, as a drawing can reach
        // beyond the rectangle.
        if (IObjectDraw* draw = object->GetInterface<IObjectDraw>())
            shown.Include(draw->GetLastDrawn());
        if (auto* simple = dynamic_cast<CObjectSimple*>(object))
            shown.Include(simple->GetRectangle());
    }
    selection->LockNotifications(true, true);
    ScrollToShow(shown);
    if (IManagerEditorDraw* draw = GetDraw())
        draw->Invalidate(0, CRectangle::Unlimited);
}

bool CManagerEditor::SelectObjectById(int32_t id)
{
    CObject* object = m_diagram ? m_diagram->FindObjectById(id) : nullptr;
    // An unknown id leaves the present selection untouched.
    if (!object)
        return false;
    SelectAndShow({object});
    return true;
}

bool CManagerEditor::SelectObjectsByIds(const std::set<int32_t>& ids)
{
    if (!m_diagram)
        return false;
    TsetDiagramObjects objects;
    for (int32_t id : ids) {
        // Unknown ids are skipped. Unlike SelectObjectById, the result is true even if none is
        // found, and the old selection is cleared.
        if (CObject* object = m_diagram->FindObjectById(id))
            objects.insert(object);
    }
    SelectAndShow(objects);
    return true;
}

// This and the other Fire methods call the notify target alone and drop the event when it is null.
// If another target is set, the editor's own handlers are not called from here.
void CManagerEditor::FireObjectParentChanged(CObject* object)
{
    if (m_notifyTarget)
        m_notifyTarget->OnObjectParentChanged(object);
}

void CManagerEditor::FireObjectPositionChanged(CObject* object)
{
    if (m_notifyTarget)
        m_notifyTarget->OnObjectPositionChanged(object);
}

void CManagerEditor::FireObjectSizeChanged(CObject* object)
{
    if (m_notifyTarget)
        m_notifyTarget->OnObjectSizeChanged(object);
}

// The kind is passed on as given; nothing here counts or pairs begin and end calls, so callers
// must match them.
void CManagerEditor::FireBeginObjectsChange(int kind)
{
    if (m_notifyTarget)
        m_notifyTarget->OnBeginObjectsChange(kind);
}

void CManagerEditor::FireEndObjectsChange(int kind)
{
    if (m_notifyTarget)
        m_notifyTarget->OnEndObjectsChange(kind);
}

void CManagerEditor::FireObjectHover(CObject* object)
{
    if (m_notifyTarget)
        m_notifyTarget->OnObjectHover(object);
}

void CManagerEditor::FireSelectionChanged(const TsetDiagramObjects& selection)
{
    if (m_notifyTarget)
        m_notifyTarget->OnSelectionChanged(selection);
}

void CManagerEditor::FireToolChanged(CManagerEditorTool* tool)
{
    if (m_notifyTarget)
        m_notifyTarget->OnToolChanged(tool);
}

void CManagerEditor::FireDiagramModifiedChanged(bool modified)
{
    if (m_notifyTarget)
        m_notifyTarget->OnDiagramModifiedChanged(modified);
}

void CManagerEditor::FireZoomChanged(double zoom)
{
    if (m_notifyTarget)
        m_notifyTarget->OnZoomChanged(zoom);
}

// Carries no position; a listener that needs it can read GetViewportRect.
void CManagerEditor::FireViewportMoved()
{
    if (m_notifyTarget)
        m_notifyTarget->OnViewportMoved();
}

void CManagerEditor::FireRefresh()
{
    if (m_notifyTarget)
        m_notifyTarget->OnRefresh();
}

} // namespace Diagram
