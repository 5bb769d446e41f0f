/*
 * Builds area records, hands them to the index and forwards later changes to it. The add methods
 * all end in AddResolved, so adding a known id overwrites the content of its record. Adding by
 * parent id resolves the parent first, which lets children arrive before their parents. The
 * returned pointers remain owned by the index.
 */
#include <Diagram/AreaArranger/areamanager.h>

#include <Diagram/AreaArranger/areaindex.h>

namespace Area
{

CAreaManager::CAreaManager() : m_index(new stAreaIndex) {}

// Defined here because std::unique_ptr needs the complete stAreaIndex to delete it, and the header
// only declares that type.
CAreaManager::~CAreaManager() = default;

CArea* CAreaManager::ResolveParent(int32_t parentId)
{
    if (parentId == 0)
        return nullptr;
    CArea* parent = FindArea(parentId);
    // Adding area 7 under an unknown 3 creates 3 at the top level. A later add of 3 fills the same
    // record, so the parent pointer of 7 stays valid.
    return parent ? parent : AddPlaceholderArea(parentId);
}

CArea* CAreaManager::AddResolved(int32_t id, CArea* parent, const QRectEx& rect, bool waiting,
                                 const QPointEx& requestedSize, const QRectEx& outerMargins,
                                 const QPointEx& offset, const QRectEx& innerMargins)
{
    CArea* record = new CArea(id, parent, rect, waiting);
    record->outerMargins = outerMargins;
    record->innerMargins = innerMargins;
    record->offset = offset;
    record->requestedSize = requestedSize;
    // The new record may be deleted in this call, so only the returned pointer may be used
    // afterwards.
    return m_index->InsertOrReplace(record);
}

CArea* CAreaManager::AddArea(int32_t id, int32_t parentId, const QRectEx& rect,
                             const QRectEx& outerMargins, const QPointEx& offset,
                             const QRectEx& innerMargins)
{
    return AddAreaToParent(id, ResolveParent(parentId), rect, outerMargins, offset, innerMargins);
}

CArea* CAreaManager::AddAreaWithAnchor(int32_t id, int32_t parentId, int32_t width, int32_t height,
                                       const QRectEx& outerMargins, const QPointEx& offset,
                                       const QRectEx& innerMargins)
{
    return AddAreaToParent(id, ResolveParent(parentId), width, height, outerMargins, offset,
                           innerMargins);
}

CArea* CAreaManager::AddRootArea(int32_t id, const QRectEx& rect, const QRectEx& outerMargins,
                                 const QPointEx& offset, const QRectEx& innerMargins)
{
    return AddAreaToParent(id, nullptr, rect, outerMargins, offset, innerMargins);
}

CArea* CAreaManager::AddAreaToParent(int32_t id, CArea* parent, const QRectEx& rect,
                                     const QRectEx& outerMargins, const QPointEx& offset,
                                     const QRectEx& innerMargins)
{
    QRectEx stored = rect;
    // An all-zero rectangle means "no size": the margins are not applied to it.
    if (!stored.IsNull())
        stored.Grow(outerMargins);
    // The stored box now includes the outer margins, so a width of 40 with margins 5 + 5 is kept
    // as 50. GetContentBox relies on this when it subtracts them again.
    return AddResolved(id, parent, stored, false, QPointEx(0, 0), outerMargins, offset,
                       innerMargins);
}

CArea* CAreaManager::AddAreaToParent(int32_t id, CArea* parent, int32_t width, int32_t height,
                                     const QRectEx& outerMargins, const QPointEx& offset,
                                     const QRectEx& innerMargins)
{
    // Growth starts at 0, and the larger of growth and request counts. With a request of 100,
    // content growth of 30 still needs 100, while 130 needs 130.
    return AddResolved(id, parent, QRectEx(), true, QPointEx(width, height), outerMargins, offset,
                       innerMargins);
}

CArea* CAreaManager::AddPlaceholderArea(int32_t id)
{
    return AddResolved(id, nullptr, QRectEx(), false, QPointEx(0, 0), QRectEx(), QPointEx(),
                       QRectEx());
}

CArea* CAreaManager::FindArea(int32_t id) const
{
    return m_index->Find(id);
}

void CAreaManager::SetPackChildren(CArea* record)
{
    m_index->SetPackChildren(record);
}

std::vector<CArea*> CAreaManager::GetChangedAreas() const
{
    return m_index->Changed();
}

void CAreaManager::ShiftChildren(CArea* area, int32_t x, int32_t y, int32_t dx, int32_t dy,
                                 bool positionedOnly, CArea* excepted)
{
    // Works on a copied list, since each move reorders the index. Only direct children are moved;
    // deeper ones are stored relative to their own parent.
    for (CArea* child : m_index->Children(area ? area->id : 0)) {
        if (child == excepted || (positionedOnly && child->autoPlace))
            continue;
        // The axes are tested separately. With x = y = 100, dx 10 and dy 5, a child at left 120
        // and top 40 moves by (10, 0).
        const int32_t mx = child->left >= x ? dx : 0;
        const int32_t my = child->top >= y ? dy : 0;
        if (mx != 0 || my != 0)
            Move(child, mx, my, true);
    }
}

QRectEx CAreaManager::GetOuterRect(CArea* area)
{
    const QRectEx own =
        area ? QRectEx(area->left, area->top, area->right, area->bottom) : QRectEx();
    // Mode 1 puts the children's box on the area's top-left corner, so both rectangles share one
    // coordinate system before they are united.
    return own.United(GetChildrenBox(area, 1));
}

void CAreaManager::DebugShowData() const
{
    m_index->DebugShowData();
}

void CAreaManager::Move(CArea* record, int32_t x, int32_t y, bool relative)
{
    m_index->Move(record, x, y, relative);
}

void CAreaManager::MoveBy(CArea* record, int32_t dx, int32_t dy)
{
    // The lookup by id lets a caller pass a copy of a record. Move would ignore one, because
    // Modify accepts only the pointer that the index holds.
    if (CArea* found = record ? FindArea(record->id) : nullptr)
        m_index->Move(found, dx, dy, true);
}

void CAreaManager::ResizeBy(CArea* record, int32_t dx, int32_t dy)
{
    m_index->ResizeBy(record, dx, dy);
}

void CAreaManager::FinishPlacement(CArea* record)
{
    m_index->FinishPlacement(record);
}

} // namespace Area
