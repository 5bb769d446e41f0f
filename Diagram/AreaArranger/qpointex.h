// A pair of signed 32-bit integers: a point, a delta or a size (x = width, y = height).
#pragma once

#include <cstdint>

struct QPointEx {
    QPointEx() = default;
    QPointEx(int32_t px, int32_t py) : x(px), y(py) {}

    bool IsNull() const { return x == 0 && y == 0; }
    bool operator==(const QPointEx& other) const { return x == other.x && y == other.y; }
    bool operator!=(const QPointEx& other) const { return !(*this == other); }
    QPointEx& operator+=(const QPointEx& other)
    {
        x += other.x;
        y += other.y;
        return *this;
    }

    int32_t x = 0;
    int32_t y = 0;
};
