/*
 * Checks QRectEx arithmetic on fixed coordinates: extents, moves, edge changes and unions. The
 * moving test carries one rectangle through its steps, so their order matters until Set gives it
 * new edges.
 */
#include <Diagram/AreaArranger/qrectex.h>

#include "areatestsupport.h"

#include <gtest/gtest.h>

TEST(QRectEx, MeasuresWithoutAddingOne)
{
    // Width is the plain difference 40 - 10 = 30; counting both edges as inside would give 31.
    const QRectEx r(10, 20, 40, 70);
    EXPECT_EQ(r.Width(), 30);
    EXPECT_EQ(r.Height(), 50);
    EXPECT_EQ(r.Size(), QPointEx(30, 50));
    EXPECT_EQ(r.TopLeft(), QPointEx(10, 20));
}

TEST(QRectEx, MovesAndAdjustsEdges)
{
    QRectEx r(10, 20, 40, 70);
    r.Translate(-5, 5);
    EXPECT_EQ(r, QRectEx(5, 25, 35, 75));
    r.MoveTo(0, 0);
    EXPECT_EQ(r, QRectEx(0, 0, 30, 50));
    // Adjust adds its values to the edges as they stand: 0+1, 0+2, 30+3, 50+4.
    r.Adjust(1, 2, 3, 4);
    EXPECT_EQ(r, QRectEx(1, 2, 33, 54));
    r.Set(0, 0, 10, 10);
    // Grow moves left and top outwards by subtracting, right and bottom by adding; Shrink with the
    // same margins undoes it.
    r.Grow(QRectEx(1, 2, 3, 4));
    EXPECT_EQ(r, QRectEx(-1, -2, 13, 14));
    r.Shrink(1, 2, 3, 4);
    EXPECT_EQ(r, QRectEx(0, 0, 10, 10));
}

TEST(QRectEx, UnionTakesTheOtherWhenOneIsAPoint)
{
    struct stRow {
        QRectEx a, b, expected;
    };
    const stRow rows[] = {
        {QRectEx(5, 5, 5, 5), QRectEx(10, 10, 20, 20), QRectEx(10, 10, 20, 20)},
        {QRectEx(10, 10, 20, 20), QRectEx(0, 0, 0, 0), QRectEx(10, 10, 20, 20)},
        {QRectEx(0, 0, 10, 10), QRectEx(20, 5, 30, 40), QRectEx(0, 0, 30, 40)},
        // Inverted rectangles are normalised first.
        {QRectEx(10, 10, 0, 0), QRectEx(20, 20, 15, 15), QRectEx(0, 0, 20, 20)},
        // A zero-height line is not a point.
        {QRectEx(0, 0, 10, 0), QRectEx(5, 5, 6, 6), QRectEx(0, 0, 10, 6)},
    };
    for (const stRow& row : rows)
        EXPECT_EQ(row.a.United(row.b), row.expected);
}
