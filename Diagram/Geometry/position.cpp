/*
 * Implements a coordinate pair that notifies its subscribers after storing new values; the setters
 * stay silent when nothing changes. Compound operators compute a temporary with the plain
 * operators and hand it to Set. Between two positions, an undefined operand is neutral in sums.
 */
#include <Diagram/Geometry/position.h>

#include <Diagram/Geometry/geometryconstants.h>
#include <Diagram/Geometry/size.h>

namespace Diagram {

const CPosition CPosition::Undefined(kGeometryUndefined, kGeometryUndefined);
const CPosition CPosition::Zero(0.0, 0.0);

CPosition::CPosition() : m_x(kGeometryUndefined), m_y(kGeometryUndefined) {}

CPosition& CPosition::operator=(const CPosition& other)
{
    // Going through Set tells this object's own subscribers about the assignment.
    Set(other.m_x, other.m_y);
    return *this;
}

void CPosition::SetX(double x)
{
    if (m_x == x)
        return;
    m_x = x;
    Notify();
}

void CPosition::SetY(double y)
{
    if (m_y == y)
        return;
    m_y = y;
    Notify();
}

void CPosition::Set(double x, double y)
{
    // Both coordinates are stored before the single notification, so a subscriber never sees a
    // half-moved point.
    if (m_x == x && m_y == y)
        return;
    m_x = x;
    m_y = y;
    Notify();
}

void CPosition::Offset(double dx, double dy)
{
    if (dx == 0.0 && dy == 0.0)
        return;
    m_x += dx;
    m_y += dy;
    Notify();
}

void CPosition::OffsetX(double dx)
{
    if (dx == 0.0)
        return;
    m_x += dx;
    Notify();
}

void CPosition::OffsetY(double dy)
{
    if (dy == 0.0)
        return;
    m_y += dy;
    Notify();
}

CPosition& CPosition::Negate()
{
    m_x = -m_x;
    m_y = -m_y;
    Notify();
    return *this;
}

bool CPosition::IsUndefined() const
{
    // Both coordinates must hold the constant; one alone still counts as defined.
    return m_x == kGeometryUndefined && m_y == kGeometryUndefined;
}

CPosition CPosition::operator+(const CPosition& p) const
{
    // With p undefined, (1, 2) stays (1, 2); an undefined left side yields p; two undefined
    // operands give undefined.
    if (p.IsUndefined())
        return *this;
    if (IsUndefined())
        return p;
    return CPosition(m_x + p.m_x, m_y + p.m_y);
}

CPosition CPosition::operator-(const CPosition& p) const
{
    if (p.IsUndefined())
        return *this;
    if (IsUndefined())
        return p;
    return CPosition(m_x - p.m_x, m_y - p.m_y);
}

CPosition CPosition::operator+(const CSize& s) const
{
    // No undefined test here: adding an ordinary size such as 10 to the huge constant rounds back
    // to it, so the position stays undefined.
    return CPosition(m_x + s.GetWidth(), m_y + s.GetHeight());
}

CPosition CPosition::operator-(const CSize& s) const
{
    return CPosition(m_x - s.GetWidth(), m_y - s.GetHeight());
}

CPosition& CPosition::operator+=(const CPosition& p)
{
    // The sum is complete before Set stores it, so p may be this object.
    Set(*this + p);
    return *this;
}

CPosition& CPosition::operator-=(const CPosition& p)
{
    Set(*this - p);
    return *this;
}

CPosition& CPosition::operator+=(const CSize& s)
{
    Set(*this + s);
    return *this;
}

CPosition& CPosition::operator-=(const CSize& s)
{
    Set(*this - s);
    return *this;
}

CPosition& CPosition::operator*=(double f)
{
    Set(*this * f);
    return *this;
}

CPosition& CPosition::operator/=(double f)
{
    Set(*this / f);
    return *this;
}

} // namespace Diagram
