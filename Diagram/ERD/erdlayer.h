#pragma once

#include <cstdint>

namespace Diagram::ERD
{

// Drawing layers of the ER objects: lower layers are drawn first, the hit test prefers higher.
struct ErdLayer {
    enum : int32_t {
        Region = 0,
        Relation = 1,
        Caption = 3,
        Box = 4,
        TableLine = 5,
    };
};

} // namespace Diagram::ERD
