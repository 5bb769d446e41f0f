#include <Diagram/Geometry/sizequarto.h>

namespace Diagram {

CSizeQuarto::CSizeQuarto(const CSizeQuarto& other) : CSizeBase() { *this = other; }

CSizeQuarto& CSizeQuarto::operator=(const CSizeQuarto& other)
{
    m_anchorFlags = other.m_anchorFlags;
    m_left = other.m_left;
    m_top = other.m_top;
    m_right = other.m_right;
    m_bottom = other.m_bottom;
    m_minimumWidth = other.m_minimumWidth;
    m_minimumHeight = other.m_minimumHeight;
    return *this;
}

CSizeQuarto::~CSizeQuarto() = default;

void CSizeQuarto::SetAnchorFlags(uint32_t flags)
{
    m_anchorFlags = flags;
    const double w = m_left + m_right;
    const double h = m_top + m_bottom;
    const double left = m_left, top = m_top, right = m_right, bottom = m_bottom;
    if (flags & AnchorHCenter) {
        m_left = m_right = w / 2;
    } else if (flags & AnchorLeft) {
        m_left = 0;
        m_right = w;
    } else if (flags & AnchorRight) {
        m_left = w;
        m_right = 0;
    }
    if (flags & AnchorVCenter) {
        m_top = m_bottom = h / 2;
    } else if (flags & AnchorTop) {
        m_top = 0;
        m_bottom = h;
    } else if (flags & AnchorBottom) {
        m_top = h;
        m_bottom = 0;
    }
    if (left != m_left || top != m_top || right != m_right || bottom != m_bottom)
        Notify();
}

void CSizeQuarto::SetWidth(double width)
{
    const double v = m_minimumWidth <= width ? width : m_minimumWidth;
    if (m_anchorFlags & AnchorHCenter) {
        m_left = m_right = v / 2;
    } else if (m_anchorFlags & AnchorRight) {
        m_left = v;
        m_right = 0;
    } else if (!(m_anchorFlags & AnchorFree)) {
        m_left = 0;
        m_right = v;
    } else {
        m_right = v - m_left;
    }
}

void CSizeQuarto::SetHeight(double height)
{
    const double v = m_minimumHeight <= height ? height : m_minimumHeight;
    if (m_anchorFlags & AnchorVCenter) {
        m_top = m_bottom = v / 2;
    } else if (m_anchorFlags & AnchorBottom) {
        m_top = v;
        m_bottom = 0;
    } else if (!(m_anchorFlags & AnchorFree)) {
        m_top = 0;
        m_bottom = v;
    } else {
        m_bottom = v - m_top;
    }
}

void CSizeQuarto::SetSize(double width, double height)
{
    UpdateBracket(false);
    SetWidth(width);
    SetHeight(height);
    UpdateBracket(true);
}

void CSizeQuarto::SetExtents(double left, double top, double right, double bottom)
{
    UpdateBracket(false);
    if (m_minimumWidth <= left + right) {
        m_left = left;
        m_right = right;
    } else {
        SetWidth(m_minimumWidth);
    }
    if (m_minimumHeight <= top + bottom) {
        m_top = top;
        m_bottom = bottom;
    } else {
        SetHeight(m_minimumHeight);
    }
    UpdateBracket(true);
}

void CSizeQuarto::SetMinimumWidth(double width)
{
    m_minimumWidth = width;
    if (m_left + m_right < width)
        SetWidth(width);
}

void CSizeQuarto::SetMinimumHeight(double height)
{
    m_minimumHeight = height;
    if (m_top + m_bottom < height)
        SetHeight(height);
}

void CSizeQuarto::SetMinimumSize(double width, double height)
{
    SetMinimumWidth(width);
    SetMinimumHeight(height);
}

namespace {
// Stores v = max(value, minimum - opposite) and notifies when it changed.
template <class F>
void SetClamped(double& extent, double value, double minimum, double opposite, F notify)
{
    const double v = (minimum - opposite) <= value ? value : (minimum - opposite);
    if (v == extent)
        return;
    extent = v;
    notify();
}
} // namespace

void CSizeQuarto::SetLeft(double left)
{
    SetClamped(m_left, left, m_minimumWidth, m_right, [this] { Notify(); });
}

void CSizeQuarto::SetRight(double right)
{
    SetClamped(m_right, right, m_minimumWidth, m_left, [this] { Notify(); });
}

void CSizeQuarto::SetTop(double top)
{
    SetClamped(m_top, top, m_minimumHeight, m_bottom, [this] { Notify(); });
}

void CSizeQuarto::SetBottom(double bottom)
{
    SetClamped(m_bottom, bottom, m_minimumHeight, m_top, [this] { Notify(); });
}

double CSizeQuarto::GrowLeft(double d)
{
    const double limit = m_minimumWidth - (m_left + m_right);
    const double v = d < limit ? limit : d;
    if (m_anchorFlags & AnchorHCenter) {
        m_left += v / 2;
        m_right += v / 2;
    } else if (m_anchorFlags & AnchorLeft) {
        m_right += v;
    } else {
        m_left += v;
    }
    return d - v;
}

double CSizeQuarto::GrowRight(double d)
{
    const double limit = m_minimumWidth - (m_left + m_right);
    const double v = d < limit ? limit : d;
    if (m_anchorFlags & AnchorHCenter) {
        m_left += v / 2;
        m_right += v / 2;
    } else if (m_anchorFlags & AnchorRight) {
        m_left += v;
    } else {
        m_right += v;
    }
    return d - v;
}

double CSizeQuarto::GrowTop(double d)
{
    const double limit = m_minimumHeight - (m_top + m_bottom);
    const double v = d < limit ? limit : d;
    if (m_anchorFlags & AnchorVCenter) {
        m_top += v / 2;
        m_bottom += v / 2;
    } else if (m_anchorFlags & AnchorTop) {
        m_bottom += v;
    } else {
        m_top += v;
    }
    return d - v;
}

double CSizeQuarto::GrowBottom(double d)
{
    const double limit = m_minimumHeight - (m_top + m_bottom);
    const double v = d < limit ? limit : d;
    if (m_anchorFlags & AnchorVCenter) {
        m_top += v / 2;
        m_bottom += v / 2;
    } else if (m_anchorFlags & AnchorBottom) {
        m_top += v;
    } else {
        m_bottom += v;
    }
    return d - v;
}

void CSizeQuarto::UpdateBracket(bool end)
{
    if (!end) {
        if (++m_updateDepth == 1) {
            m_savedLeft = m_left;
            m_savedTop = m_top;
            m_savedRight = m_right;
            m_savedBottom = m_bottom;
        }
        return;
    }
    if (m_updateDepth > 1) {
        --m_updateDepth;
        return;
    }
    if (m_updateDepth != 1)
        return;
    m_updateDepth = 0;
    if (m_left != m_savedLeft || m_top != m_savedTop || m_right != m_savedRight ||
        m_bottom != m_savedBottom)
        Notify();
}

} // namespace Diagram
