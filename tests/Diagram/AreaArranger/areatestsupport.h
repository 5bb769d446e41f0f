// Printers and small builders shared by the area arranger tests.
#pragma once

#include <Diagram/AreaArranger/area.h>
#include <Diagram/AreaArranger/qpointex.h>
#include <Diagram/AreaArranger/qrectex.h>

#include <ostream>

// GoogleTest finds PrintTo through argument-dependent lookup, so these overloads stay outside
// namespace AreaTest.
inline void PrintTo(const QRectEx& r, std::ostream* os)
{
    *os << "[" << r.left << "," << r.top << "," << r.right << "," << r.bottom << "]";
}

inline void PrintTo(const QPointEx& p, std::ostream* os)
{
    *os << "(" << p.x << "," << p.y << ")";
}

namespace AreaTest
{

inline QRectEx Margins(int32_t m)
{
    return QRectEx(m, m, m, m);
}

inline QRectEx RectOf(const Area::CArea* area)
{
    return QRectEx(area->left, area->top, area->right, area->bottom);
}

// Strict comparisons let boxes that share only an edge count as apart: [0,0,10,10] and
// [10,0,20,10] give false because 10 < 10 fails.
inline bool Overlap(const QRectEx& a, const QRectEx& b)
{
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

} // namespace AreaTest
