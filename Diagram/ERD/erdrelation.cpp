/*
 * Keeps a line between two tables consistent: its caption boxes follow the split state, and its
 * centre stays a margin away from the ends. Recalculate drives this. The base class goes first,
 * then UpdateCaptions removes or creates boxes, and ConstrainCenter comes last because it may
 * shift the caption that was just made. Caption positions set before a box exists wait in fields
 * and are handed over when the box is created. A drag reaches the same ConstrainCenter, with the
 * drag distance in place of zero.
 */
#include <Diagram/ERD/erdrelation.h>

#include <Diagram/Draw/managerdraw.h>
#include <Diagram/ERD/erdlayer.h>
#include <Diagram/ERD/erdrelationcaption.h>
#include <Diagram/ERD/erdrelationsymbol.h>
#include <Diagram/ERD/erdstyles.h>
#include <Diagram/ERD/table.h>
#include <Diagram/Relation/objectrelationcenter.h>
#include <Diagram/Relation/objectrelationconnection.h>

#include <algorithm>
#include <utility>

namespace Diagram::ERD
{

namespace
{

// Sides are angles. As ConstrainCenter uses them, 0 faces larger x, 180 smaller x, 90 smaller y
// and 270 larger y.
bool IsHorizontal(int32_t side)
{
    return side == 0 || side == 180;
}
bool IsVertical(int32_t side)
{
    return side == 90 || side == 270;
}
// Turns the "nothing stored" marker into a plain zero, so that the marker itself is not set on a
// box or on the centre.
CPosition ZeroIfUndefined(const CPosition& p)
{
    return p.IsUndefined() ? CPosition::Zero : p;
}
// Callers use the result at once, so the object must exist and must offer the children interface.
IObjectChildrenBase* ChildrenOf(CObject* o)
{
    return o->GetInterface<IObjectChildrenBase>();
}

} // namespace

CErdRelation::CErdRelation(int32_t id, int32_t typeCode, CTable* source, CTable* target)
    : CObjectRelationSingle(source, target), IObjectHover(this), IObjectContextMenu(this),
      IObjectMove(this), m_sourceTable(source), m_targetTable(target),
      m_captionPosition(CPosition::Undefined), m_secondCaptionPosition(CPosition::Undefined)
{
    SetTypeCode(typeCode);
    SetId(id);
    SetLayer(ErdLayer::Relation);
    SetDrawEnabled(true);
    SetAdoptionEnabled(false);
    SetMargin(20.0);
    SetStubLength(25.0);
    SetNotify(true);
    if (source)
        AddPart(source);
    if (target)
        AddPart(target);
}

CErdRelation::~CErdRelation() = default;

// Each symbol becomes a child of the connection at its end, and that parent is where the symbol
// later reads its side. Both connections must exist by the time this is called.
void CErdRelation::AttachSymbols(CErdRelationSymbol* sourceSymbol, CErdRelationSymbol* targetSymbol)
{
    m_sourceSymbol = sourceSymbol;
    m_targetSymbol = targetSymbol;
    ChildrenOf(GetSource())->AddChild(sourceSymbol);
    ChildrenOf(GetTarget())->AddChild(targetSymbol);
}

// Only records the text. The boxes read it from this line, and existing ones are told to update on
// the next pass through UpdateCaptions.
void CErdRelation::SetCaption(const QString& text)
{
    m_captionText = text;
    m_captionsDirty = true;
}

void CErdRelation::SetCaptionPosition(const CPosition& p)
{
    // The single caption and the first split caption share one stored position; the split state
    // decides which box it belongs to.
    CErdRelationCaption* box = IsSplitted() ? m_firstSplitCaption : m_caption;
    if (!box)
        m_captionPosition = p;
    else
        box->SetPosition(ZeroIfUndefined(p));
}

void CErdRelation::SetSecondCaptionPosition(const CPosition& p)
{
    if (!m_secondSplitCaption)
        m_secondCaptionPosition = p;
    else
        m_secondSplitCaption->SetPosition(ZeroIfUndefined(p));
}

void CErdRelation::SetCenterPosition(const CPosition& p)
{
    // Without a centre the position is dropped, unlike the caption positions, which are kept for
    // later.
    if (GetCenter())
        GetCenter()->SetOffset(ZeroIfUndefined(p));
}

CPosition CErdRelation::GetCaptionPosition()
{
    // Reads the live position back into the field first, so the last known value is still returned
    // when there is no box.
    if (CErdRelationCaption* box = IsSplitted() ? m_firstSplitCaption : m_caption)
        m_captionPosition = box->GetPosition();
    return m_captionPosition;
}

CPosition CErdRelation::GetSecondCaptionPosition()
{
    if (m_secondSplitCaption)
        m_secondCaptionPosition = m_secondSplitCaption->GetPosition();
    return m_secondCaptionPosition;
}

CPosition CErdRelation::GetCenterPosition() const
{
    return GetCenter() ? GetCenter()->GetOffset() : CPosition::Zero;
}

void CErdRelation::Recalculate()
{
    CObjectRelationSingle::Recalculate();
    UpdateCaptions();
    // No movement is asked for here; the call only pulls the centre back when the ends have moved
    // too close to it.
    ConstrainCenter(0.0, 0.0);
}

// Takes the caller's field by reference and clears it before the box leaves the hierarchy, so the
// line no longer points to the box while the removal runs.
void CErdRelation::RemoveCaption(CErdRelationCaption*& caption)
{
    if (!caption)
        return;
    CErdRelationCaption* doomed = caption;
    caption = nullptr;
    doomed->RemoveHierarchy();
}

// The parent chosen here decides the placement: under the centre the box sits on the line, under a
// connection it sits beside that end.
void CErdRelation::InitialiseCaption(CErdRelationCaption* caption, CObject* parent)
{
    ChildrenOf(parent)->AddChild(caption);
    caption->UpdateHierarchy();
}

void CErdRelation::UpdateCaptions()
{
    if (m_captionsDirty) {
        for (CErdRelationCaption* box : {m_caption, m_firstSplitCaption, m_secondSplitCaption}) {
            if (box)
                box->Update();
        }
        m_captionsDirty = false;
    }
    // Removal comes before creation, so a line that has just become split swaps its one box for
    // two in a single pass. The old position is forgotten, and the new boxes start from zero.
    // Hiding the caption and showing it again resets it in the same way.
    if (m_caption && (!m_captionShown || IsSplitted())) {
        RemoveCaption(m_caption);
        m_captionPosition = CPosition::Undefined;
    }
    if (m_firstSplitCaption && m_secondSplitCaption && (!m_captionShown || !IsSplitted())) {
        RemoveCaption(m_firstSplitCaption);
        RemoveCaption(m_secondSplitCaption);
        m_captionPosition = CPosition::Undefined;
        m_secondCaptionPosition = CPosition::Undefined;
    }
    // Without a centre there is no parent for the box, so creation waits for a later Recalculate.
    if (!m_caption && m_captionShown && !IsSplitted() && GetCenter()) {
        m_caption = CreateCaption();
        m_caption->AddPart(m_sourceTable);
        m_caption->AddPart(m_targetTable);
        // The field m_caption is already set at this point, so the stored position goes into the
        // box. Called earlier, this would only write the position back to its own field.
        SetCaptionPosition(m_captionPosition);
        InitialiseCaption(m_caption, GetCenter());
    }
    if (!m_firstSplitCaption && !m_secondSplitCaption && m_captionShown && IsSplitted() &&
        GetSource() && GetTarget()) {
        m_firstSplitCaption = CreateCaption();
        m_secondSplitCaption = CreateCaption();
        // Both boxes must exist before this loop, because each one is given the other as a part.
        for (auto [box, other] : {std::pair(m_firstSplitCaption, m_secondSplitCaption),
                                  std::pair(m_secondSplitCaption, m_firstSplitCaption)}) {
            box->AddPart(m_sourceTable);
            box->AddPart(m_targetTable);
            box->AddPart(other);
        }
        SetCaptionPosition(m_captionPosition);
        SetSecondCaptionPosition(m_secondCaptionPosition);
        InitialiseCaption(m_firstSplitCaption, GetSource());
        InitialiseCaption(m_secondSplitCaption, GetTarget());
    }
}

// Takes a wanted movement, trims it to the allowed range and applies it along one axis only. When
// one end is horizontal and the other vertical, the centre does not move and only the caption is
// shifted to the corner.
void CErdRelation::ConstrainCenter(double dx, double dy)
{
    CObjectRelationConnection* source = GetSource();
    CObjectRelationConnection* target = GetTarget();
    CObjectRelationCenter* center = GetCenter();
    if (!source || !target || !center)
        return;
    const int32_t sa = source->GetSide();
    const int32_t ta = target->GetSide();
    const CPosition s = source->GetAbsolutePosition();
    const CPosition t = target->GetAbsolutePosition();
    const CPosition c = center->GetAbsolutePosition();
    const double e = GetMargin();
    // Both ends face the same way, so the centre has to stay at least one margin beyond the source
    // end. For side 0 with the source at x 100 and margin 20 the limit is 120. A centre at 110
    // asked to move by 5 would reach 115, so dx grows to 10 and it lands on 120.
    if (sa == ta) {
        switch (sa) {
        case 180: {
            const double limit = s.GetX() - e;
            if (c.GetX() + dx > limit)
                dx += limit - (c.GetX() + dx);
            center->MoveOffsetBy(dx, 0.0);
            break;
        }
        case 0: {
            const double limit = s.GetX() + e;
            if (c.GetX() + dx < limit)
                dx += limit - (c.GetX() + dx);
            center->MoveOffsetBy(dx, 0.0);
            break;
        }
        case 90: {
            const double limit = s.GetY() - e;
            if (c.GetY() + dy > limit)
                dy += limit - (c.GetY() + dy);
            center->MoveOffsetBy(0.0, dy);
            break;
        }
        case 270: {
            const double limit = s.GetY() + e;
            if (c.GetY() + dy < limit)
                dy += limit - (c.GetY() + dy);
            center->MoveOffsetBy(0.0, dy);
            break;
        }
        default:
            break;
        }
        return;
    }
    // The ends face each other's axis, so the centre stays between them, one margin in from each.
    // With ends at x 100 and 200 and margin 20 the range is 120 to 180. A centre at 150 asked to
    // move by 50 has dx cut to 30 and stops at 180.
    if (IsHorizontal(sa) && IsHorizontal(ta)) {
        const double low = std::min(s.GetX(), t.GetX()) + e;
        const double high = std::max(s.GetX(), t.GetX()) - e;
        const double x = c.GetX() + dx;
        if (x < low)
            dx += low - x;
        if (high < x)
            dx += high - x;
        center->MoveOffsetBy(dx, 0.0);
    } else if (IsVertical(sa) && IsVertical(ta)) {
        const double low = std::min(s.GetY(), t.GetY()) + e;
        const double high = std::max(s.GetY(), t.GetY()) - e;
        const double y = c.GetY() + dy;
        if (y < low)
            dy += low - y;
        if (high < y)
            dy += high - y;
        center->MoveOffsetBy(0.0, dy);
    }
    if (!m_caption)
        return;
    // Read again because the centre may have moved above, and the caption offset is relative to
    // where it is now.
    const CPosition moved = center->GetAbsolutePosition();
    // The corner takes its y from the horizontal end and its x from the vertical one. With the
    // source at (0, 50), the target at (200, 0) and the centre at (100, 25) the offset is (100,
    // 25), which puts the caption at (200, 50).
    if (IsHorizontal(sa) && IsVertical(ta))
        m_caption->SetOffset(t.GetX() - moved.GetX(), s.GetY() - moved.GetY());
    else if (IsVertical(sa) && IsHorizontal(ta))
        m_caption->SetOffset(s.GetX() - moved.GetX(), t.GetY() - moved.GetY());
    else
        m_caption->SetOffset(0.0, 0.0);
}

// Must agree with ConstrainCenter: it reports a movable line just where both ends lie on one axis,
// the case in which the centre can move.
uint32_t CErdRelation::GetMoveFlags(const CPosition& p)
{
    if (IsSplitted() || !GetSource() || !GetTarget())
        return 0;
    const int32_t sa = GetSource()->GetSide();
    const int32_t ta = GetTarget()->GetSide();
    const bool movable =
        (IsHorizontal(sa) && IsHorizontal(ta)) || (IsVertical(sa) && IsVertical(ta));
    return movable ? 2 : 0;
}

// Dragging the line moves its centre within the limits; the ends stay with their tables.
void CErdRelation::MoveBy(double dx, double dy)
{
    ConstrainCenter(dx, dy);
}

CRectangle CErdRelation::Draw(CManagerDraw& manager)
{
    // Selection and hover show only when the options are 0; in other modes the line keeps its
    // plain colour.
    const bool highlighted = manager.GetOptions() == 0 && (IsSelected() || IsHovered());
    manager.SetColorHelper(CManagerDraw::ColorLine, highlighted
                                                        ? ErdStyles::AssociationStyle::SelectedLine
                                                        : ErdStyles::AssociationStyle::Line);
    manager.SetLineStyleHelper(CManagerDraw::LineSolid, ErdStyles::AssociationStyle::LineWidth);
    return CObjectRelationSingle::Draw(manager);
}

} // namespace Diagram::ERD
