#pragma once

#include <Diagram/Geometry/rectangle.h>

#include <cstdint>

namespace Diagram {

class CObject;

// A rectangle that routed lines keep out of (a box drawn over the lines, a caption tab), or a
// frame whose margins offer channels to run in.
struct stRouteObstacle {
    enum EKind : int32_t { Box = 0, Tab = 1, Frame = 2 };

    CRectangle rectangle;
    const CObject* owner = nullptr;
    EKind kind = Box;
};

} // namespace Diagram
