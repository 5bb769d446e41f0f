#include <Diagram/AreaArranger/gapwidener.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildren.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/routeobstacle.h>

#include <algorithm>
#include <utility>

namespace Diagram {

namespace {

// How far a coordinate moves: the sum of the widenings of the cuts before it.
class CShift
{
public:
    void Add(double at, double by) { m_cuts.emplace_back(at, by); }
    void Sort() { std::sort(m_cuts.begin(), m_cuts.end()); }
    double At(double v) const
    {
        double shift = 0;
        for (const auto& [at, by] : m_cuts) {
            if (at >= v)
                break;
            shift += by;
        }
        return shift;
    }
    double Total() const
    {
        double total = 0;
        for (const auto& cut : m_cuts)
            total += cut.second;
        return total;
    }

private:
    std::vector<std::pair<double, double>> m_cuts;
};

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
void ShiftChildren(CObject* object, const CShift& xs, const CShift& ys, double dx, double dy)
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
        const double ownDx = xs.At(l), ownDy = ys.At(t);
        if ((xs.At(rr) != ownDx || ys.At(b) != ownDy) && IsFrame(area)) {
            const CRectangle local = box->GetRectangle();
            box->SetRectangle(CRectangle(local.GetLeft() + ownDx - dx, local.GetTop() + ownDy - dy,
                                         local.GetRight() + xs.At(rr) - dx,
                                         local.GetBottom() + ys.At(b) - dy));
            ShiftChildren(area, xs, ys, ownDx, ownDy);
        } else if (ownDx != dx || ownDy != dy) {
            const CPosition p = box->GetPosition();
            box->SetPosition(p.GetX() + ownDx - dx, p.GetY() + ownDy - dy);
        }
    }
}

} // namespace

void WidenGaps(CDiagram& diagram, const std::vector<stGapWidening>& widenings)
{
    CShift xs, ys;
    for (const stGapWidening& w : widenings) {
        if (w.by > 0)
            (w.vertical ? xs : ys).Add(w.at, w.by);
    }
    xs.Sort();
    ys.Sort();
    ShiftChildren(&diagram, xs, ys, 0, 0);
    if (xs.Total() > 0)
        diagram.SetWidth(diagram.GetWidth() + xs.Total());
    if (ys.Total() > 0)
        diagram.SetHeight(diagram.GetHeight() + ys.Total());
}

} // namespace Diagram
