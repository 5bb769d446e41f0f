#include <Diagram/ERD/table.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/ERD/tablechildcolumn.h>
#include <Diagram/ERD/tablechildmanytomanyrelation.h>
#include <Diagram/ERD/tablesymbol.h>
#include <Diagram/ERD/tablesymbolassociative.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Routing/routeobstacle.h>

#include <algorithm>

namespace Diagram::ERD
{

CTable::CTable(int32_t id)
    : IObjectChildren<CTableGroup>(this), IObjectMove(this), IObjectHover(this),
      IObjectContextMenu(this), IObjectHighlight(this)
{
    SetTypeCode(ErdType::Entity);
    SetId(id);
    SetGrowMargin(20.0);
    SetLayer(ErdLayer::Box);
    SetReparentable(true);
    SetNotify(true);
    SetDrawEnabled(true);
    SetAnchorFlags(1);
    SetKeepOrder(false);
    IObjectChildrenBase::AddChild(new CTableGroup);
    IObjectChildrenBase::AddChild(new CTableGroup);
}

CTable::~CTable() = default;

bool CTable::AddChild(CObject* object)
{
    CTableGroup* group = nullptr;
    if (dynamic_cast<CTableChildColumn*>(object))
        group = GetGroup(0);
    else if (dynamic_cast<CTableChildManyToManyRelation*>(object))
        group = GetGroup(1);
    if (!group)
        return IObjectChildrenBase::AddChild(object);
    const bool added = static_cast<IObjectChildrenBase*>(group)->AddChild(object);
    if (added)
        Update();
    return added;
}

void CTable::Recalculate()
{
    Layout();
    GrowEnclosingAreas();
}

void CTable::Layout()
{
    CManagerEditor* editor = GetEditor();
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    if (!draw)
        return;
    double headerWidth = draw->GetTextSize(GetName(), ErdStyles::ErdPalette::FontFamily(),
                                           ErdStyles::TableStyle::FontSize, CManagerDraw::FontBold)
                             .GetWidth() +
                         2.0 * NameMargin;
    double headerHeight = HeaderHeight;
    for (const auto& symbol : m_symbols) {
        headerWidth += SymbolWidth;
        headerHeight = std::max(headerHeight, symbol->GetSize().GetHeight());
    }
    const auto& groups = IObjectChildren<CTableGroup>::GetChildren();
    double bodyWidth = 0.0;
    for (CTableGroup* group : groups)
        bodyWidth = std::max(bodyWidth, group->CalculateSize().GetWidth());
    headerWidth = std::max(headerWidth, bodyWidth);
    // Group rectangles are relative to the anchor, which lies at the top-left corner unless the
    // extents say otherwise.
    const double left = -GetSize().GetLeft();
    const double top = -GetSize().GetTop();
    double bodyHeight = 0.0;
    for (CTableGroup* group : groups) {
        const double groupTop = top + headerHeight + bodyHeight;
        const double height = group->GetGroupSize().GetHeight();
        group->SetRect(CRectangle(left, groupTop, left + headerWidth, groupTop + height));
        bodyHeight += height;
    }
    SetSize(headerWidth, headerHeight + bodyHeight);
    if (IsInitialised())
        UpdateAttachedRelations();
}

CRectangle CTable::Draw(CManagerDraw& manager)
{
    const int32_t mode = static_cast<int32_t>(manager.GetOptions());
    ErdStyles::ColorSet colors = ErdStyles::TableStyle::Normal;
    if (mode == 0) {
        if (GetFirstHighlight())
            colors = ErdStyles::TableStyle::Highlight;
        else if (GetSecondHighlight())
            colors = ErdStyles::TableStyle::SecondHighlight;
        else if (IsSelected() || IsHovered())
            colors = ErdStyles::TableStyle::Active;
    }
    manager.SetFontAndStyle(ErdStyles::ErdPalette::FontFamily(), ErdStyles::TableStyle::FontSize,
                            0);
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, ErdStyles::TableStyle::LineWidth);
    const CRectangle r = GetAbsoluteRectangle();
    const CRectangle header(r.GetLeft(), r.GetTop(), r.GetRight(), r.GetTop() + HeaderHeight);
    CRectangle nameRect = header;
    nameRect.Deflate(NameMargin, 0.0, NameMargin, 0.0);

    manager.SetColorHelper(CManagerDraw::ColorLine, colors.border);
    manager.SetColorHelper(CManagerDraw::ColorFill, colors.background);
    manager.DrawRectangle(r);
    manager.SetColorHelper(CManagerDraw::ColorFill, colors.header);
    manager.DrawRectangle(header);
    if (mode == 2)
        return r;

    manager.SetColorHelper(CManagerDraw::ColorText, colors.text);
    manager.SetFontStyleHelper(CManagerDraw::FontBold);
    manager.DrawTextHelper(GetName(), nameRect,
                           CManagerDraw::AlignLeft | CManagerDraw::AlignVCenter);
    manager.SetFontStyleHelper(0);

    // The contents are relative to the table's anchor, wherever the table lies.
    const CPosition anchor = GetAbsolutePosition();
    manager.TranslateBy(anchor);
    const double left = -GetSize().GetLeft();
    const double top = -GetSize().GetTop();
    double x = r.GetWidth();
    for (const auto& symbol : m_symbols) {
        const CSize s = symbol->GetSize();
        x -= s.GetWidth();
        const CPosition at(left + x, top + (header.GetHeight() - s.GetHeight()) * 0.5);
        manager.SetColorHelper(CManagerDraw::ColorLine, colors.border);
        manager.SetLineStyleHelper(CManagerDraw::LineSolid, ErdStyles::TableStyle::LineWidth);
        manager.TranslateBy(at);
        symbol->Draw(manager);
        manager.TranslateBack(at);
    }
    const auto& groups = IObjectChildren<CTableGroup>::GetChildren();
    for (CTableGroup* group : groups) {
        if (group->GetRect().GetHeight() == 0.0)
            continue;
        CRectangle frame = group->GetRect();
        frame.SetTop(frame.GetTop() - ErdStyles::TableStyle::LineWidth);
        manager.SetColorHelper(CManagerDraw::ColorLine, colors.border);
        manager.SetColorHelper(CManagerDraw::ColorFill, colors.background);
        manager.DrawRectangle(frame);
    }
    for (CTableGroup* group : groups)
        group->Draw(manager);
    manager.TranslateBack(anchor);

    SetMoveArea(CRectangle(left, top, left + header.GetWidth(), top + header.GetHeight()));
    return r;
}

void CTable::AddSymbol(CTableSymbol* symbol)
{
    if (!symbol)
        return;
    m_symbols.emplace_back(symbol);
    Update();
}

bool CTable::IsAssociative() const
{
    return std::any_of(m_symbols.begin(), m_symbols.end(), [](const auto& s) {
        return dynamic_cast<const CTableSymbolAssociative*>(s.get()) != nullptr;
    });
}

void CTable::AddAssociativeSymbol()
{
    if (!IsAssociative())
        AddSymbol(new CTableSymbolAssociative);
}

void CTable::SetAssociative(bool on)
{
    if (on)
        AddAssociativeSymbol();
    else
        RemoveSymbols<CTableSymbolAssociative>();
}

void CTable::CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles)
{
    obstacles.push_back({GetAbsoluteRectangle(), this, stRouteObstacle::Box});
}

} // namespace Diagram::ERD
