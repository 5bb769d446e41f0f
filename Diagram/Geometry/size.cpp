#include <Diagram/Geometry/size.h>

#include <Diagram/Geometry/geometryconstants.h>

namespace Diagram {

CSizeBase::~CSizeBase() = default;

const CSize CSize::Undefined(kGeometryUndefined, kGeometryUndefined);
const CSize CSize::Zero(0.0, 0.0);

CSize::~CSize() = default;

CSize& CSize::operator=(const CSize& other)
{
    m_width = other.m_width;
    m_height = other.m_height;
    return *this;
}

void CSize::SetWidth(double width) { Set(width, m_height); }

void CSize::SetHeight(double height) { Set(m_width, height); }

void CSize::Set(double width, double height)
{
    if (m_width == width && m_height == height)
        return;
    m_width = width;
    m_height = height;
    Notify();
}

void CSize::OffsetWidth(double dw)
{
    if (dw != 0.0)
        Set(m_width + dw, m_height);
}

void CSize::OffsetHeight(double dh)
{
    if (dh != 0.0)
        Set(m_width, m_height + dh);
}

void CSize::Offset(double dw, double dh)
{
    if (dw != 0.0 || dh != 0.0)
        Set(m_width + dw, m_height + dh);
}

void CSize::Maximize(const CSize& s)
{
    Set(s.m_width > m_width ? s.m_width : m_width, s.m_height > m_height ? s.m_height : m_height);
}

CSize& CSize::operator*=(double f)
{
    *this = *this * f;
    return *this;
}

CSize& CSize::operator/=(double f)
{
    *this = *this / f;
    return *this;
}

bool CSize::AspectLess(const CSize& a, const CSize& b)
{
    return a.m_width / a.m_height < b.m_width / b.m_height;
}

CSize CSize::FitAspect(const CSize& box, const CSize& shape, bool* widthLimited)
{
    const double ratio = shape.m_width / shape.m_height;
    if (box.m_width / box.m_height < ratio) {
        if (widthLimited)
            *widthLimited = true;
        return CSize(box.m_width, box.m_width / ratio);
    }
    if (widthLimited)
        *widthLimited = false;
    return CSize(ratio * box.m_height, box.m_height);
}

} // namespace Diagram
