#pragma once

#include <Diagram/Geometry/notifier.h>

namespace Diagram {

class CSize;

// A point of the diagram plane (y grows downward); notifies only on a real change.
class CPosition : public INotifier
{
public:
    static const CPosition Undefined;
    static const CPosition Zero;

    CPosition();
    CPosition(double x, double y) : m_x(x), m_y(y) {}
    CPosition(const CPosition& other) : INotifier(), m_x(other.m_x), m_y(other.m_y) {}
    ~CPosition() override = default;

    CPosition& operator=(const CPosition& other);

    double GetX() const { return m_x; }
    double GetY() const { return m_y; }
    void SetX(double x);
    void SetY(double y);
    void Set(double x, double y);
    void Set(const CPosition& p) { Set(p.m_x, p.m_y); }
    void Offset(double dx, double dy);
    void OffsetX(double dx);
    void OffsetY(double dy);
    CPosition& Negate();

    bool IsUndefined() const;

    CPosition operator+(const CPosition& p) const;
    CPosition operator-(const CPosition& p) const;
    CPosition operator+(const CSize& s) const;
    CPosition operator-(const CSize& s) const;
    CPosition operator*(double f) const { return CPosition(m_x * f, m_y * f); }
    CPosition operator/(double f) const { return CPosition(m_x / f, m_y / f); }
    CPosition& operator+=(const CPosition& p);
    CPosition& operator-=(const CPosition& p);
    CPosition& operator+=(const CSize& s);
    CPosition& operator-=(const CSize& s);
    CPosition& operator*=(double f);
    CPosition& operator/=(double f);
    bool operator==(const CPosition& p) const { return m_x == p.m_x && m_y == p.m_y; }
    bool operator!=(const CPosition& p) const { return !(*this == p); }

private:
    double m_x;
    double m_y;
};

} // namespace Diagram
