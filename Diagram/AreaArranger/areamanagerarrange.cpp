// The arrangement pass: bottom-up, each area arranges its children, places the waiting ones,
// pushes siblings out of the way of grown children and grows around its content.
#include <Diagram/AreaArranger/areamanager.h>

#include <Diagram/AreaArranger/areaindex.h>

#include <algorithm>

namespace Area
{

namespace
{

int32_t IdOf(const CArea* area)
{
    return area ? area->id : 0;
}

} // namespace

// Children are finished first because a waiting child collects the size of its own content as
// growth, and the parent needs that size to choose its cells.
void CAreaManager::Arrange(CArea* area, int flags)
{
    // Arranging a child changes only its own subtree, so the sibling list stays valid.
    for (CArea* child : m_index->Children(IdOf(area)))
        Arrange(child, flags);
    // The order matters: placement gives waiting children their edges, pushing may move siblings
    // further out, and only then is the full extent known that the area must enclose.
    PlaceArea(area, flags);
    PushGrownChildren(area);
    GrowToContent(area);
}

void CAreaManager::PlaceArea(CArea* area, int flags)
{
    // Leaving early also skips GetContentBox, which can resize the area.
    const int32_t n = CountAreasToPlace(area);
    if (n == 0)
        return;
    // Read before GetContentBox, whose resize would otherwise alter the proportions the grid aims
    // for. The root has no size and uses 1:1.
    const int32_t aw = area ? area->Width() : 1;
    const int32_t ah = area ? area->Height() : 1;
    const QRectEx content = GetContentBox(area);
    const int32_t cw0 = content.Width();
    const int32_t ch0 = content.Height();
    const QPointEx cell = GetCellSize(area);
    QPointEx size = GrowGridToCount(aw, ah, cw0, ch0, cell.x, cell.y, n);
    // Packing overwrites size with the extent it really used, so the resize below must come after
    // this call.
    PlaceChildren(area, content.left, content.top, size, cell.x, cell.y, flags);
    // Only the difference to the space already available is added: a content box of 100 x 50 and a
    // grid of 160 x 50 widen the area by 60.
    if (area)
        ResizeBy(area, size.x - cw0, size.y - ch0);
}

// Returns the space for new children in the area's anchor coordinates. It is not a pure query,
// since it can resize the area by its inner margins.
QRectEx CAreaManager::GetContentBox(CArea* area)
{
    if (!area)
        return QRectEx();
    const QRectEx& outer = area->outerMargins;
    const QRectEx& inner = area->innerMargins;
    // The stored rectangle includes the outer margins, so they come off before the inner ones are
    // compared.
    const int32_t aw = area->Width() - outer.left - outer.right;
    const int32_t ah = area->Height() - outer.top - outer.bottom;

    // Too small for its inner margins (a waiting area): content starts at the inner margins
    // and the area grows by them.
    int32_t l, r, t, b, gx = 0, gy = 0;
    if (aw < inner.left + inner.right) {
        l = r = gx = inner.left;
    } else {
        // With a net width of 180, offset 0 and inner margins 5 + 5, the content runs from 5 to
        // 175. If the positioned children end at 60, new ones get 60 to 175.
        l = area->offset.x + inner.left;
        r = area->offset.x + aw - inner.right;
    }
    if (ah < inner.top + inner.bottom) {
        t = b = gy = inner.top;
    } else {
        t = area->offset.y + inner.top;
        b = area->offset.y + ah - inner.bottom;
    }
    ResizeBy(area, gx, gy);

    const QRectEx children = GetChildrenBox(area, 0);
    if (children.Width() > r - l)
        r = l + inner.left + children.Width();
    if (children.Height() > b - t)
        b = t + inner.top + children.Height();
    // New children go right of the positioned ones, down to the lowest of them.
    return QRectEx(std::max(l, std::min(children.right, r)), t, r, std::max(b, children.bottom));
}

// Takes the box of the positioned children from the ends of four sorted ranges instead of scanning
// the children.
QRectEx CAreaManager::GetChildrenBox(CArea* area, int mode) const
{
    const int32_t id = IdOf(area);
    const QRectEx own =
        area ? QRectEx(area->left, area->top, area->right, area->bottom) : QRectEx();
    const auto& byLeft = m_index->m_areas.get<stByLeft>();
    const auto& byRight = m_index->m_areas.get<stByRight>();
    const auto& byTop = m_index->m_areas.get<stByTop>();
    const auto& byBottom = m_index->m_areas.get<stByBottom>();
    const auto key = boost::make_tuple(id, false);
    const auto lefts = byLeft.equal_range(key);
    const auto rights = byRight.equal_range(key);
    const auto tops = byTop.equal_range(key);
    const auto bottoms = byBottom.equal_range(key);
    // The four ranges hold the same records, so testing one is enough. Without the test, std::prev
    // below would step out of an empty range.
    if (lefts.first == lefts.second) {
        if (mode == 0) {
            const QPointEx offset = area ? area->offset : QPointEx();
            return QRectEx(offset.x, offset.y, offset.x, offset.y);
        }
        return QRectEx(own.left, own.top, own.left, own.top);
    }
    // The smallest left and top edges, so that a wide child starting further left counts.
    QRectEx box((*lefts.first)->left, (*tops.first)->top, (*std::prev(rights.second))->right,
                (*std::prev(bottoms.second))->bottom);
    if (mode == 1) {
        // Right and bottom are shifted first because they need the old left and top. A box (10,
        // 20, 60, 50) on an area at (100, 200) becomes (100, 200, 150, 230).
        box.right += own.left - box.left;
        box.bottom += own.top - box.top;
        box.left = own.left;
        box.top = own.top;
    }
    return box;
}

int32_t CAreaManager::CountAreasToPlace(CArea* area) const
{
    const auto range =
        m_index->m_areas.get<stByLeft>().equal_range(boost::make_tuple(IdOf(area), true));
    return int32_t(std::distance(range.first, range.second));
}

QPointEx CAreaManager::GetCellSize(CArea* area) const
{
    // Starting at 1 x 1 keeps the later divisions by the cell size valid. Width and height may
    // come from different children: 40 x 10 and 20 x 30 give a 40 x 30 cell.
    QPointEx cell(1, 1);
    for (const CArea* child : m_index->Children(IdOf(area), true)) {
        cell.x = std::max(cell.x, child->CellWidth());
        cell.y = std::max(cell.y, child->CellHeight());
    }
    return cell;
}

// Enlarges the box by whole rows or columns until it has n cells, steering towards the proportions
// aw : ah. From one 10 x 10 cell with a square target and n = 5, it passes 10 x 20 and 20 x 20 and
// ends at 20 x 30 with six cells.
QPointEx CAreaManager::GrowGridToCount(int32_t aw, int32_t ah, int32_t width, int32_t height,
                                       int32_t cw, int32_t ch, int32_t n)
{
    if (n == 0)
        return QPointEx(0, 0);
    // A height of 0, as a waiting area has, would divide by zero, so the target becomes a square.
    const double target = ah == 0 ? 1.0 : double(aw) / double(ah);
    cw = std::max(cw, 1);
    ch = std::max(ch, 1);
    // At least one cell each way keeps the height above 0 for the ratio in the loop.
    width = std::max(width, cw);
    height = std::max(height, ch);
    int32_t cols = width / cw;
    int32_t rows = height / ch;
    // The product is taken in 64 bits because two large counts could overflow 32.
    while (int64_t(cols) * rows < n) {
        // A box that is too wide, or exactly on target, gets a row; otherwise it gets a column. A
        // partial cell is absorbed: width 25 with cell 10 goes to 30.
        if (double(width) / double(height) >= target)
            height = (rows + 1) * ch;
        else
            width = (cols + 1) * cw;
        cols = width / cw;
        rows = height / ch;
    }
    return QPointEx(width, height);
}

void CAreaManager::PlaceChildren(CArea* area, int32_t x, int32_t y, QPointEx& size, int32_t cw,
                                 int32_t ch, int flags)
{
    // The list is copied before anything is placed, because each placed child leaves the waiting
    // range.
    const std::vector<CArea*> list = m_index->Children(IdOf(area), true);
    if (!area || !area->packChildren)
        GridPlace(area, x, y, size, cw, ch, flags, list);
    else
        PackChildren(area, x, y, size, cw, ch, flags, list);
}

void CAreaManager::GridPlace(CArea* area, int32_t x, int32_t y, QPointEx& size, int32_t cw,
                             int32_t ch, int flags, const std::vector<CArea*>& list)
{
    if (cw <= 0 || ch <= 0)
        return;
    // GrowGridToCount sized the box for at least as many cells as there are waiting children, so
    // the row-by-row fill reaches them all.
    const int32_t cols = size.x / cw;
    const int32_t rows = size.y / ch;
    size_t next = 0;
    for (int32_t row = 0; row < rows && next < list.size(); ++row) {
        for (int32_t col = 0; col < cols && next < list.size(); ++col) {
            CArea* child = list[next++];
            // The box size must be read before FinishPlacement, which moves margins and requested
            // size into the extent. A box of 30 in a cell of 40 is shifted by 5.
            const int32_t dx = (flags & CenterHorizontally) ? (cw - child->BoxWidth()) / 2 : 0;
            const int32_t dy = (flags & CenterVertically) ? (ch - child->BoxHeight()) / 2 : 0;
            Move(child, x + col * cw + dx, y + row * ch + dy, false);
            FinishPlacement(child);
        }
    }
}

void CAreaManager::PushGrownChildren(CArea* area)
{
    // Only children the arranger did not place are pushed: without one there is nothing to move,
    // and each grown child would still scan the siblings to its right (quadratic in a module of
    // thousands of tables, all of them placed by the arranger).
    const std::vector<CArea*> positioned = m_index->Children(IdOf(area), false);
    // An empty list passes this test too, so an area without positioned children also ends here.
    if (std::all_of(positioned.begin(), positioned.end(),
                    [](const CArea* child) { return child->autoPlaced; }))
        return;
    // Pushing changes the edges during this loop, so the children are taken in joining order,
    // which moves do not affect.
    for (CArea* child : m_index->ChildrenInOrder(IdOf(area))) {
        if (child->resized.IsNull() && child->moved.IsNull())
            continue;
        const int32_t dx = child->resized.x - child->moved.x;
        const int32_t dy = child->resized.y - child->moved.y;
        // For a child that grew by 20 to right edge 220 without moving, the strip covers 201 to
        // 219, the newly taken band. Pulling each side in by 1 spares siblings that merely touch
        // its border.
        const QRectEx edges(child->left, child->top, child->right, child->bottom);
        if (dx != 0)
            PushSiblings(
                area,
                QRectEx(edges.right - dx + 1, edges.top + 1, edges.right - 1, edges.bottom - 1), dx,
                0, child);
        if (dy != 0)
            PushSiblings(
                area,
                QRectEx(edges.left + 1, edges.bottom - dy + 1, edges.right - 1, edges.bottom - 1),
                0, dy, child);
    }
}

void CAreaManager::PushSiblings(CArea* area, const QRectEx& strip, int32_t dx, int32_t dy,
                                CArea* excepted)
{
    const int32_t id = IdOf(area);
    // Positioned children with right >= strip left, then the other three edges.
    const auto& byRight = m_index->m_areas.get<stByRight>();
    // The sorted right edges cut off the siblings that end before the strip; the loop tests the
    // remaining sides.
    auto from = byRight.lower_bound(boost::make_tuple(id, false, strip.left));
    auto to = byRight.upper_bound(boost::make_tuple(id, false));
    std::vector<CArea*> candidates;
    // Candidates are collected before any is moved: a move changes the right edge, and a sibling
    // pushed forward in this ordering could be met again.
    for (auto it = from; it != to; ++it) {
        CArea* sibling = *it;
        if (sibling != excepted && sibling->left <= strip.right && sibling->bottom >= strip.top &&
            sibling->top <= strip.bottom)
            candidates.push_back(sibling);
    }
    // Children placed by the arranger stay; the moves are relative, so their order is free.
    for (CArea* sibling : candidates)
        if (!sibling->autoPlaced)
            MoveBy(sibling, dx, dy);
}

void CAreaManager::GrowToContent(CArea* area)
{
    if (!area)
        return;
    int32_t w = area->Width();
    int32_t h = area->Height();
    // A waiting area has no extent yet, so its size so far is its growth.
    if (area->autoPlace) {
        w += area->growth.x;
        h += area->growth.y;
    }
    const QRectEx children = GetChildrenBox(area, 0);
    const QRectEx& outer = area->outerMargins;
    // The area only ever grows here. With width 200, children reaching 230 and outer margins 5 +
    // 5, it grows by 40.
    const int32_t gx = children.right > w ? children.right - w + outer.left + outer.right : 0;
    const int32_t gy = children.bottom > h ? children.bottom - h + outer.top + outer.bottom : 0;
    // On a positioned area this adds to resized, which the parent's PushGrownChildren reads later
    // to push the siblings; a waiting area collects it as growth for its cell size.
    if (gx != 0 || gy != 0)
        ResizeBy(area, gx, gy);
}

} // namespace Area
