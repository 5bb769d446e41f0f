// Moves the track index's tests make on routes by hand.
#pragma once

#include <Diagram/Geometry/position.h>

#include <algorithm>
#include <cstddef>
#include <vector>

namespace RoutingTest
{

// Moves segment k of the route across its direction by delta and indexes anew what that
// changes: the segment and its two neighbours.
template <typename TIndex>
void MoveSegmentAcross(TIndex& index, int line, std::vector<Diagram::CPosition>& points, size_t k,
                       double delta)
{
    for (size_t i : {k, k + 1}) {
        if (points[k].GetX() == points[k + 1].GetX())
            points[i].OffsetX(delta);
        else
            points[i].OffsetY(delta);
    }
    index.Update(line, points, k == 0 ? 0 : k - 1, std::min(k + 2, points.size() - 1));
}

} // namespace RoutingTest
