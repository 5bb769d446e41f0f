/*
 * Lays out, draws and hit-tests the line between two connections, and updates the children of the
 * many-ended relation. The route is the planned one if there is one, else it is worked out from
 * the ends' positions, their sides and the clamped middle. Drawing records that route, or two
 * stubs when split, as segments with their bounds, and hit tests read these segments, so they
 * answer for the last drawing. Positions and sides must therefore be up to date before Draw, and
 * Draw must run before HitTest.
 */
#include <Diagram/Relation/objectrelationsingle.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Objects/objectposition.h>
#include <Diagram/Relation/objectrelationcenter.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Relation/objectrelationconnectioncenter.h>
#include <Diagram/Relation/objectrelationconnectionholder.h>
#include <Diagram/Relation/objectrelationmulti.h>

namespace Diagram {

namespace {
bool IsHorizontal(int32_t side) { return side == 0 || side == 180; }
bool IsVertical(int32_t side) { return side == 90 || side == 270; }
// 270 gives 90. A missing side stays missing: -1 gives 179, which is neither horizontal nor
// vertical.
int32_t Opposite(int32_t side) { return (side + 180) % 360; }
} // namespace

CObjectRelationSingle::CObjectRelationSingle(CObject* source, CObject* target)
    : IObjectChildren<CObject>(this), IObjectSelect(this), IObjectHitTest(this),
      m_selfRelation(source == target)
{
    m_holder = new CObjectRelationConnectionHolder;
    IObjectChildren<CObject>::AddChild(m_holder);
    m_source = m_holder->CreateConnection(source);
    m_target = m_holder->CreateConnection(target);
    m_center = new CObjectRelationCenter;
    IObjectChildren<CObject>::AddChild(m_center);
    m_center->AddConnection(m_source);
    m_center->AddConnection(m_target);
}

// The holder and both ends stay null here, so Recalculate, Draw and GetBoundingRect do nothing
// useful until SetConnections has run.
CObjectRelationSingle::CObjectRelationSingle()
    : IObjectChildren<CObject>(this), IObjectSelect(this), IObjectHitTest(this)
{
    m_center = new CObjectRelationCenter;
    IObjectChildren<CObject>::AddChild(m_center);
}

CObjectRelationSingle::~CObjectRelationSingle() = default;

// The ends are recorded and handed to the centre, but not added as children of this relation.
void CObjectRelationSingle::SetConnections(CObjectRelationConnection* source,
                                           CObjectRelationConnection* target)
{
    m_source = source;
    m_target = target;
    m_center->AddConnection(source);
    m_center->AddConnection(target);
}

CObjectRelationConnection*
CObjectRelationSingle::GetOtherConnection(const CObjectRelationConnection* c) const
{
    if (!c)
        return nullptr;
    // Compares connections, not boxes, so it also tells the ends apart when both sit on the same
    // box.
    if (c == m_source)
        return m_target;
    if (c == m_target)
        return m_source;
    return nullptr;
}

CObject* CObjectRelationSingle::GetCenterObject() { return m_center; }

void CObjectRelationSingle::Recalculate()
{
    // Re-entered from a child's update, and without ends, nothing is done.
    if (m_recalculating || !m_source || !m_target)
        return;
    m_recalculating = true;
    const auto children = IObjectChildren<CObject>::GetChildren();
    for (CObject* child : children)
        child->Update();
    m_recalculating = false;
}

// Keeps the centre's position within the connection bounds, less a margin. With bounds from x 100
// to 300 and a margin of 20, a centre at x 350 is moved to 280.
CPosition CObjectRelationSingle::GetRouteMiddle() const
{
    if (!m_center)
        return CPosition(0, 0);
    CPosition m = m_center->GetLocalPosition();
    CRectangle r = m_center->GetConnectionBounds();
    if (r.IsUndefined())
        return m;
    const double margin = GetMargin();
    // With both ends on one box the middle is just kept from rising above the lower edge less the
    // margin: bottom 200 and margin 20 move y 150 down to 180, while y 230 stays.
    if (m_selfRelation) {
        if (r.GetBottom() - margin < m.GetY())
            m.SetY(r.GetBottom() - margin);
        return m;
    }
    r.Deflate(margin, margin);
    if (m.GetX() < r.GetLeft())
        m.SetX(r.GetLeft());
    if (m.GetY() < r.GetTop())
        m.SetY(r.GetTop());
    if (m.GetX() > r.GetRight())
        m.SetX(r.GetRight());
    if (m.GetY() > r.GetBottom())
        m.SetY(r.GetBottom());
    return m;
}

// Without a manager the segment is recorded but not drawn. The bounds grow here too, padded by
// kSegmentMargin.
void CObjectRelationSingle::AddSegment(CManagerDraw* manager, const CPosition& from,
                                       const CPosition& to, bool dashed)
{
    if (manager) {
        manager->SetLineStyleHelper(dashed ? CManagerDraw::LineDashed : CManagerDraw::LineSolid,
                                    0.0);
        manager->DrawLine(from, to);
    }
    m_segments.emplace_back(from, to);
    m_bounds.Include(CRectangle(from, to, kSegmentMargin));
}

std::vector<CPosition> CObjectRelationSingle::GetPlainRoute() const
{
    if (!m_source || !m_target)
        return {};
    const CPosition m = GetRouteMiddle();
    const CPosition pa = m_source->GetLocalPosition();
    const CPosition pb = m_target->GetLocalPosition();
    int32_t sa = m_source->GetSide();
    int32_t sb = m_target->GetSide();
    // An unset side takes the one facing the other end. If both are unset, the first becomes 178
    // and no case below matches, so the route is empty.
    if (sa == -2)
        sa = Opposite(sb);
    else if (sb == -2)
        sb = Opposite(sa);
    // From (0,0) on side 0 to (100,50) on side 180 with the middle at x 50, the line turns at
    // (50,0) and (50,50).
    if (IsHorizontal(sa) && IsHorizontal(sb))
        return {pa, CPosition(m.GetX(), pa.GetY()), CPosition(m.GetX(), pb.GetY()), pb};
    // Mixed sides need a single corner, where the two ends' own lines cross, so the middle plays
    // no part.
    if (IsHorizontal(sa) && IsVertical(sb))
        return {pa, CPosition(pb.GetX(), pa.GetY()), pb};
    if (IsVertical(sa) && IsHorizontal(sb))
        return {pa, CPosition(pa.GetX(), pb.GetY()), pb};
    if (IsVertical(sa) && IsVertical(sb))
        return {pa, CPosition(pa.GetX(), m.GetY()), CPosition(pb.GetX(), m.GetY()), pb};
    return {};
}

std::vector<CPosition> CObjectRelationSingle::GetRoute() const
{
    return m_plannedRoute.empty() ? GetPlainRoute() : m_plannedRoute;
}

void CObjectRelationSingle::SetPlannedRoute(std::vector<CPosition> points, int32_t sourceSide,
                                            int32_t targetSide)
{
    // An empty list counts as no planned route, and the plain one is used again.
    m_plannedRoute = std::move(points);
    m_plannedSides[0] = sourceSide;
    m_plannedSides[1] = targetSide;
}

void CObjectRelationSingle::ClearPlannedRoute()
{
    m_plannedRoute.clear();
    m_plannedSides[0] = m_plannedSides[1] = -1;
}

bool CObjectRelationSingle::GetDrawnEnd(const CObjectRelationConnection* c, CPosition& point,
                                        int32_t& side) const
{
    if (!c || (c != m_source && c != m_target))
        return false;
    // Split relations are drawn as stubs from the connections themselves, so a planned route
    // doesn't count for them.
    if (!m_plannedRoute.empty() && !m_splitted) {
        point = c == m_source ? m_plannedRoute.front() : m_plannedRoute.back();
        side = m_plannedSides[c == m_source ? 0 : 1];
        return true;
    }
    point = c->GetLocalPosition();
    side = c->GetSide();
    if (side == -2) {
        const CObjectRelationConnection* other = GetOtherConnection(c);
        side = other ? Opposite(other->GetSide()) : -1;
    }
    return true;
}

void CObjectRelationSingle::DrawRoute(CManagerDraw& manager)
{
    const CManagerDraw::TPositions points = GetRoute();
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, 0.0);
    // The line is drawn as one path; the loop below passes no manager so that its pieces are
    // recorded without being drawn a second time.
    manager.DrawPathHelper(points);
    // Starting at 1 pairs each point with the one before it, and an empty route records nothing.
    for (size_t i = 1; i < points.size(); ++i)
        AddSegment(nullptr, points[i - 1], points[i], false);
}

