#pragma once

#include <Diagram/Geometry/sizebase.h>

namespace Diagram {

// A width and a height in diagram units; the setters notify only on a real change.
class CSize : public CSizeBase
{
public:
    static const CSize Undefined;
    static const CSize Zero;

    CSize() = default;
    CSize(double width, double height) : m_width(width), m_height(height) {}
    CSize(const CSize& other) : CSizeBase(), m_width(other.m_width), m_height(other.m_height) {}
    ~CSize() override;
    CSize& operator=(const CSize& other);

    double GetWidth() const { return m_width; }
    double GetHeight() const { return m_height; }
    void SetWidth(double width);
    void SetHeight(double height);
    void Set(double width, double height);
    void Set(const CSize& s) { Set(s.m_width, s.m_height); }
    void OffsetWidth(double dw);
    void OffsetHeight(double dh);
    void Offset(double dw, double dh);
    void Maximize(const CSize& s);

    CSize operator*(double f) const { return CSize(m_width * f, m_height * f); }
    CSize operator/(double f) const { return CSize(m_width / f, m_height / f); }
    CSize& operator*=(double f);
    CSize& operator/=(double f);
    bool operator==(const CSize& s) const
    {
        return m_width == s.m_width && m_height == s.m_height;
    }
    bool operator!=(const CSize& s) const { return !(*this == s); }

    static bool AspectLess(const CSize& a, const CSize& b);
    // The largest size of the shape's aspect ratio inside the box.
    static CSize FitAspect(const CSize& box, const CSize& shape, bool* widthLimited = nullptr);

private:
    double m_width = 0.0;
    double m_height = 0.0;
};

} // namespace Diagram
