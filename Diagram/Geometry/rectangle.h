#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/size.h>

namespace Diagram {

// An axis-aligned rectangle in diagram units; carries no notification.
class CRectangle
{
public:
    static const CRectangle Undefined;
    static const CRectangle Zero;
    static const CRectangle Unlimited;

    CRectangle();
    CRectangle(double x1, double y1, double x2, double y2) { Set(x1, y1, x2, y2); }
    CRectangle(const CPosition& a, const CPosition& b, double margin) { Set(a, b, margin); }
    explicit CRectangle(const CPosition& p) { Set(p, p, 0.0); }
    CRectangle(const CPosition& p, const CSize& s) { Set(p, s); }
    CRectangle(const CRectangle& other) = default;
    CRectangle& operator=(const CRectangle& other) = default;
    virtual ~CRectangle();

    void Set(double x1, double y1, double x2, double y2);
    void Set(const CPosition& a, const CPosition& b, double margin);
    void Set(const CPosition& p, const CSize& s);

    double GetLeft() const { return m_left; }
    double GetTop() const { return m_top; }
    double GetRight() const { return m_right; }
    double GetBottom() const { return m_bottom; }
    void SetLeft(double v) { m_left = v; }
    void SetTop(double v) { m_top = v; }
    void SetRight(double v) { m_right = v; }
    void SetBottom(double v) { m_bottom = v; }
    double GetWidth() const { return m_right - m_left; }
    double GetHeight() const { return m_bottom - m_top; }
    void SetWidth(double width) { m_right = m_left + width; }
    void SetHeight(double height) { m_bottom = m_top + height; }
    CSize GetSize() const { return CSize(GetWidth(), GetHeight()); }
    CPosition GetTopLeft() const { return CPosition(m_left, m_top); }
    CPosition GetBottomRight() const { return CPosition(m_right, m_bottom); }
    CPosition GetCenter() const;

    bool IsUndefined() const;
    bool IsUnlimited() const;

    void Offset(double dx, double dy);
    void Offset(const CPosition& p);
    void Deflate(double l, double t, double r, double b);
    void Deflate(double dx, double dy) { Deflate(dx, dy, dx, dy); }
    void Inflate(double l, double t, double r, double b);
    void Inflate(double d) { Inflate(d, d, d, d); }
    void Include(const CRectangle& r);
    void Include(const CPosition& p);

    bool Contains(const CPosition& p) const;
    bool Contains(const CRectangle& r) const;
    bool Intersects(const CRectangle& r) const;

    bool operator==(const CRectangle& r) const
    {
        return m_left == r.m_left && m_top == r.m_top && m_right == r.m_right &&
               m_bottom == r.m_bottom;
    }
    bool operator!=(const CRectangle& r) const { return !(*this == r); }

private:
    double m_left;
    double m_top;
    double m_right;
    double m_bottom;
};

} // namespace Diagram