void CObjectRelationSingle::DrawStub(CManagerDraw& manager, CObjectRelationConnection* c)
{
    if (!c)
        return;
    const CPosition p = c->GetLocalPosition();
    int32_t side = c->GetSide();
    const double length = m_stubLength;
    if (side == -2) {
        CObjectRelationConnection* other = GetOtherConnection(c);
        if (!other)
            return;
        side = Opposite(other->GetSide());
    }
    // Y grows downwards, so the top side subtracts. With length 40, a stub on side 0 at (100,50)
    // runs solid to x 120 and dashed on to x 140.
    CPosition half, end;
    switch (side) {
    case 180:
        half = CPosition(p.GetX() - length / 2, p.GetY());
        end = CPosition(p.GetX() - length, p.GetY());
        break;
    case 0:
        half = CPosition(p.GetX() + length / 2, p.GetY());
        end = CPosition(p.GetX() + length, p.GetY());
        break;
    case 90:
        half = CPosition(p.GetX(), p.GetY() - length / 2);
        end = CPosition(p.GetX(), p.GetY() - length);
        break;
    case 270:
        half = CPosition(p.GetX(), p.GetY() + length / 2);
        end = CPosition(p.GetX(), p.GetY() + length);
        break;
    default:
        // A connection without a side gets no stub.
        return;
    }
    AddSegment(&manager, p, half, false);
    AddSegment(&manager, half, end, true);
}

