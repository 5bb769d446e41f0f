#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/Base/objectdiagramdeclaration.h>
#include <Diagram/Interfaces/objectcontextmenu.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelation.h>
#include <Diagram/Routing/routephasetimes.h>

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>

namespace Diagram {

class CManagerDraw;
class CManagerEditor;
class CObjectRelation;
class CRoutePlanner;
class IRoutePhaseObserver;
struct stRoutingRules;

// The root of a diagram tree: holds the areas and the relations, indexes objects by id and by
// name, is bound to at most one editor and draws the whole diagram on a surface.
class CDiagram : public CObjectRectangle,
                 public IObjectChildren<CObjectArea>,
                 public IObjectChildren<CObjectRelation>,
                 public IObjectContextMenu,
                 public IObjectDiagramDeclaration
{
public:
    CDiagram();
    ~CDiagram() override;

    void OnCreate() override {}
    // Removes the diagram and unbinds its editor.
    void Remove() override;

    CObject* FindObjectById(int32_t id) const;
    CObject* FindObjectByName(const QString& name) const;
    void RegisterId(CObject* object);
    void UnregisterId(CObject* object);
    void RegisterName(CObject* object);
    void UnregisterName(CObject* object);

    CManagerEditor* GetEditor() const { return m_editor; }
    void SetEditor(CManagerEditor* editor);
    // Binds the editor and initialises the tree, in every case.
    void AttachEditor(CManagerEditor* editor);
    using CObjectRectangle::Draw;
    // Draws the recorded objects on the surface as they lie, moving none; false when nothing
    // could be drawn (no editor, not initialised) or the surface refused or failed the pass.
    bool Draw(CManagerDraw* surface);
    // The layout's last step, after the boxes are placed and before the diagram is drawn: lays
    // the lines' routes around the boxes, widening the gaps between them where the lines do not
    // fit, which moves the boxes. Does nothing when nothing the routes depend on has moved since.
    // The observer, where given, is told of each phase of the plan as it ends.
    void PlanRoutes(IRoutePhaseObserver* observer = nullptr);
    // The rules the next plans lay the routes by: distances, costs and search budgets. A new set
    // forgets the last plan, so that the next one lays every route by it.
    void SetRoutingRules(const stRoutingRules& rules);
    const stRoutingRules& RoutingRules() const;
    // How many gaps between tables the route plans widened, where their lines did not fit.
    int WidenedGaps() const;
    // How many lines the route plans routed again where their last passes left them breaking a
    // rule of the routes.
    int RoutedAgain() const;
    // Each phase's time in the route plans so far.
    CRoutePhaseTimes RoutePhaseTimes() const;

    IObjectChildren<CObjectArea>& GetAreas() { return *this; }
    IObjectChildren<CObjectRelation>& GetRelations() { return *this; }

    // Whether the objects loaded into the diagram get their context menus: a diagram that is
    // only drawn to an image never shows them.
    bool HasContextMenus() const { return m_contextMenus; }
    void SetContextMenus(bool on) { m_contextMenus = on; }

private:
    CManagerEditor* m_editor = nullptr;
    bool m_contextMenus = true;
    // Looked up for every child a load creates; never walked in order.
    std::unordered_map<int32_t, CObject*> m_ids;
    std::map<QString, CObject*> m_names;
    std::unique_ptr<CRoutePlanner> m_routePlanner;
};

} // namespace Diagram
