/*
 * Sorts rectangle edges and joins rectangles; mirrored input is allowed.
 */
#include <Diagram/AreaArranger/qrectex.h>

#include <algorithm>

QRectEx QRectEx::Normalized() const
{
    return QRectEx(std::min(left, right), std::min(top, bottom), std::max(left, right),
                   std::max(top, bottom));
}

QRectEx QRectEx::United(const QRectEx& other) const
{
    if (IsEmpty())
        return other;
    if (other.IsEmpty())
        return *this;
    // Sorted first: edges 10 to 0 joined with 4 to 6 give 0 to 10, unsorted 4 to 6.
    const QRectEx a = Normalized();
    const QRectEx b = other.Normalized();
    return QRectEx(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                   std::max(a.bottom, b.bottom));
}
