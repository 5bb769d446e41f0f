/*
 * Computes the space an area needs from its extent, its growth or requested size, and its outer
 * margins. The constructor decides whether a rectangle is stored as a position or only as growth.
 */
#include <Diagram/AreaArranger/area.h>

#include <algorithm>

namespace Area
{

CArea::CArea(int32_t areaId, CArea* parentArea, const QRectEx& rect, bool waiting)
    : id(areaId), parentId(parentArea ? parentArea->id : 0), parent(parentArea),
      requestedSize(-1, -1)
{
    if (waiting) {
        growth = QPointEx(rect.right, rect.bottom);
        autoPlace = true;
    } else {
        Set(rect.left, rect.top, rect.right, rect.bottom);
    }
}

CArea::~CArea() = default;

int32_t CArea::BoxWidth() const
{
    return Width() + std::max(growth.x, requestedSize.x) + outerMargins.left + outerMargins.right;
}

int32_t CArea::BoxHeight() const
{
    return Height() + std::max(growth.y, requestedSize.y) + outerMargins.top + outerMargins.bottom;
}

int32_t CArea::CellWidth() const
{
    // With extent 10, growth 4, request 6 and margins 2 + 2 this gives 14, while BoxWidth gives
    // 20.
    return std::max(Width(), std::max(growth.x, requestedSize.x)) + outerMargins.left +
           outerMargins.right;
}

int32_t CArea::CellHeight() const
{
    return std::max(Height(), std::max(growth.y, requestedSize.y)) + outerMargins.top +
           outerMargins.bottom;
}

} // namespace Area
