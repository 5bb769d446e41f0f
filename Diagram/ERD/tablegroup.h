#pragma once

#include <Diagram/Base/objectchildren.h>
#include <Diagram/ERD/tablechild.h>
#include <Diagram/Geometry/rectangle.h>
#include <Diagram/Geometry/size.h>

#include <cstdint>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace Diagram::ERD
{

// The lines of one kind in a table, ordered by their order numbers (equal numbers by creation),
// measured, stacked and drawn in that order.
class CTableGroup : public CObject, public IObjectChildren<CTableChild>
{
public:
    CTableGroup();
    ~CTableGroup() override;

    // Accepts lines only; a line without an order gets the next number.
    bool AddChild(CObject* object) override;
    bool RemoveChild(CObject* object) override;

    CSize CalculateSize();
    const CSize& GetGroupSize() const { return m_size; }
    // Relative to the table's position.
    const CRectangle& GetRect() const { return m_rect; }
    void SetRect(const CRectangle& rect);
    void Draw(CManagerDraw& manager);

    // Indexes the line again under its current order.
    void Reindex(CTableChild* line);
    // The lines in drawing order.
    std::vector<CTableChild*> GetOrderedLines() const;

private:
    using Entry = std::tuple<int32_t, uint64_t, CTableChild*>;

    void Unindex(CTableChild* line);

    CRectangle m_rect;
    CSize m_size{0.0, 0.0};
    std::set<Entry> m_index;
    std::map<CTableChild*, int32_t> m_orders;
};

} // namespace Diagram::ERD
