// Moves the track index's tests make on routes by hand.
#pragma once

#include <Diagram/Geometry/position.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace RoutingTest
{

// Moves the segment from a to b across its direction by delta.
inline void ShiftAcross(Diagram::CPosition& a, Diagram::CPosition& b, double delta)
{
    if (a.GetX() == b.GetX()) {
        a.OffsetX(delta);
        b.OffsetX(delta);
    } else {
        a.OffsetY(delta);
        b.OffsetY(delta);
    }
}

// Moves segment k of the route across its direction by delta and indexes anew what that
// changes: the segment and its two neighbours.
template <typename TIndex>
void MoveSegmentAcross(TIndex& index, int line, std::vector<Diagram::CPosition>& points, size_t k,
                       double delta)
{
    ShiftAcross(points[k], points[k + 1], delta);
    index.Update(line, points, k == 0 ? 0 : k - 1, std::min(k + 2, points.size() - 1));
}

} // namespace RoutingTest
