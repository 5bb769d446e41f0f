// An integer rectangle (left, top, right, bottom); width and height do not add 1.
#pragma once

#include <Diagram/AreaArranger/qpointex.h>

#include <cstdint>

class QRectEx
{
public:
    QRectEx() = default;
    QRectEx(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}

    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    QPointEx Size() const { return QPointEx(Width(), Height()); }
    QPointEx TopLeft() const { return QPointEx(left, top); }
    // All four values zero.
    bool IsNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // A single point: left = right and top = bottom.
    bool IsEmpty() const { return left == right && top == bottom; }

    void Translate(int32_t dx, int32_t dy) { Adjust(dx, dy, dx, dy); }
    // Moves the top-left corner, keeping the size.
    void MoveTo(int32_t x, int32_t y) { Translate(x - left, y - top); }
    void Set(int32_t l, int32_t t, int32_t r, int32_t b)
    {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    void Adjust(int32_t dl, int32_t dt, int32_t dr, int32_t db)
    {
        left += dl;
        top += dt;
        right += dr;
        bottom += db;
    }
    void Shrink(int32_t l, int32_t t, int32_t r, int32_t b) { Adjust(l, t, -r, -b); }
    void Shrink(const QRectEx& margins)
    {
        Shrink(margins.left, margins.top, margins.right, margins.bottom);
    }
    void Grow(int32_t l, int32_t t, int32_t r, int32_t b) { Adjust(-l, -t, r, b); }
    void Grow(const QRectEx& margins)
    {
        Grow(margins.left, margins.top, margins.right, margins.bottom);
    }

    // Edges sorted so that left <= right and top <= bottom.
    QRectEx Normalized() const;
    // The other rectangle when one is a single point, else the smallest rectangle holding both.
    QRectEx United(const QRectEx& other) const;

    bool operator==(const QRectEx& other) const
    {
        return left == other.left && top == other.top && right == other.right &&
               bottom == other.bottom;
    }
    bool operator!=(const QRectEx& other) const { return !(*this == other); }

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};
