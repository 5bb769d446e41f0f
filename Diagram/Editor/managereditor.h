/*
 * Gives the parts of a diagram editor one meeting point. A part such as the selection is held
 * twice: a unique_ptr member controls its lifetime, and a typed slot, one base class per
 * interface, makes it reachable through GetInterface. Parts reach each other by going up to this
 * owner and down again, as the context menu does to read the selection. What depends on a window
 * goes through virtual functions with do-nothing defaults, which a platform editor overrides. The
 * diagram, grid, drawing manager and notify target are held or passed as plain pointers.
 */
#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Base/manager.h>
#include <Diagram/Editor/editorkey.h>
#include <Diagram/Editor/managereditornotify.h>
#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <type_traits>

namespace Function {
class CAbstract;
}

namespace Diagram {

class CDiagram;
class CManagerDraw;
class CManagerEditorGrid;
class IManagerEditorDraw;
class IManagerEditorHitTest;
class IManagerEditorSelection;
class IManagerEditorContextMenu;
class IManagerEditorTools;
class IManagerEditorUpdate;

using TenmHackNotificationType = int32_t;

// Binds one diagram to a view: owns the six editor interfaces, forwards notifications to a
// target and keeps the tools' timers. The platform operations answer neutrally, so an editor
// works without any window.
class CManagerEditor : public CManager,
                       public IManagerEditorNotify,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorDraw*>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorHitTest*>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorSelection*>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorContextMenu*>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorTools*>,
                       public Interface<CManagerEditor>::Declaration<IManagerEditorUpdate*>
{
public:
    // Names the base class that holds the pointer for interface I. Each of the six bases is a
    // distinct type, so a cast to Slot<I> picks exactly one of them.
    template <class I>
    using Slot = Interface<CManagerEditor>::Declaration<I*>;

    // The flag is handed to the arrow tool.
    explicit CManagerEditor(bool arrowFlag = false);
    // Defined out of line because the unique_ptr members point to types that are only
    // forward-declared here, and deleting them needs the complete types.
    ~CManagerEditor() override;

    // Puts p into the slot for I. The type must be one of the six listed as bases, otherwise the
    // cast to Slot<I> does not compile. This handles the lookup pointer only; the unique_ptr
    // members are not touched.
    template <class I>
    void Declare(I* p)
    {
        DeclareInterfaceSlot<I, CManagerEditor>(static_cast<Slot<I>&>(*this), this, p);
    }
    template <class I>
    void Undeclare()
    {
        UndeclareInterfaceSlot<I, CManagerEditor>(static_cast<Slot<I>&>(*this), this);
    }
    // Reads the slot rather than the owning member, so an interface is visible only while it is
    // declared. Callers such as CollectSelectionMenu test the result for null.
    template <class I>
    I* GetInterface() const
    {
        return static_cast<const Slot<I>&>(*this).GetDeclared();
    }
    IManagerEditorDraw* GetDraw() const { return GetInterface<IManagerEditorDraw>(); }
    IManagerEditorHitTest* GetHitTest() const { return GetInterface<IManagerEditorHitTest>(); }
    IManagerEditorSelection* GetSelection() const
    {
        return GetInterface<IManagerEditorSelection>();
    }
    IManagerEditorContextMenu* GetContextMenu() const
    {
        return GetInterface<IManagerEditorContextMenu>();
    }
    IManagerEditorTools* GetTools() const { return GetInterface<IManagerEditorTools>(); }
    IManagerEditorUpdate* GetUpdate() const { return GetInterface<IManagerEditorUpdate>(); }

    // Platform operations.
    virtual bool IsKeyPressed(const stEditorKey& key);
    // False is the neutral answer for an editor without a platform behind it.
    virtual bool HackNotification(TenmHackNotificationType type) { return false; }
    virtual void SetCursorShape(int type, int customId) {}
    virtual void SetClipboardText(const QString& text) {}
    virtual void PlatformCaptureMouse() {}
    virtual void PlatformReleaseMouse() {}
    // The base shows nothing and returns 0, so code that compares the answer with a specific
    // button value must expect 0 as well.
    virtual int MessageBox(const QString& title, const QString& text, uint32_t flags) { return 0; }
    virtual void ScrollBy(const CPosition& delta) {}
    // Undefined stands for having no viewport, so callers must test for it before calculating with
    // the edges.
    virtual CRectangle GetViewportRect() { return CRectangle::Undefined; }
    // The default uses delete, so the object must have been created with new. Override this where
    // the platform controls the lifetime of its objects.
    virtual void DestroyObject(CManager* object) { delete object; }
    virtual void StartTimer(int platformTimerId, int intervalMs) {}
    virtual void StopTimer(int platformTimerId) {}
    // Passes a notification code to the view the editor shows in; without a view nothing
    // happens.
    virtual void ForwardToActiveWidget(int code) {}

    void SetDiagram(CDiagram* diagram);
    CManagerDraw* GetDrawingManager() const { return m_drawingManager; }
    void SetDrawingManager(CManagerDraw* manager);
    CManagerEditorGrid* GetGrid() const { return m_grid; }
    void SetGrid(CManagerEditorGrid* grid);
    IManagerEditorNotify* GetNotifyTarget() const { return m_notifyTarget; }
    // Stores a plain pointer, so the target must outlive its use here or be reset to null first.
    void SetNotifyTarget(IManagerEditorNotify* target) { m_notifyTarget = target; }
    // Changes the number only; timers that were already started are neither stopped nor restarted.
    void SetTimerIdBase(int base) { m_timerIdBase = base; }
    int GetTimerIdBase() const { return m_timerIdBase; }
    void SetCursor(int type, int customId);
    void CaptureMouse();
    void ReleaseMouse();
    bool IsMouseCaptured() const { return m_mouseCaptured; }
    // Takes ownership of the handler.
    void SetTimer(int id, int intervalMs, Function::CAbstract* handler);
    void KillTimer(int id);
    // Looks up the same kind of id that keys m_timers, not the platform timer id that OnTimer
    // receives.
    bool HasTimer(int id) const { return m_timers.count(id) != 0; }
    void OnTimer(int platformTimerId);
    CPosition GetViewportTopLeft();
    void ScrollTo(const CPosition& p);
    void ScrollToShow(const CRectangle& r);
    static double FitScale(const CRectangle& view, const CRectangle& r);
    void ZoomToRect(const CRectangle& r);
    void SelectObject(CObject* object, bool notify);
    void SelectAndShow(const TsetDiagramObjects& objects);
    bool SelectObjectById(int32_t id);
    bool SelectObjectsByIds(const std::set<int32_t>& ids);

    // Notification forwarders: each calls its hook on the target, none without a target.
    void FireObjectParentChanged(CObject* object);
    void FireObjectPositionChanged(CObject* object);
    void FireObjectSizeChanged(CObject* object);
    void FireBeginObjectsChange(int kind);
    void FireEndObjectsChange(int kind);
    void FireObjectHover(CObject* object);
    void FireSelectionChanged(const TsetDiagramObjects& selection);
    void FireToolChanged(CManagerEditorTool* tool);
    void FireDiagramModifiedChanged(bool modified);
    void FireZoomChanged(double zoom);
    void FireViewportMoved();
    void FireRefresh();

protected:
    // Replaces one of the six interfaces (a platform editor installs its own); the editor owns
    // the new one.
    void ReplaceInterface(std::unique_ptr<IManagerEditorDraw> draw);
    // Overloads exist for the drawing and context menu interfaces, the two whose platform
    // operations are virtual functions of their own. The argument is taken by value, so the caller
    // has to move its pointer in and no longer owns the object.
    void ReplaceInterface(std::unique_ptr<IManagerEditorContextMenu> menu);

private:
    // One running timer. The entry owns its handler, so removing it from the map deletes the
    // handler too; a handler that removes its own timer while running would be destroyed during
    // its call.
    struct Timer {
        int intervalMs;
        std::unique_ptr<Function::CAbstract> handler;
    };

    // Members are destroyed in reverse order of declaration: the timer handlers go first, then the
    // interfaces from m_update back to m_draw. Keep this in mind when moving a member, since a
    // handler may still refer to an interface.
    std::unique_ptr<IManagerEditorDraw> m_draw;
    std::unique_ptr<IManagerEditorHitTest> m_hitTest;
    std::unique_ptr<IManagerEditorSelection> m_selection;
    std::unique_ptr<IManagerEditorContextMenu> m_contextMenu;
    std::unique_ptr<IManagerEditorTools> m_tools;
    std::unique_ptr<IManagerEditorUpdate> m_update;
    CManagerDraw* m_drawingManager = nullptr;
    bool m_cursorForwarded = false;
    int m_lastCursorType = 0;
    int m_lastCursorId = 0;
    bool m_mouseCaptured = false;
    CManagerEditorGrid* m_grid = nullptr;
    // Has no initializer, unlike the pointers around it, so each constructor must set it. Null
    // means that notifications go nowhere.
    IManagerEditorNotify* m_notifyTarget;
    // Holds at most one timer per id, because the id is the map key.
    std::map<int, Timer> m_timers;
    int m_timerIdBase = 1;
};

} // namespace Diagram
