/*
 * Places the mark at an end of a line and gives derived classes one coordinate scheme for all four
 * sides. UpdateBox sets the extents from the connection's side, on attaching and on a change of
 * side. Draw chooses the side and the box, taking them from the drawn end when a route is planned,
 * and passes DrawShape a function that turns steps into points. A shape is therefore written once
 * and turned here.
 */
#include <Diagram/ERD/erdrelationsymbol.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdrelation.h>
#include <Diagram/ERD/erdstyles.h>

namespace Diagram::ERD
{

namespace
{

// The step fractions along a symbol, as the drawings have always used them.
constexpr double kSteps[7] = {0.0, 0.1665, 0.3333, 0.5, 0.6666, 0.8333, 1.0};

} // namespace

CErdRelationSymbol::CErdRelationSymbol(CErdRelation* owner) : m_owner(owner)
{
    SetMinimumSize(0.0, 0.0);
    SetLayer(ErdLayer::Relation);
    SetReparentable(false);
    SetAnchorFlags(1);
    SetDrawEnabled(true);
    SetNotifyAreaChanges(false);
    SetNotifyPositionChanges(false);
    SetNotifyTarget(owner);
}

CErdRelationSymbol::~CErdRelationSymbol() = default;

void CErdRelationSymbol::OnAttach()
{
    Declare<IObjectHover>(static_cast<IObjectHover*>(m_owner));
    Declare<IObjectContextMenu>(static_cast<IObjectContextMenu*>(m_owner));
    // Done on attaching and not in the constructor, because the side comes from the parent
    // connection.
    UpdateBox();
}

// The box touches the end point with one edge and reaches 12 units away from it. On side 180 at
// (100, 50) it spans x 88 to 100 and y 45.5 to 54.5.
CRectangle CErdRelationSymbol::BoxOnSide(const CPosition& p, int32_t side)
{
    const double x = p.GetX(), y = p.GetY();
    switch (side) {
    case 180:
        return CRectangle(x - 12.0, y - 4.5, x, y + 4.5);
    case 0:
        return CRectangle(x, y - 4.5, x + 12.0, y + 4.5);
    case 90:
        return CRectangle(x - 4.5, y - 12.0, x + 4.5, y);
    default:
        return CRectangle(x - 4.5, y, x + 4.5, y + 12.0);
    }
}

void CErdRelationSymbol::UpdateBox()
{
    auto* connection = dynamic_cast<CObjectRelationConnection*>(GetParent());
    if (!connection)
        return;
    // The same box as in BoxOnSide, given as distances from the position; a change of size must be
    // made in both.
    switch (connection->GetSide()) {
    case 180:
        SetExtents(12.0, 4.5, 0.0, 4.5);
        break;
    case 0:
        SetExtents(0.0, 4.5, 12.0, 4.5);
        break;
    case 90:
        SetExtents(4.5, 12.0, 4.5, 0.0);
        break;
    case 270:
        SetExtents(4.5, 0.0, 4.5, 12.0);
        break;
    default:
        break;
    }
}

CRectangle CErdRelationSymbol::Draw(CManagerDraw& manager)
{
    const uint32_t mode = manager.GetOptions();
    if (mode == 2)
        return CRectangle::Zero;
    IObjectHover* hover = GetInterface<IObjectHover>();
    const bool highlighted = mode == 0 && (IsSelected() || (hover && hover->IsHovered()));
    manager.SetColorHelper(CManagerDraw::ColorLine, highlighted
                                                        ? ErdStyles::AssociationStyle::SelectedLine
                                                        : ErdStyles::AssociationStyle::Line);
    auto* connection = dynamic_cast<CObjectRelationConnection*>(GetParent());
    if (!connection)
        return CRectangle::Zero;
    // The mark sits where the drawn line meets the table, which a routed line may have moved
    // to another point or side.
    CPosition end;
    int32_t side = connection->GetSide();
    // A side reported by GetDrawnEnd counts only with a planned route; otherwise the connection's
    // own side is restored.
    if (!m_owner->GetDrawnEnd(connection, end, side) || !m_owner->HasPlannedRoute())
        side = connection->GetSide();
    // With other values ruled out here, the default branches below stand for 270 alone.
    if (side != 0 && side != 90 && side != 180 && side != 270)
        return CRectangle::Zero;
    CRectangle r = GetAbsoluteRectangle();
    if (m_owner->HasPlannedRoute()) {
        // The end point is in the route's frame; the difference of the two positions moves it into
        // absolute coordinates.
        const CPosition at = end + (connection->GetAbsolutePosition() - connection->GetLocalPosition());
        r = BoxOnSide(at, side);
    }
    const double l = r.GetLeft();
    const double t = r.GetTop();
    const double w = r.GetWidth();
    const double h = r.GetHeight();
    // Step 0 is the edge at the table, so sides 180 and 90 count backwards. On side 180 with left
    // 88 and width 12, step 0 gives x 100 and step 6 gives x 88. The value v is not mirrored and
    // runs towards larger coordinates on every side.
    const TPoint point = [=](int k, double v) {
        switch (side) {
        case 0:
            return CPosition(l + kSteps[k] * w, t + v * h);
        case 180:
            return CPosition(l + kSteps[6 - k] * w, t + v * h);
        case 90:
            return CPosition(l + v * w, t + kSteps[6 - k] * h);
        default:
            return CPosition(l + v * w, t + kSteps[k] * h);
        }
    };
    DrawShape(manager, point);
    return CRectangle(l, t, l + w, t + h);
}

} // namespace Diagram::ERD
