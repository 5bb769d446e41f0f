#include <Diagram/ERD/region.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Routing/routeobstacle.h>

#include <algorithm>

namespace Diagram::ERD
{

CRegion::CRegion(int32_t id)
    : IObjectChildren<CObjectArea>(this), IObjectMove(this), IObjectSize(this), IObjectHover(this),
      IObjectContextMenu(this), m_color(ErdStyles::RegionStyle::DefaultFill)
{
    SetTypeCode(ErdType::Region);
    SetId(id);
    SetLayer(ErdLayer::Region);
    SetReparentable(true);
    SetNotify(true);
    SetAnchorFlags(1);
    SetDrawEnabled(true);
    SetMinimumSize(ErdStyles::RegionStyle::MinimumWidth, ErdStyles::RegionStyle::MinimumHeight);
    SetGrowMargin(50.0);
    SetHandleSize(5.0);
}

CRegion::~CRegion() = default;

bool CRegion::IsModule() const
{
    return GetTypeCode() == ErdType::Module;
}

QColor CRegion::GetColor() const
{
    return ErdStyles::FromRgb(m_color);
}

void CRegion::SetColor(const QColor& color)
{
    m_color = ErdStyles::ToRgb(color);
}

bool CRegion::AdoptChild(CObject* object)
{
    if (IsModule() && object && object->GetTypeCode() == ErdType::Module)
        return false;
    return IObjectChildrenBase::AdoptChild(object);
}

CRectangle CRegion::Draw(CManagerDraw& manager)
{
    const int32_t mode = static_cast<int32_t>(manager.GetOptions());
    const bool active = mode == 0 && (IsSelected() || IsHovered());
    manager.SetFontAndStyle(ErdStyles::ErdPalette::FontFamily(), ErdStyles::RegionStyle::FontSize,
                            CManagerDraw::FontBold);
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, ErdStyles::RegionStyle::LineWidth);
    const CRectangle r = GetAbsoluteRectangle();
    manager.SetColorHelper(CManagerDraw::ColorLine, active ? ErdStyles::RegionStyle::SelectedBorder
                                                           : ErdStyles::RegionStyle::Border);
    manager.SetColorHelper(CManagerDraw::ColorFill, m_color);
    manager.DrawRectangle(r);
    if (mode == 2)
        return r;

    const double captionWidth = std::min(manager.GetTextWidthHelper(GetName()) + 8.0, r.GetWidth());
    const CRectangle tab(r.GetLeft(), r.GetTop(), r.GetLeft() + captionWidth,
                         r.GetTop() + TabHeight);
    CRectangle textRect = tab;
    textRect.Deflate(4.0, 2.0, 4.0, 2.0);
    manager.SetColorHelper(CManagerDraw::ColorFill, active ? ErdStyles::RegionStyle::SelectedHeader
                                                           : ErdStyles::RegionStyle::Header);
    manager.DrawRectangle(tab);
    manager.SetColorHelper(CManagerDraw::ColorText, active ? ErdStyles::RegionStyle::SelectedText
                                                           : ErdStyles::RegionStyle::Text);
    manager.DrawTextHelper(GetName(), textRect,
                           CManagerDraw::AlignLeft | CManagerDraw::AlignVCenter);
    manager.SetFontStyleHelper(0);

    const double left = GetSize().GetLeft();
    const double top = GetSize().GetTop();
    SetMoveArea(CRectangle(-left, -top, tab.GetWidth() - left, tab.GetHeight() - top));
    return r;
}

CRectangle CRegion::GetCaptionTab()
{
    const CRectangle r = GetAbsoluteRectangle();
    // Measured as the drawing measures it; without an editor, a generous estimate.
    double textWidth = 7.0 * GetName().size();
    if (CManagerEditor* editor = GetEditor()) {
        if (IManagerEditorDraw* draw = editor->GetDraw())
            textWidth = draw->GetTextSize(GetName(), ErdStyles::ErdPalette::FontFamily(),
                                          ErdStyles::RegionStyle::FontSize, CManagerDraw::FontBold)
                            .GetWidth();
    }
    const double width = std::min(textWidth + 8.0, r.GetWidth());
    return CRectangle(r.GetLeft(), r.GetTop(), r.GetLeft() + width, r.GetTop() + TabHeight);
}

void CRegion::CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles)
{
    obstacles.push_back({GetAbsoluteRectangle(), this, stRouteObstacle::Frame});
    obstacles.push_back({GetCaptionTab(), this, stRouteObstacle::Tab});
}

} // namespace Diagram::ERD
