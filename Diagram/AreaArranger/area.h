// One diagram object (module, region, table or comment) as a plain rectangle for the arranger.
#pragma once

#include <Diagram/AreaArranger/qpointex.h>
#include <Diagram/AreaArranger/qrectex.h>

#include <cstdint>

namespace Area
{

// The base rectangle is the area's box in its parent's anchor coordinates, outer margins
// included; it stays zero while the area waits for placement.
class CArea : public QRectEx
{
public:
    // With autoPlace the rectangle is not stored: its right and bottom become the growth.
    CArea(int32_t areaId, CArea* parentArea, const QRectEx& rect, bool waiting);
    CArea(const CArea&) = default;
    CArea& operator=(const CArea&) = default;
    virtual ~CArea();

    // Still waiting: not yet given a position by the arranger.
    bool IsWaiting() const { return autoPlace && !autoPlaced; }
    // The box that the grid and the packer place: extent plus the larger of growth and
    // requested size, plus the outer margins.
    int32_t BoxWidth() const;
    int32_t BoxHeight() const;
    // The same with the larger of extent and growth/requested size: the cell a child needs.
    int32_t CellWidth() const;
    int32_t CellHeight() const;

    int32_t id;
    int32_t parentId;
    CArea* parent;
    bool autoPlace = false;
    bool autoPlaced = false;
    bool changed = false;
    QPointEx resized;       // sum of the resizes while positioned
    QPointEx moved;         // sum of all moves
    QPointEx growth;        // growth received while waiting (x = width, y = height)
    QPointEx requestedSize; // requested size of a waiting area
    bool packChildren = false;
    QRectEx outerMargins;
    QRectEx innerMargins;
    QPointEx offset; // own top-left corner relative to the anchor
};

} // namespace Area
