#include <Diagram/ERD/tablechild.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/table.h>
#include <Diagram/ERD/tablegroup.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>

#include <QImage>

namespace Diagram::ERD
{

CTableChild::CTableChild(int32_t id)
    : IObjectHover(this), IObjectSelect(this), IObjectContextMenu(this)
{
    SetId(id);
}

CTableChild::~CTableChild() = default;

CTable* CTableChild::GetOwningTable() const
{
    return GetAncestor<CTable>();
}

void CTableChild::OnAttach()
{
    if (CTable* table = GetOwningTable())
        BorrowMenu(table);
}

void CTableChild::Recalculate()
{
    CTable* table = GetOwningTable();
    if (!table)
        return;
    // The table lays out all its lines at once: a line that its group has stacked at the size
    // it measures now changes nothing in the layout, and only the table's picture is redrawn.
    // A diagram's first update otherwise laid every table out once more for each of its lines.
    if (m_stackedBy != nullptr && m_stackedBy == GetParent() && CalculateSize() == m_size) {
        RepaintTable();
        return;
    }
    table->Update();
}

void CTableChild::OnParentSet(CObject* oldParent, CObject* newParent)
{
    CObjectSimple::OnParentSet(oldParent, newParent);
    m_stackedBy = nullptr;
}

void CTableChild::Remove()
{
    CTable* table = GetOwningTable();
    if (!table)
        return;
    CObjectSimple::Remove(); // deletes the line
    if (!table->IsDestroying())
        table->Update();
}

void CTableChild::RepaintTable()
{
    if (CTable* table = GetOwningTable())
        table->IObjectDraw::Invalidate(IObjectDraw::RepaintLastDrawn | IObjectDraw::RepaintBounds);
}

void CTableChild::OnHoverChanged()
{
    IObjectHover::OnHoverChanged();
    RepaintTable();
}

void CTableChild::OnSelectionChanged()
{
    IObjectSelect::OnSelectionChanged();
    RepaintTable();
}

void CTableChild::SetOrder(int32_t order)
{
    m_order = order;
    if (auto* group = dynamic_cast<CTableGroup*>(GetParent())) {
        group->Reindex(this);
        // The lines are stacked in the new order at once.
        if (CTable* table = GetOwningTable())
            table->Update();
    }
}

double CTableChild::GetIconWidth()
{
    if (m_iconWidth == 0.0 && GetDiagram() && GetDiagram()->IObjectDiagram::HasImage(m_iconName)) {
        if (QImage* image = GetDiagram()->IObjectDiagram::GetImage(m_iconName))
            m_iconWidth = image->width();
    }
    return m_iconWidth;
}

CSize CTableChild::CalculateSize()
{
    CManagerEditor* editor = GetDiagram() ? GetDiagram()->GetEditor() : nullptr;
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    if (!draw)
        return CSize(0.0, 0.0);
    double width = draw->GetTextSize(GetText(), ErdStyles::ErdPalette::FontFamily(),
                                     ErdStyles::TableStyle::FontSize, 0)
                       .GetWidth();
    width += (ErdStyles::TableStyle::LineWidth + TextMargin) * 2.0;
    if (!m_iconName.isEmpty())
        width += GetIconWidth() + IconGap;
    return CSize(width, LineHeight);
}

CSize CTableChild::UpdateSize()
{
    m_size = CalculateSize();
    return m_size;
}

void CTableChild::DrawLine(CManagerDraw& manager)
{
    CRectangle r = GetRectangle();
    if (manager.GetOptions() == 0 && (IsHovered() || IsSelected())) {
        manager.SetColorHelper(CManagerDraw::ColorLine, ErdStyles::TableStyle::Active.border);
        manager.SetColorHelper(CManagerDraw::ColorFill, ErdStyles::TableStyle::Active.header);
        manager.DrawRectangle(r);
    }
    r.SetLeft(r.GetLeft() + TextMargin);
    r.SetRight(r.GetRight() - TextMargin);
    if (!m_iconName.isEmpty()) {
        const double iconWidth = GetIconWidth();
        if (iconWidth != 0.0) {
            manager.DrawCachedImage(m_iconName, CRectangle(r.GetLeft(), r.GetTop(),
                                                           r.GetLeft() + iconWidth, r.GetBottom()));
            r.SetLeft(r.GetLeft() + iconWidth + IconGap);
        }
    }
    manager.DrawTextHelper(GetText(), r, CManagerDraw::AlignLeft | CManagerDraw::AlignVCenter);
}

} // namespace Diagram::ERD
