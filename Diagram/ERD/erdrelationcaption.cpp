#include <Diagram/ERD/erdrelationcaption.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>

namespace Diagram::ERD
{

CErdRelationCaption::CErdRelationCaption(CErdRelation* owner) : IObjectMove(this), m_owner(owner)
{
    SetMinimumSize(13.0, 13.0);
    SetLayer(ErdLayer::Caption);
    SetReparentable(false);
    SetAnchorFlags(0x24);
    SetDrawEnabled(true);
    SetNotifyAreaChanges(false);
    SetNotifyOffsetChanges(false);
    SetNotifyTarget(owner);
}

CErdRelationCaption::~CErdRelationCaption() = default;

void CErdRelationCaption::OnAttach()
{
    // Hovering the caption highlights the line, and the caption opens the line's menu.
    Declare<IObjectHover>(static_cast<IObjectHover*>(m_owner));
    Declare<IObjectContextMenu>(static_cast<IObjectContextMenu*>(m_owner));
}

void CErdRelationCaption::Recalculate()
{
    Place();
}

void CErdRelationCaption::Place()
{
    if (CManagerEditor* editor = GetEditor()) {
        if (IManagerEditorDraw* draw = editor->GetDraw()) {
            const double width =
                draw->GetTextSize(m_owner->GetCaption(), ErdStyles::ErdPalette::FontFamily(),
                                  ErdStyles::AssociationStyle::CaptionFontSize, 0)
                    .GetWidth();
            SetSize(width + 8.0, ErdStyles::AssociationStyle::CaptionHeight);
        }
    }
    auto* connection = dynamic_cast<CObjectRelationConnection*>(GetParent());
    if (!connection) {
        SetOffset(0.0, 0.0);
        return;
    }
    const double w = GetWidth();
    const double h = GetHeight();
    const double e = m_owner->GetMargin();
    switch (connection->GetSide()) {
    case 180:
        SetOffset(-(w * 0.5 + e), 0.0);
        break;
    case 0:
        SetOffset(w * 0.5 + e, 0.0);
        break;
    case 90:
        SetOffset(0.0, -(h * 0.5 + e));
        break;
    case 270:
        SetOffset(0.0, h * 0.5 + e);
        break;
    default:
        break;
    }
}

CRectangle CErdRelationCaption::Draw(CManagerDraw& manager)
{
    const uint32_t mode = manager.GetOptions();
    if (mode == 2)
        return CRectangle::Zero;
    manager.SetFontAndStyle(ErdStyles::ErdPalette::FontFamily(),
                            ErdStyles::AssociationStyle::CaptionFontSize, 0);
    const CRectangle r = GetAbsoluteRectangle();
    IObjectHover* hover = GetInterface<IObjectHover>();
    const bool highlighted = mode == 0 && (IsSelected() || (hover && hover->IsHovered()));
    manager.SetColorHelper(CManagerDraw::ColorLine,
                           highlighted ? ErdStyles::AssociationStyle::SelectedCaptionBorder
                                       : ErdStyles::AssociationStyle::CaptionBorder);
    manager.SetColorHelper(CManagerDraw::ColorFill,
                           highlighted ? ErdStyles::AssociationStyle::SelectedCaptionBackground
                                       : ErdStyles::AssociationStyle::CaptionBackground);
    manager.DrawRectangle(r);
    manager.SetColorHelper(CManagerDraw::ColorText, ErdStyles::AssociationStyle::CaptionText);
    manager.DrawTextHelper(m_owner->GetCaption(), r,
                           CManagerDraw::AlignCenter | CManagerDraw::AlignVCenter);
    return r;
}

} // namespace Diagram::ERD
