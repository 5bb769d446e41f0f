/*
 * Keeps a table's lines sorted, adds up their sizes, and stacks and draws them from top to bottom.
 * The set m_index gives the order, and m_orders remembers the number under which each line was
 * filed. Sizes must be up to date before SetRect, which stacks by the stored line sizes and
 * measures nothing.
 */
#include <Diagram/ERD/tablegroup.h>

#include <Diagram/ERD/erdstyles.h>

#include <algorithm>

namespace Diagram::ERD
{

CTableGroup::CTableGroup() : IObjectChildren<CTableChild>(this), m_rect(0, 0, 0, 0) {}

CTableGroup::~CTableGroup() = default;

bool CTableGroup::AddChild(CObject* object)
{
    auto* line = Quenta::CachedCast<CTableChild>(object);
    if (!line)
        return false;
    // Counted before the line is added: with three lines present, the new one gets 4.
    if (line->m_order == -1)
        line->m_order = static_cast<int32_t>(IObjectChildren<CTableChild>::GetCount()) + 1;
    if (!IObjectChildrenBase::AddChild(object))
        return false;
    Reindex(line);
    return true;
}

bool CTableGroup::RemoveChild(CObject* object)
{
    auto* line = Quenta::CachedCast<CTableChild>(object);
    if (!line)
        return false;
    Unindex(line);
    return IObjectChildrenBase::RemoveChild(object);
}

void CTableGroup::Unindex(CTableChild* line)
{
    auto it = m_orders.find(line);
    if (it == m_orders.end())
        return;
    // The set finds an entry by its whole tuple, so the filed number is used; the line's own order
    // may have changed since.
    m_index.erase(Entry(it->second, line->GetSerial(), line));
    m_orders.erase(it);
}

void CTableGroup::Reindex(CTableChild* line)
{
    Unindex(line);
    m_index.insert(Entry(line->GetOrder(), line->GetSerial(), line));
    m_orders[line] = line->GetOrder();
}

std::vector<CTableChild*> CTableGroup::GetOrderedLines() const
{
    std::vector<CTableChild*> lines;
    lines.reserve(m_index.size());
    for (const Entry& e : m_index)
        lines.push_back(std::get<2>(e));
    return lines;
}

CSize CTableGroup::CalculateSize()
{
    double width = 0.0;
    double height = 0.0;
    for (CTableChild* line : GetChildren()) {
        const CSize s = line->UpdateSize();
        height += s.GetHeight();
        width = std::max(width, s.GetWidth());
    }
    if (height > 0.0) {
        width += 2.0 * ErdStyles::TableStyle::LineWidth;
        height += ErdStyles::TableStyle::LineWidth;
    }
    m_size = CSize(width, height);
    return m_size;
}

void CTableGroup::SetRect(const CRectangle& rect)
{
    m_rect = rect;
    const double margin = ErdStyles::TableStyle::LineWidth;
    double top = rect.GetTop();
    for (CTableChild* line : GetOrderedLines()) {
        const double height = line->GetLineSize().GetHeight();
        // With a top of 20 and heights of 14, the lines take 20 to 34 and 34 to 48.
        line->SetRectangle(
            CRectangle(rect.GetLeft() + margin, top, rect.GetRight() - margin, top + height));
        line->m_stackedBy = this;
        top += height;
    }
}

void CTableGroup::Draw(CManagerDraw& manager)
{
    for (CTableChild* line : GetOrderedLines())
        line->DrawLine(manager);
}

} // namespace Diagram::ERD
