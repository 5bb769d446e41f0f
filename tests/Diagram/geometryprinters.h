// Printers that make failing geometry comparisons show coordinates.
#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Geometry/size.h>

#include <ostream>

namespace Diagram {

// GoogleTest finds these overloads by argument-dependent lookup, so they must stay in the
// namespace of the types they print.
inline void PrintTo(const CPosition& p, std::ostream* os)
{
    *os << "(" << p.GetX() << ", " << p.GetY() << ")";
}

inline void PrintTo(const CSize& s, std::ostream* os)
{
    *os << s.GetWidth() << " x " << s.GetHeight();
}

// Prints the four edges, not a position and a size.
inline void PrintTo(const CRectangle& r, std::ostream* os)
{
    *os << "(" << r.GetLeft() << ", " << r.GetTop() << ", " << r.GetRight() << ", "
        << r.GetBottom() << ")";
}

} // namespace Diagram
