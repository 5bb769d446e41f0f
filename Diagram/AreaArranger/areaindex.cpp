/*
 * Owns the area records and changes them only through Modify, because the orderings are keyed on
 * the fields being changed. A waiting area collects size as growth; Move gives it a position and
 * FinishPlacement turns the collected size into a real extent. The queries return copies of the
 * pointer lists, so a caller can change records while it walks a result.
 */
#include <Diagram/AreaArranger/areaindex.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnString/smartstring.h>

#include <algorithm>
#include <memory>

namespace Area
{

stAreaIndex::~stAreaIndex()
{
    // The container holds plain pointers and frees nothing itself.
    for (CArea* area : m_areas)
        delete area;
}

CArea* stAreaIndex::Find(int32_t id) const
{
    const auto& byId = m_areas.get<stById>();
    auto it = byId.find(id);
    return it == byId.end() ? nullptr : *it;
}

CArea* stAreaIndex::Insert(CArea* record)
{
    // If the id is already held, the insertion is refused and this guard deletes the new record.
    std::unique_ptr<CArea> owned(record);
    if (!m_areas.insert(record).second)
        return nullptr;
    return owned.release();
}

CArea* stAreaIndex::InsertOrReplace(CArea* record)
{
    std::unique_ptr<CArea> owned(record);
    // When a record exists, the new one is only copied from, and the guard deletes it on return.
    // Callers must go on with the returned pointer.
    CArea* existing = Find(record->id);
    if (!existing)
        return Insert(owned.release());
    // The record keeps its address, so children that point to it stay attached.
    Modify(existing, [record](CArea& area) { area = *record; });
    return existing;
}

void stAreaIndex::Move(CArea* record, int32_t x, int32_t y, bool relative)
{
    Modify(record, [=](CArea& area) {
        // An absolute target becomes a distance, so that moved sums up real shifts: from left 10
        // to x 25 adds 15.
        const int32_t dx = relative ? x : x - area.left;
        const int32_t dy = relative ? y : y - area.top;
        area.Translate(dx, dy);
        area.moved += QPointEx(dx, dy);
        area.changed = true;
    });
}

void stAreaIndex::ResizeBy(CArea* record, int32_t dx, int32_t dy)
{
    Modify(record, [=](CArea& area) {
        // A waiting area has no position to extend, so its rectangle and the changed flag stay
        // untouched.
        if (area.IsWaiting()) {
            area.growth += QPointEx(dx, dy);
            return;
        }
        area.right += dx;
        area.bottom += dy;
        area.resized += QPointEx(dx, dy);
        area.changed = true;
    });
}

void stAreaIndex::FinishPlacement(CArea* record)
{
    Modify(record, [](CArea& area) {
        // Makes a second call harmless: the size is added only once.
        if (!area.autoPlace)
            return;
        // The rectangle had no extent so far. At left 100 with margins 5 + 5, growth 25 and
        // request 40, right becomes 150.
        area.right += area.outerMargins.left + area.outerMargins.right +
                      std::max(area.growth.x, area.requestedSize.x);
        area.bottom += area.outerMargins.top + area.outerMargins.bottom +
                       std::max(area.growth.y, area.requestedSize.y);
        area.autoPlace = false;
        area.autoPlaced = true;
        area.changed = true;
        area.growth = QPointEx();
    });
}

void stAreaIndex::SetPackChildren(CArea* record)
{
    if (record)
        Modify(record, [](CArea& area) { area.packChildren = true; });
}

std::vector<CArea*> stAreaIndex::Children(int32_t parentId) const
{
    auto range = m_areas.get<stByLeft>().equal_range(boost::make_tuple(parentId));
    return std::vector<CArea*>(range.first, range.second);
}

std::vector<CArea*> stAreaIndex::Children(int32_t parentId, bool waiting) const
{
    auto range = m_areas.get<stByLeft>().equal_range(boost::make_tuple(parentId, waiting));
    return std::vector<CArea*>(range.first, range.second);
}

std::vector<CArea*> stAreaIndex::ChildrenInOrder(int32_t parentId) const
{
    // This ordering depends on the parent id alone, so moves and resizes do not alter the
    // sequence.
    auto range = m_areas.get<stByParent>().equal_range(parentId);
    return std::vector<CArea*>(range.first, range.second);
}

std::vector<CArea*> stAreaIndex::Changed() const
{
    auto range = m_areas.get<stByChanged>().equal_range(boost::make_tuple(true));
    return std::vector<CArea*>(range.first, range.second);
}

void stAreaIndex::DebugShowData() const
{
    String::CSmartString<wchar_t> text(L"Objects: \n");
    // Placement clears autoPlace and sets changed, so a placed area shows as XAP, as does a stored
    // one that was moved or resized.
    for (const CArea* a : m_areas.get<stById>()) {
        // "%s" in a wide format takes a narrow text.
        const char* state = a->autoPlace ? "AP" : (a->changed ? "XAP" : "NO");
        text.AppendFormat(L"ID: %d, P: %d [%d,%d,%d,%d] as:[%s|%d,%d|%d,%d], res: [%d,%d], "
                          L"mov:[%d,%d], outm:[%d,%d,%d,%d], inm:[%d,%d,%d,%d], of:[%d,%d]\n",
                          a->id, a->parentId, a->left, a->top, a->right, a->bottom, state,
                          a->growth.x, a->growth.y, a->requestedSize.x, a->requestedSize.y,
                          a->resized.x, a->resized.y, a->moved.x, a->moved.y, a->outerMargins.left,
                          a->outerMargins.top, a->outerMargins.right, a->outerMargins.bottom,
                          a->innerMargins.left, a->innerMargins.top, a->innerMargins.right,
                          a->innerMargins.bottom, a->offset.x, a->offset.y);
    }
    QN_TRACEW(0, L"%ts\n", text.c_str());
}

} // namespace Area
