// Hand-made boxes for the router's tests.
#pragma once

#include <Diagram/Geometry/rectangle.h>

#include <vector>

namespace RoutingTest
{

// Boxes of 100 x 60 in rows and columns, 50 and 50 apart.
inline std::vector<Diagram::CRectangle> BoxField(int rows, int cols)
{
    std::vector<Diagram::CRectangle> boxes;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col)
            boxes.emplace_back(col * 150.0, row * 110.0, col * 150.0 + 100, row * 110.0 + 60);
    return boxes;
}

} // namespace RoutingTest
