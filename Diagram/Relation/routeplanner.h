#pragma once

#include <cstdint>

namespace Diagram {

class CDiagram;

// Lays the routes of a diagram's lines so that they tell the truth: a line whose two-elbow
// route stays clear of the other boxes and caption tabs keeps it; any other is routed around
// them; then lines that would share a track are moved apart. The routes are laid again only when
// a box, a line end or a line's middle has moved since the last time.
class CRoutePlanner
{
public:
    // Parallel segments of two lines keep at least this distance, or, where a gap holds no more
    // tracks, the narrow one.
    static constexpr double kTrackGap = 4.0;
    static constexpr double kNarrowTrackGap = 2.0;

    void Plan(CDiagram& diagram);
    // Forgets the last plan, so that the next one is laid whatever has changed.
    void Invalidate() { m_stamp = 0; }

private:
    uint64_t m_stamp = 0;
};

} // namespace Diagram
