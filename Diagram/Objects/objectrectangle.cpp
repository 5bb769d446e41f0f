/*
 * Implements a rectangular area as an anchor point with four extents, read from a size source and
 * written to a size target. The rectangle is derived on each request, in the parent's coordinates
 * for hit tests and growth and in absolute ones for drawing and bounds. Sides are named by angle:
 * 0 right, 90 top, 180 left, 270 bottom. GetSideForPoint chooses a side and GetPointOnSide gives a
 * place on it, both relative to the anchor with y growing downwards.
 */
#include <Diagram/Objects/objectrectangle.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Interfaces/hittestinfo.h>

#include <cmath>

namespace Diagram {

CObjectRectangle::CObjectRectangle() : m_sizeSource(&m_size), m_sizeTarget(&m_size)
{
    m_size.SetExtents(0, 0, 0, 0);
    // One side for each angle that GetSideForPoint can return besides -1.
    for (int32_t angle : {180, 90, 0, 270})
        CreateSide(angle);
}

CObjectRectangle::~CObjectRectangle() = default;

void CObjectRectangle::ConnectNotifiers()
{
    // Position and size changes are followed separately: the base connects its own, and the size
    // source reports to the area callback.
    CObjectArea::ConnectNotifiers();
    m_sizeSource->AddSubscriber(GetAreaCallback());
}

void CObjectRectangle::Destroy()
{
    // Unsubscribes while the callback's owner is still intact, before the base is destroyed.
    m_sizeSource->RemoveSubscriber(GetAreaCallback());
    CObjectArea::Destroy();
}

void CObjectRectangle::SetSizeSource(CSizeQuarto& source)
{
    if (IsInitialised()) {
        m_sizeSource->RemoveSubscriber(GetAreaCallback());
        source.AddSubscriber(GetAreaCallback());
    }
    m_sizeSource = &source;
}

// Left and top extents are subtracted, right and bottom added: an anchor at (100, 50) with extents
// 20, 10, 30, 15 gives 80, 40, 130, 65.
CRectangle CObjectRectangle::GetRectangle() const
{
    const CPosition p = GetLocalPosition();
    const CSizeQuarto& s = *m_sizeSource;
    CRectangle r(0, 0, 0, 0);
    r.SetLeft(p.GetX() - s.GetLeft());
    r.SetTop(p.GetY() - s.GetTop());
    r.SetRight(p.GetX() + s.GetRight());
    r.SetBottom(p.GetY() + s.GetBottom());
    return r;
}

CRectangle CObjectRectangle::GetAbsoluteRectangle() const
{
    CRectangle r = GetRectangle();
    r.Offset(GetParentAbsolutePosition());
    return r;
}

// Starts from the object's own absolute position, where GetAbsoluteRectangle shifts the local
// rectangle by the parent's.
CRectangle CObjectRectangle::GetBoundingRect()
{
    const CPosition p = GetAbsolutePosition();
    const CSizeQuarto& s = *m_sizeSource;
    CRectangle r(0, 0, 0, 0);
    r.SetLeft(p.GetX() - s.GetLeft());
    r.SetTop(p.GetY() - s.GetTop());
    r.SetRight(p.GetX() + s.GetRight());
    r.SetBottom(p.GetY() + s.GetBottom());
    return r;
}

CRectangle CObjectRectangle::Draw(CManagerDraw& manager)
{
    // Objects draw in diagram coordinates: the rectangle at its absolute place.
    const CRectangle r = GetAbsoluteRectangle();
    manager.DrawRectangle(r);
    return r;
}

uint32_t CObjectRectangle::HitTest(CHitTestInfo& info)
{
    const CRectangle own = GetRectangle();
    const CRectangle& question = info.GetRectangle();
    bool hit = false;
    // The modes are tried in this order and the first one set decides. Intersect needs an overlap,
    // while enclose needs the whole object inside the question's rectangle.
    if (info.GetMode() & CHitTestInfo::ModePoint)
        hit = own.Contains(question.GetTopLeft());
    else if (info.GetMode() & CHitTestInfo::ModeIntersect)
        hit = question.Intersects(own);
    else if (info.GetMode() & CHitTestInfo::ModeEnclose)
        hit = question.Contains(own);
    if (!hit)
        return 0;
    // A hit that the info does not accept counts as none.
    return info.AddHit(this) ? 1 : 0;
}

void CObjectRectangle::SetRectangle(const CRectangle& r)
{
    const double w = r.GetWidth();
    const double h = r.GetHeight();
    const uint32_t f = m_sizeTarget->GetAnchorFlags();
    // The position is the anchor, not the top left corner: for a rectangle from 10 to 110, x is 60
    // with a centred anchor, 110 with a right one and 10 otherwise.
    const double x = (f & CSizeQuarto::AnchorHCenter) ? r.GetLeft() + w / 2
                     : (f & CSizeQuarto::AnchorRight) ? r.GetLeft() + w
                                                      : r.GetLeft();
    const double y = (f & CSizeQuarto::AnchorVCenter) ? r.GetTop() + h / 2
                     : (f & CSizeQuarto::AnchorBottom) ? r.GetTop() + h
                                                       : r.GetTop();
    SetPosition(x, y);
    m_sizeTarget->SetSize(w, h);
}

// A left or top drag grows the box when it is negative, hence the two sign changes: dx = -10 asks
// GrowLeft for 10. The deltas come back as what the grow calls returned, so the caller can see how
// far the edge went. When both handles of an axis are set, left and top win.
void CObjectRectangle::ResizeByHandle(double& dx, double& dy, uint32_t handles)
{
    CSizeQuarto& s = *m_sizeTarget;
    s.UpdateBracket(false);
    if (handles & IObjectHitTest::HitLeft)
        dx = -s.GrowLeft(-dx);
    else if (handles & IObjectHitTest::HitRight)
        dx = s.GrowRight(dx);
    if (handles & IObjectHitTest::HitTop)
        dy = -s.GrowTop(-dy);
    else if (handles & IObjectHitTest::HitBottom)
        dy = s.GrowBottom(dy);
    s.UpdateBracket(true);
}

bool CObjectRectangle::GrowToContain(CObject* child, const CPosition& shift)
{
    auto* box = child ? child->GetInterface<CObjectRectangle>() : nullptr;
    if (!box)
        return false;
    const CRectangle own = GetRectangle();
    CRectangle r = box->GetRectangle();
    r.Offset(shift);
    CRectangle u = own;
    u.Include(r);
    // The margin is added only when the child sticks out, but then on its other sides too. With a
    // margin of 5, a child past the right edge whose top is 2 below the box's top also moves the
    // top up by 3.
    if (u != own) {
        r.Inflate(box->GetGrowMargin());
        u.Include(r);
    }
    CSizeQuarto& s = *m_sizeTarget;
    // Growth of a centred axis is asked for twice over, as it is shared by both sides: 15 missing
    // on the left asks for 30.
    const double hFactor = (s.GetAnchorFlags() & CSizeQuarto::AnchorHCenter) ? 2.0 : 1.0;
    const double vFactor = (s.GetAnchorFlags() & CSizeQuarto::AnchorVCenter) ? 2.0 : 1.0;
    bool grew = false;
    s.UpdateBracket(false);
    if (u.GetLeft() < own.GetLeft()) {
        s.GrowLeft((own.GetLeft() - u.GetLeft()) * hFactor);
        grew = true;
    }
    if (u.GetTop() < own.GetTop()) {
        s.GrowTop((own.GetTop() - u.GetTop()) * vFactor);
        grew = true;
    }
    if (u.GetRight() > own.GetRight()) {
        s.GrowRight((u.GetRight() - own.GetRight()) * hFactor);
        grew = true;
    }
    if (u.GetBottom() > own.GetBottom()) {
        s.GrowBottom((u.GetBottom() - own.GetBottom()) * vFactor);
        grew = true;
    }
    s.UpdateBracket(true);
    return grew;
}

int32_t CObjectRectangle::GetSideForPoint(const CPosition& p)
{
    const CSizeQuarto& s = *m_sizeSource;
    const double left = s.GetLeft(), top = s.GetTop(), right = s.GetRight(),
                 bottom = s.GetBottom();
    // A point inside the box or on its border belongs to no side.
    if (-left <= p.GetX() && p.GetX() <= right && -top <= p.GetY() && p.GetY() <= bottom)
        return -1;
    const double x = p.GetX();
    // Turned over so that up is positive, as in the angles. The sine of the point's direction is
    // then compared with that of the corner in the same quadrant. With extents of 50 sideways and
    // 20 up and down, the corner's sine is about 0.37: the point (100, -30) has 0.29 and goes to
    // the right side, (30, -60) has 0.89 and goes to the top. A direction exactly through a corner
    // goes to the left or right side.
    const double y = -p.GetY();
    const double sine = y / std::sqrt(x * x + y * y);
    if (x >= 0 && y >= 0)
        return sine > top / std::sqrt(right * right + top * top) ? 90 : 0;
    if (x < 0 && y > 0)
        return sine > top / std::sqrt(left * left + top * top) ? 90 : 180;
    if (x <= 0 && y <= 0)
        return sine >= -bottom / std::sqrt(left * left + bottom * bottom) ? 180 : 270;
    if (x > 0 && y < 0)
        return sine >= -bottom / std::sqrt(right * right + bottom * bottom) ? 0 : 270;
    // The quadrants above cover all ordinary points; only a coordinate that is not a number gets
    // here.
    return -1;
}

// t runs from 0 at the top or left end of the side to 1 at the other: on a side 40 high with a top
// extent of 20, t = 0.25 gives y = -10.
CPosition CObjectRectangle::GetPointOnSide(int32_t side, double t)
{
    const CSizeQuarto& s = *m_sizeSource;
    const double width = s.GetHorizontal();
    const double height = s.GetVertical();
    switch (side) {
    case 180:
        return CPosition(-s.GetLeft(), t * height - s.GetTop());
    case 0:
        return CPosition(s.GetRight(), t * height - s.GetTop());
    case 90:
        return CPosition(t * width - s.GetLeft(), -s.GetTop());
    case 270:
        return CPosition(t * width - s.GetLeft(), s.GetBottom());
    default:
        return CPosition(0, 0);
    }
}

// Connections on an upright side are ordered by y, those on a level side by x.
double CObjectRectangle::GetOffsetAlongSide(int32_t side, const CPosition& p)
{
    switch (side) {
    case 0:
    case 180:
        return p.GetY();
    case 90:
    case 270:
        return p.GetX();
    default:
        return 0.0;
    }
}

// Relative to the anchor, so it is (0, 0) only when opposite extents are equal: a width of 100
// with 20 on the left gives x = 30.
CPosition CObjectRectangle::GetCenter()
{
    const CSizeQuarto& s = *m_sizeSource;
    return CPosition(s.GetHorizontal() / 2 - s.GetLeft(), s.GetVertical() / 2 - s.GetTop());
}

} // namespace Diagram
