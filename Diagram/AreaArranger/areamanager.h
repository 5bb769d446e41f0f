// Places the diagram objects that have no stored position and grows their containers around
// their content, working on plain integer areas linked by parent ids.
#pragma once

#include <Diagram/AreaArranger/area.h>
#include <Diagram/AreaArranger/qpointex.h>
#include <Diagram/AreaArranger/qrectex.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace Area
{

struct stAreaIndex;

class CAreaManager
{
public:
    // Flags of Arrange: centre grid children in their cells.
    enum TenmArrangeFlags { CenterHorizontally = 1, CenterVertically = 2 };

    CAreaManager();
    ~CAreaManager();
    CAreaManager(const CAreaManager&) = delete;
    CAreaManager& operator=(const CAreaManager&) = delete;

    // A positioned area; a rectangle with any non-zero value is widened by the outer margins.
    // parentId 0 is the top level; an unknown parent is created as a placeholder.
    CArea* AddArea(int32_t id, int32_t parentId, const QRectEx& rect, const QRectEx& outerMargins,
                   const QPointEx& offset, const QRectEx& innerMargins);
    // A waiting area of the requested size.
    CArea* AddAreaWithAnchor(int32_t id, int32_t parentId, int32_t width, int32_t height,
                             const QRectEx& outerMargins, const QPointEx& offset,
                             const QRectEx& innerMargins);
    CArea* AddRootArea(int32_t id, const QRectEx& rect, const QRectEx& outerMargins,
                       const QPointEx& offset, const QRectEx& innerMargins);
    CArea* AddAreaToParent(int32_t id, CArea* parent, const QRectEx& rect,
                           const QRectEx& outerMargins, const QPointEx& offset,
                           const QRectEx& innerMargins);
    CArea* AddAreaToParent(int32_t id, CArea* parent, int32_t width, int32_t height,
                           const QRectEx& outerMargins, const QPointEx& offset,
                           const QRectEx& innerMargins);
    // A positioned top-level area with a zero rectangle, replaced by a later add of its id.
    CArea* AddPlaceholderArea(int32_t id);
    CArea* FindArea(int32_t id) const;
    void SetPackChildren(CArea* record);

    // Lays out the subtree below the area; null stands for the invisible root.
    void Arrange(CArea* area, int flags);
    // The areas the arrangement moved, resized or placed, by parent id.
    std::vector<CArea*> GetChangedAreas() const;
    // Moves the children at or beyond (x, y) by dx, respectively dy.
    void ShiftChildren(CArea* area, int32_t x, int32_t y, int32_t dx, int32_t dy,
                       bool positionedOnly, CArea* excepted);
    // The area's rectangle together with its positioned children.
    QRectEx GetOuterRect(CArea* area);
    // Writes the whole index to the log.
    void DebugShowData() const;

    // Record modifications; each keeps the orderings of the index up to date.
    void Move(CArea* record, int32_t x, int32_t y, bool relative);
    void MoveBy(CArea* record, int32_t dx, int32_t dy);
    void ResizeBy(CArea* record, int32_t dx, int32_t dy);
    void FinishPlacement(CArea* record);

    // Steps of the arrangement; a null area is the invisible root with id 0.
    void PlaceArea(CArea* area, int flags);
    QRectEx GetContentBox(CArea* area);
    // Mode 0: in the area's anchor coordinates; mode 1: moved onto the area's top-left.
    QRectEx GetChildrenBox(CArea* area, int mode) const;
    int32_t CountAreasToPlace(CArea* area) const;
    QPointEx GetCellSize(CArea* area) const;
    static QPointEx GrowGridToCount(int32_t aw, int32_t ah, int32_t width, int32_t height,
                                    int32_t cw, int32_t ch, int32_t n);
    void PlaceChildren(CArea* area, int32_t x, int32_t y, QPointEx& size, int32_t cw, int32_t ch,
                       int flags);
    void GridPlace(CArea* area, int32_t x, int32_t y, QPointEx& size, int32_t cw, int32_t ch,
                   int flags, const std::vector<CArea*>& list);
    void PushGrownChildren(CArea* area);
    // The strip is closed: left, top, right and bottom are all inside it.
    void PushSiblings(CArea* area, const QRectEx& strip, int32_t dx, int32_t dy, CArea* excepted);
    void GrowToContent(CArea* area);

    // Packing placement of the waiting children into one square bin.
    void PackChildren(CArea* area, int32_t x, int32_t y, QPointEx& size, int32_t cw, int32_t ch,
                      int flags, const std::vector<CArea*>& list);
    QPointEx EstimateSide(CArea* area, bool square) const;

    stAreaIndex& GetIndex() { return *m_index; }
    const stAreaIndex& GetIndex() const { return *m_index; }

private:
    CArea* ResolveParent(int32_t parentId);
    CArea* AddResolved(int32_t id, CArea* parent, const QRectEx& rect, bool waiting,
                       const QPointEx& requestedSize, const QRectEx& outerMargins,
                       const QPointEx& offset, const QRectEx& innerMargins);

    std::unique_ptr<stAreaIndex> m_index;
};

} // namespace Area
