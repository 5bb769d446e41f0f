/*
 * Sizes, places and draws the text box of a line, taking the text and the margin from the owning
 * line instead of holding copies. The parent decides the placement: under a connection the box
 * goes beside that end, otherwise it gets a zero offset. Place does this on Recalculate and when
 * the connection's side changes. For a planned route, Draw shifts only the drawn rectangle and
 * leaves the stored offset alone.
 */
#include <Diagram/ERD/erdrelationcaption.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Relation/objectrelationcenter.h>

#include <cmath>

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
    // Without an editor the text cannot be measured; the box then keeps its size, and the
    // placement below still runs.
    if (CManagerEditor* editor = GetEditor()) {
        if (IManagerEditorDraw* draw = editor->GetDraw()) {
            const double width =
                draw->GetTextSize(m_owner->GetCaption(), ErdStyles::ErdPalette::FontFamily(),
                                  ErdStyles::AssociationStyle::CaptionFontSize, 0)
                    .GetWidth();
            // The 8 extra units leave 4 on each side of the centred text, so a text 52 wide gives
            // a box 60 wide.
            SetSize(width + 8.0, ErdStyles::AssociationStyle::CaptionHeight);
        }
    }
    auto* connection = dynamic_cast<CObjectRelationConnection*>(GetParent());
    if (!connection) {
        SetOffset(0.0, 0.0);
        return;
    }
    // Read after the sizing above, since the offset depends on the new width.
    const double w = GetWidth();
    const double h = GetHeight();
    const double e = m_owner->GetMargin();
    // Half the box plus the margin keeps the box clear of the end. With side 0, width 60 and
    // margin 20 the offset is 50.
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

// Lengths are sums of the x and y distances, which is exact for horizontal and vertical segments.
// For (0, 0), (100, 0), (100, 60) the total is 160, so 80 is left to walk; the first segment is
// 100 long and the result is (80, 0).
CPosition CErdRelationCaption::Halfway(const std::vector<CPosition>& route)
{
    double total = 0;
    for (size_t i = 1; i < route.size(); ++i)
        total += std::abs(route[i].GetX() - route[i - 1].GetX()) +
                 std::abs(route[i].GetY() - route[i - 1].GetY());
    double left = total / 2;
    for (size_t i = 1; i < route.size(); ++i) {
        const double dx = route[i].GetX() - route[i - 1].GetX();
        const double dy = route[i].GetY() - route[i - 1].GetY();
        const double length = std::abs(dx) + std::abs(dy);
        // Skipping segments without length avoids a division by zero where points repeat.
        if (length > 0 && left <= length) {
            const double f = left / length;
            return CPosition(route[i - 1].GetX() + f * dx, route[i - 1].GetY() + f * dy);
        }
        left -= length;
    }
    // Reached when the route is empty, has one point, or has all its points in the same place.
    return route.empty() ? CPosition::Zero : route.front();
}

CRectangle CErdRelationCaption::Draw(CManagerDraw& manager)
{
    const uint32_t mode = manager.GetOptions();
    if (mode == 2)
        return CRectangle::Zero;
    manager.SetFontAndStyle(ErdStyles::ErdPalette::FontFamily(),
                            ErdStyles::AssociationStyle::CaptionFontSize, 0);
    CRectangle r = GetAbsoluteRectangle();
    // On a routed line the caption sits halfway along the route, keeping the user's shift.
    if (m_owner->HasPlannedRoute() && !dynamic_cast<CObjectRelationConnection*>(GetParent())) {
        if (CObjectRelationCenter* centre = m_owner->GetCenter()) {
            // The centre's absolute minus its local position is the origin of the route's frame;
            // adding it makes the halfway point absolute. The box's own offset is taken out, so a
            // corner offset from ConstrainCenter does not add to it.
            const CPosition frame = centre->GetAbsolutePosition() - centre->GetLocalPosition();
            const CPosition shift =
                Halfway(m_owner->GetRoute()) + frame - centre->GetAbsolutePosition() - GetOffset();
            r.Offset(shift);
        }
    }
    // This is the line's hover object, declared in OnAttach, so the caption lights up together
    // with the line.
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
    // Returns the shifted rectangle, the one really drawn.
    return r;
}

} // namespace Diagram::ERD
