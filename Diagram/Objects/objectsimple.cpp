/*
 * Gives a child without a position a rectangle and a point hit test. The absolute rectangle is
 * shifted by the positioned ancestor, while the test compares the stored one as it is, so the
 * point must be relative to that ancestor.
 */
#include <Diagram/Objects/objectsimple.h>

#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Objects/objectposition.h>

namespace Diagram {

CObjectSimple::CObjectSimple() : IObjectHitTest(this) {}

CObjectSimple::~CObjectSimple() = default;

CRectangle CObjectSimple::GetAbsoluteRectangle() const
{
    CRectangle r = m_rectangle;
    if (CObjectPosition* anchor = GetAncestor<CObjectPosition>())
        r.Offset(anchor->GetAbsolutePosition());
    return r;
}

uint32_t CObjectSimple::HitTest(CHitTestInfo& info)
{
    if (!m_rectangle.Contains(info.GetRectangle().GetTopLeft()))
        return 0;
    info.AddHit(this);
    return 1;
}

} // namespace Diagram
