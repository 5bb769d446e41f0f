#include <Diagram/ERD/image.h>

#include <Diagram/Base/imagefile.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/erdtype.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Routing/routeobstacle.h>

namespace Diagram::ERD
{

CImage::CImage(int32_t id)
    : IObjectMove(this), IObjectSize(this), IObjectHover(this), IObjectContextMenu(this)
{
    SetTypeCode(ErdType::Image);
    SetId(id);
    SetDrawEnabled(true);
    SetReparentable(true);
    SetNotify(true);
    SetLayer(ErdLayer::Box);
    SetAnchorFlags(1);
    SetMinimumSize(ErdStyles::CommentStyle::MinimumWidth, ErdStyles::CommentStyle::MinimumHeight);
    SetGrowMargin(20.0);
    SetHandleSize(5.0);
}

CImage::~CImage() = default;

void CImage::SetImageName(const QString& name)
{
    if (name == m_imageName)
        return;
    m_imageName = name;
    m_image = ReadImageFile(name);
    if (IsInitialised())
        m_sizeDirty = true;
}

QColor CImage::GetBackgroundColor() const
{
    return ErdStyles::FromRgb(m_backgroundColor);
}

void CImage::SetBackgroundColor(const QColor& color)
{
    m_backgroundColor = ErdStyles::ToRgb(color);
}

void CImage::Recalculate()
{
    if (!m_sizeDirty)
        return;
    UpdateSize();
    GrowEnclosingAreas();
    m_sizeDirty = false;
}

void CImage::UpdateSize()
{
    CManagerEditor* editor = GetEditor();
    if (!editor)
        return;
    double width = m_image.width();
    double height = m_image.height();
    if (m_frame) {
        width += 1.0;
        height += 1.0;
    }
    SetSize(width, height);
    editor->FireEndObjectsChange(2);
}

CRectangle CImage::Draw(CManagerDraw& manager)
{
    const int32_t mode = static_cast<int32_t>(manager.GetOptions());
    const bool highlighted = mode == 0 && (IsSelected() || IsHovered());
    const CRectangle box = GetAbsoluteRectangle();
    CRectangle r = box;
    if (m_frame) {
        manager.SetColorHelper(CManagerDraw::ColorLine,
                               highlighted ? ErdStyles::CommentStyle::SelectedBorder
                                           : ErdStyles::CommentStyle::Border);
        manager.SetColorHelper(CManagerDraw::ColorFill, m_backgroundColor);
        manager.DrawRectangle(r);
        r.Offset(1.0, 1.0);
    }
    if (mode != 2) {
        manager.DrawImage(m_image, r);
        SetMoveArea(CRectangle::Undefined);
    }
    return box;
}

void CImage::CollectRouteObstacles(std::vector<stRouteObstacle>& obstacles)
{
    obstacles.push_back({GetAbsoluteRectangle(), this, stRouteObstacle::Box});
}

} // namespace Diagram::ERD
