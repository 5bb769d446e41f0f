#include <Diagram/AreaArranger/gapwidener.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildren.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditorupdate.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Routing/routeobstacle.h>

#include <algorithm>
#include <iterator>
#include <utility>

namespace Diagram {

namespace {

// Whether the area is a frame round other objects (a module, a region), which may grow; a table
// the cut runs through keeps its size and place.
bool IsFrame(CObjectArea* area)
{
    std::vector<stRouteObstacle> obstacles;
    area->CollectRouteObstacles(obstacles);
    return std::any_of(obstacles.begin(), obstacles.end(), [area](const stRouteObstacle& o) {
        return o.kind == stRouteObstacle::Frame && o.owner == area;
    });
}

// Moves the children of the object, which itself moved by (dx, dy): each child by the shift of
// its left and top edges, a child with children of its own growing by the shift of its right
// and bottom edges beyond that.
void ShiftChildren(CObject* object, const CGapShift& shift, double dx, double dy)
{
    auto* children = Quenta::CachedCast<IObjectChildren<CObjectArea>>(object);
    if (!children)
        return;
    // The list may be reordered by a move: a copy is walked.
    const std::vector<CObjectArea*> areas = children->GetChildren();
    for (CObjectArea* area : areas) {
        auto* box = Quenta::CachedCast<CObjectRectangle>(area);
        if (!box)
            continue;
        // Where it lay before its parent moved: the cuts are placed in those coordinates.
        CRectangle r = box->GetAbsoluteRectangle();
        r.Offset(CPosition(-dx, -dy));
        const double l = std::min(r.GetLeft(), r.GetRight()), rr = std::max(r.GetLeft(), r.GetRight());
        const double t = std::min(r.GetTop(), r.GetBottom()), b = std::max(r.GetTop(), r.GetBottom());
        const double ownDx = shift.X(l) - l, ownDy = shift.Y(t) - t;
        if ((shift.X(rr) - rr != ownDx || shift.Y(b) - b != ownDy) && IsFrame(area)) {
            const CRectangle local = box->GetRectangle();
            box->SetRectangle(CRectangle(local.GetLeft() + ownDx - dx, local.GetTop() + ownDy - dy,
                                         local.GetRight() + shift.X(rr) - rr - dx,
                                         local.GetBottom() + shift.Y(b) - b - dy));
            ShiftChildren(area, shift, ownDx, ownDy);
        } else if (ownDx != dx || ownDy != dy) {
            const CPosition p = box->GetPosition();
            box->SetPosition(p.GetX() + ownDx - dx, p.GetY() + ownDy - dy);
        }
    }
}

} // namespace

void WidenGaps(CDiagram& diagram, const CGapShift& shift)
{
    // Every table and frame moves: each object that follows them is brought up to date once,
    // when all have moved, not once for each move.
    CManagerEditor* editor = diagram.GetEditor();
    IManagerEditorUpdate* update = editor ? editor->GetUpdate() : nullptr;
    if (update)
        update->LockUpdates(false);
    ShiftChildren(&diagram, shift, 0, 0);
    if (update)
        update->LockUpdates(true);
    if (shift.Width() > 0)
        diagram.SetWidth(diagram.GetWidth() + shift.Width());
    if (shift.Height() > 0)
        diagram.SetHeight(diagram.GetHeight() + shift.Height());
}

} // namespace Diagram
