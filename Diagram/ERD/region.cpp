#include <Diagram/ERD/region.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/erdtype.h>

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

} // namespace Diagram::ERD
