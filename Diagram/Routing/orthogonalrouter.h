#pragma once

#include <Diagram/Geometry/position.h>
#include <Diagram/Geometry/rectangle.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Diagram {

// Orthogonal routes through the free space between boxes. The search runs on a grid of channel
// lines, one beside every edge of a box and of a frame, of which it only visits the crossings
// it meets (what is free is asked of an index of the boxes), and takes the shortest route
// whose segments keep out of every box, with fewer elbows on ties. Deterministic: the same
// boxes and ends give the same route.
class COrthogonalRouter
{
public:
    // Where a route may leave or enter a box: a point on its outline and the side (0 right,
    // 90 top, 180 left, 270 bottom) that it leaves through.
    struct stEnd {
        CPosition point;
        int32_t side = -1;
    };
    struct stRoute {
        std::vector<CPosition> points;
        int32_t sourceSide = -1;
        int32_t targetSide = -1;
    };

    // How far the channel beside a box's edge lies from it: half the gap the arranger leaves
    // between two tables.
    static constexpr double kChannel = 20.0;
    // The shortest straight stretch with which a route leaves or enters a box: room for the
    // end mark and a bit of line.
    static constexpr double kMinimumStub = 14.0;
    // How close a routed segment may run beside a box it does not end at.
    static constexpr double kClearance = 4.0;

    // Lines keep out of the blocking rectangles; the frames only offer channels beside their
    // edges (lines cross frames, but do not run along their edges). Routes stay inside bounds.
    COrthogonalRouter(std::vector<CRectangle> blocking, const std::vector<CRectangle>& frames,
                      const CRectangle& bounds);
    ~COrthogonalRouter();
    COrthogonalRouter(const COrthogonalRouter&) = delete;
    COrthogonalRouter& operator=(const COrthogonalRouter&) = delete;

    // Whether the segment keeps out of every blocking rectangle grown by the clearance (a
    // segment may touch a rectangle's edge when the clearance is 0).
    bool IsSegmentClean(const CPosition& a, const CPosition& b, double clearance) const;
    // The path's first and last segments are tested without clearance (they start on a box's
    // outline), the others with it.
    bool IsPathClean(const std::vector<CPosition>& path, double clearance) const;
    // Whether the segment runs within the tolerance along an edge of a frame.
    bool RunsAlongFrame(const CPosition& a, const CPosition& b, double tolerance) const;

    // The shortest clean route from one of the sources to one of the targets; false when the
    // grid holds none. With a reach, the search keeps within the ends' bounding box grown by it
    // and gives up after a bounded number of steps, or after the steps given when fewer.
    bool Route(const std::vector<stEnd>& sources, const std::vector<stEnd>& targets,
               stRoute& route, double reach = 0, uint32_t steps = 0);
    // The shortest clean route whatever the channels hold, searched without a bound on its
    // steps: where the search that weighs the crowding gives up, a line still finds its way
    // round the boxes when the grid holds one.
    bool RouteUncrowded(const std::vector<stEnd>& sources, const std::vector<stEnd>& targets,
                        stRoute& route);
    // The states the last search expanded.
    uint32_t LastSteps() const { return m_lastSteps; }

    // Counts the route's stretches on the channel lines as taken, the times given: later routes
    // pay more for them and so spread over other channels where there are some.
    void Occupy(const std::vector<CPosition>& route, int times = 1);

    // The unit vector a side faces.
    static CPosition Direction(int32_t side);
    // The path with only its elbows between its ends: repeated points and the middle points of
    // straight runs left out.
    static std::vector<CPosition> KeepElbows(const std::vector<CPosition>& points);

private:
    struct stGrid;
    struct stIndex;
    struct stFrameEdges;

    void BuildGrid();

    std::vector<CRectangle> m_blocking;
    std::vector<CRectangle> m_frames;
    CRectangle m_bounds;
    std::unique_ptr<stIndex> m_index;
    std::unique_ptr<stFrameEdges> m_frameEdges;
    std::unique_ptr<stGrid> m_grid;
    uint32_t m_lastSteps = 0;
    bool m_uncrowded = false;
};

} // namespace Diagram
