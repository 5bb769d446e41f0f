// Moves the track index's tests make on routes by hand, and a runner of its parts.
#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Routing/trackindex.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <thread>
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

// Runs each part on a thread of its own, all at once.
inline Diagram::CTrackIndex::TRunParts ThreadsRunner()
{
    return [](size_t count, const std::function<void(size_t)>& part) {
        std::vector<std::thread> running;
        for (size_t i = 0; i < count; ++i)
            running.emplace_back(part, i);
        for (std::thread& thread : running)
            thread.join();
    };
}

} // namespace RoutingTest
