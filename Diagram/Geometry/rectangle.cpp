#include <Diagram/Geometry/rectangle.h>

#include <Diagram/Geometry/geometryconstants.h>

#include <algorithm>

namespace Diagram {

namespace {
CRectangle MakeUniform(double v)
{
    CRectangle r(0, 0, 0, 0);
    r.SetLeft(v);
    r.SetTop(v);
    r.SetRight(v);
    r.SetBottom(v);
    return r;
}
} // namespace

const CRectangle CRectangle::Undefined = MakeUniform(kGeometryUndefined);
const CRectangle CRectangle::Zero = MakeUniform(0.0);
const CRectangle CRectangle::Unlimited = MakeUniform(kGeometryUnlimited);

CRectangle::CRectangle()
    : m_left(kGeometryUndefined), m_top(kGeometryUndefined), m_right(kGeometryUndefined),
      m_bottom(kGeometryUndefined)
{
}

CRectangle::~CRectangle() = default;

void CRectangle::Set(double x1, double y1, double x2, double y2)
{
    m_left = std::min(x1, x2);
    m_top = std::min(y1, y2);
    m_right = std::max(x1, x2);
    m_bottom = std::max(y1, y2);
}

void CRectangle::Set(const CPosition& a, const CPosition& b, double margin)
{
    Set(a.GetX(), a.GetY(), b.GetX(), b.GetY());
    m_left -= margin;
    m_top -= margin;
    m_right += margin;
    m_bottom += margin;
}

void CRectangle::Set(const CPosition& p, const CSize& s)
{
    Set(p.GetX(), p.GetY(), p.GetX() + s.GetWidth(), p.GetY() + s.GetHeight());
}

CPosition CRectangle::GetCenter() const
{
    return CPosition(m_left + 0.5 * (m_right - m_left), m_top + 0.5 * (m_bottom - m_top));
}

bool CRectangle::IsUndefined() const
{
    return m_left == kGeometryUndefined && m_top == kGeometryUndefined &&
           m_right == kGeometryUndefined && m_bottom == kGeometryUndefined;
}

bool CRectangle::IsUnlimited() const
{
    return m_left == kGeometryUnlimited && m_top == kGeometryUnlimited &&
           m_right == kGeometryUnlimited && m_bottom == kGeometryUnlimited;
}

void CRectangle::Offset(double dx, double dy)
{
    if (IsUndefined() || IsUnlimited())
        return;
    m_left += dx;
    m_top += dy;
    m_right += dx;
    m_bottom += dy;
}

void CRectangle::Offset(const CPosition& p)
{
    if (p.IsUndefined())
        return;
    Offset(p.GetX(), p.GetY());
}

void CRectangle::Deflate(double l, double t, double r, double b)
{
    if (IsUndefined() || IsUnlimited())
        return;
    Set(m_left + l, m_top + t, m_right - r, m_bottom - b);
}

void CRectangle::Inflate(double l, double t, double r, double b)
{
    if (IsUndefined() || IsUnlimited())
        return;
    Set(m_left - l, m_top - t, m_right + r, m_bottom + b);
}

void CRectangle::Include(const CRectangle& r)
{
    if (IsUnlimited())
        return;
    if (r.IsUnlimited()) {
        *this = Unlimited;
        return;
    }
    if (r.IsUndefined())
        return;
    if (IsUndefined()) {
        *this = r;
        return;
    }
    m_left = std::min(m_left, r.m_left);
    m_top = std::min(m_top, r.m_top);
    m_right = std::max(m_right, r.m_right);
    m_bottom = std::max(m_bottom, r.m_bottom);
}

void CRectangle::Include(const CPosition& p)
{
    if (IsUnlimited() || p.IsUndefined())
        return;
    if (IsUndefined()) {
        Set(p, p, 0.0);
        return;
    }
    m_left = std::min(m_left, p.GetX());
    m_top = std::min(m_top, p.GetY());
    m_right = std::max(m_right, p.GetX());
    m_bottom = std::max(m_bottom, p.GetY());
}

bool CRectangle::Contains(const CPosition& p) const
{
    return m_left <= p.GetX() && p.GetX() <= m_right && m_top <= p.GetY() && p.GetY() <= m_bottom;
}

bool CRectangle::Contains(const CRectangle& r) const
{
    return m_left <= r.m_left && m_top <= r.m_top && m_right >= r.m_right &&
           m_bottom >= r.m_bottom;
}

bool CRectangle::Intersects(const CRectangle& r) const
{
    if (r.IsUnlimited())
        return true;
    return r.m_bottom >= m_top && m_bottom >= r.m_top && r.m_right >= m_left &&
           m_right >= r.m_left;
}

} // namespace Diagram