CRectangle CObjectRelationSingle::Draw(CManagerDraw& manager)
{
    // Segments and bounds build up through AddSegment, so both must start empty or the previous
    // drawing would still be hit.
    m_segments.clear();
    m_bounds = CRectangle::Undefined;
    if (!m_source || !m_target)
        return m_bounds;
    if (m_splitted) {
        DrawStub(manager, m_source);
        DrawStub(manager, m_target);
    } else {
        DrawRoute(manager);
    }
    // Stubs end in the dashed style; this keeps it from carrying over to what is drawn next.
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, 0.0);
    return m_bounds;
}

CRectangle CObjectRelationSingle::GetBoundingRect()
{
    if (!m_source || !m_target)
        return CRectangle::Undefined;
    if (!m_plannedRoute.empty() && !m_splitted) {
        CRectangle planned = CRectangle::Undefined;
        for (size_t i = 1; i < m_plannedRoute.size(); ++i)
            planned.Include(CRectangle(m_plannedRoute[i - 1], m_plannedRoute[i], kSegmentMargin));
        return planned;
    }
    CRectangle r(m_source->GetLocalPosition(), m_target->GetLocalPosition(), kSegmentMargin);
    // Ends level with each other leave just the padding: x 100 for both gives a width of 10. The
    // route may then bend out to the middle, which the ends' rectangle would miss.
    if (r.GetWidth() == 2 * kSegmentMargin || r.GetHeight() == 2 * kSegmentMargin)
        r.Include(GetRouteMiddle());
    return r;
}

uint32_t CObjectRelationSingle::HitTest(CHitTestInfo& info)
{
    // Segments are in diagram coordinates; the question arrives in those of the relation's
    // positioned parent.
    CRectangle question = info.GetRectangle();
    if (CObjectPosition* anchor = GetAncestor<CObjectPosition>())
        question.Offset(anchor->GetAbsolutePosition());
    bool hit = false;
    if (info.GetMode() & CHitTestInfo::ModePoint) {
        const CPosition p = question.GetTopLeft();
        // The last drawn rectangle rules out distant points before the segments are walked.
        if (!GetLastDrawn().IsUndefined() && GetLastDrawn().Contains(p)) {
            for (const TSegment& s : m_segments) {
                if (HitTestSegment(s.first, s.second, p, kHitWidth)) {
                    hit = true;
                    break;
                }
            }
        }
    } else if (info.GetMode() & CHitTestInfo::ModeIntersect) {
        for (const TSegment& s : m_segments) {
            // Tested without padding, unlike the recorded bounds; one touching segment is enough.
            if (CRectangle(s.first, s.second, 0).Intersects(question)) {
                hit = true;
                break;
            }
        }
    } else if (info.GetMode() & CHitTestInfo::ModeEnclose) {
        for (const TSegment& s : m_segments) {
            if (question.Contains(CRectangle(s.first, s.second, 0))) {
                hit = true;
                break;
            }
        }
    }
    if (!hit)
        return 0;
    // The info object has the last word: a hit it doesn't accept counts as 0.
    return info.AddHit(this) ? 1 : 0;
}

CObjectRelationMulti::CObjectRelationMulti()
    : IObjectChildren<CObject>(this), m_holder(new CObjectRelationConnectionHolder)
{
    IObjectChildren<CObject>::AddChild(m_holder);
}

CObjectRelationMulti::~CObjectRelationMulti() = default;

void CObjectRelationMulti::Recalculate()
{
    // A child's update can lead back here; the flag stops that from recursing.
    if (m_recalculating)
        return;
    m_recalculating = true;
    const auto children = IObjectChildren<CObject>::GetChildren();
    for (CObject* child : children)
        child->Update();
    m_recalculating = false;
}

// The centre belongs to the holder, so this turns null once the holder forgets it.
CObject* CObjectRelationMulti::GetCenterObject() { return m_holder->GetConnectionCenter(); }

} // namespace Diagram
