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

CGapShift::CGapShift(const std::vector<stGapWidening>& widenings)
{
    for (const stGapWidening& w : widenings) {
        if (w.by > 0)
            (w.vertical ? m_xs : m_ys).emplace_back(w.at, w.by);
    }
    Accumulate(m_xs);
    Accumulate(m_ys);
}

void CGapShift::Accumulate(TCuts& cuts)
{
    // Each cut then holds the sum of its own widening and all before it, so that a coordinate's
    // shift is found by halving rather than by adding the cuts up: it is asked for every point
    // of every line and box.
    std::sort(cuts.begin(), cuts.end());
    double sum = 0;
    for (auto& cut : cuts)
        cut.second = sum += cut.second;
}

CGapShift CGapShift::Then(const CGapShift& later) const
{
    CGapShift both;
    for (int axis = 0; axis < 2; ++axis) {
        const TCuts& first = axis == 0 ? m_xs : m_ys;
        const TCuts& next = axis == 0 ? later.m_xs : later.m_ys;
        TCuts& cuts = axis == 0 ? both.m_xs : both.m_ys;
        double before = 0;
        for (const auto& [at, sum] : first) {
            cuts.emplace_back(at, sum - before);
            before = sum;
        }
        before = 0;
        for (const auto& [at, sum] : next) {
            // A later cut moves what this shift moved beyond it: everything beyond the last
            // coordinate this shift leaves at or before it. Past this shift's cut k things lie
            // beyond at + sum(k); the cuts so passed decide the offset, and the next cut bounds
            // the coordinate, where the later cut falls in the room that one opened.
            // C++17 lets a lambda capture a structured binding only through an init-capture.
            const auto passed =
                std::partition_point(first.begin(), first.end(), [at = at](const auto& cut) {
                    return cut.first + cut.second < at;
                });
            const double offset = passed == first.begin() ? 0.0 : std::prev(passed)->second;
            double from = at - offset;
            if (passed != first.end())
                from = std::min(from, passed->first);
            cuts.emplace_back(from, sum - before);
            before = sum;
        }
        Accumulate(cuts);
    }
    return both;
}

double CGapShift::Along(const TCuts& cuts, double v)
{
    // The cuts that lie before v.
    const auto after = std::lower_bound(cuts.begin(), cuts.end(), v,
                                        [](const auto& cut, double x) { return cut.first < x; });
    return after == cuts.begin() ? 0.0 : std::prev(after)->second;
}

double CGapShift::Total(const TCuts& cuts)
{
    return cuts.empty() ? 0.0 : cuts.back().second;
}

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
