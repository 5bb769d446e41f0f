#pragma once

#include <vector>

namespace Diagram {

class CDiagram;

// Where the lines a gap between tables must carry do not fit, the gap grows: a vertical cut at
// x = at moves everything whose left edge lies beyond it to the right by the amount (a
// horizontal one at y = at moves down what lies below), containers the cut runs through grow
// by as much, and so does the diagram. Nothing else moves, and no gap narrows.
struct stGapWidening {
    bool vertical = true;
    double at = 0;
    double by = 0;
};

void WidenGaps(CDiagram& diagram, const std::vector<stGapWidening>& widenings);

} // namespace Diagram
