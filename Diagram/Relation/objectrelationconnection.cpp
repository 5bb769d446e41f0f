/*
 * Ties the end of a relation to a side of its target box. The position is read from the box's
 * absolute position and the offset is the point on the side, so the end follows the box without
 * being recalculated. Recalculate first chooses the side that faces the holder's connection
 * centre, then the place along it, and asks the box to update its other connections only when
 * something changed. Target, rectangle and holder are plain pointers, cleared when they no longer
 * apply.
 */
#include <Diagram/Relation/objectrelationconnection.h>

#include <Diagram/Base/walkthroughhierarchy.h>
#include <Diagram/Objects/objectarea.h>
#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelationconnectioncenter.h>
#include <Diagram/Relation/objectrelationconnectionholder.h>
#include <Diagram/Relation/objectrelationsingle.h>

namespace Diagram {

CObjectRelationConnection::CObjectRelationConnection(CObject* target) : m_target(target)
{
    // The local position becomes box plus offset: a box at (200, 100) and an offset of (50, 0)
    // give (250, 100).
    if (CObjectPosition* box = target ? target->GetInterface<CObjectPosition>() : nullptr)
        SetPositionSource(box->GetAbsolutePositionMember());
    if (CObjectArea* area = target ? target->GetInterface<CObjectArea>() : nullptr)
        area->AttachConnection(this);
}

CObjectRelationConnection::~CObjectRelationConnection() = default;

CObjectRectangle* CObjectRelationConnection::GetTargetRectangle() const
{
    // Looked up once and kept. A target that is no rectangle is asked again on each call.
    if (!m_targetRectangle && m_target)
        m_targetRectangle = m_target->GetInterface<CObjectRectangle>();
    return m_targetRectangle;
}

CObjectRelationConnectionHolder* CObjectRelationConnection::GetHolder()
{
    // A box asks its connections' holders after every move; the run-time cast is the cost.
    if (!m_holder) {
        CObject* parent = GetParent();
        m_holder = parent ? parent->GetInterface<CObjectRelationConnectionHolder>() : nullptr;
    }
    return m_holder;
}

void CObjectRelationConnection::OnParentSet(CObject* oldParent, CObject* newParent)
{
    // The cached holder belongs to the old parent and is looked up again on the next call.
    m_holder = nullptr;
    CObjectRelationPosition::OnParentSet(oldParent, newParent);
}

void CObjectRelationConnection::Recalculate()
{
    // The side comes first, as the sort key and the point both depend on it. The children hear of
    // the change once GetSide gives the new side.
    if (UpdateSide()) {
        using Walk = WalkThroughHierarchyBase<CObject>;
        ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>::CStatic<IChild, void> reorient(
            [](IChild* child) { child->OnSideChanged(); });
        Walk::Walk(this, Walk::Walker(Walk::FunctionBinding::Passing(&reorient)));
    }
    const bool moved = UpdatePosition();
    // The box's other connections move only with this one or with the order of a side: a
    // box with hundreds of them, each recalculated, otherwise asks them all each time.
    CObjectArea* area = m_target ? m_target->GetInterface<CObjectArea>() : nullptr;
    if (area && (moved || area->SidesChangedSinceUpdate()))
        area->UpdateAttachedRelationCenters();
}

void CObjectRelationConnection::Destroy()
{
    if (CObjectArea* area = m_target ? m_target->GetInterface<CObjectArea>() : nullptr) {
        area->DetachConnection(this);
        // Cleared before the others are asked to update, so that this connection no longer leads
        // to the box meanwhile.
        m_target = nullptr;
        m_targetRectangle = nullptr;
        // The connections left on the box spread again over the freed place.
        if (!area->IsDestroying())
            area->UpdateAttachedRelationCenters();
    }
    m_target = nullptr;
    m_targetRectangle = nullptr;
    CObjectRelationPosition::Destroy();
}

void CObjectRelationConnection::OnPositionChanged()
{
    CObjectRelationPosition::OnPositionChanged();
    if (CObjectRelation* relation = GetAncestor<CObjectRelation>())
        relation->Update();
}

// Returns true only when the side changed. Without a holder, a box or a connection centre the side
// stays as it was.
bool CObjectRelationConnection::UpdateSide()
{
    CObjectRelationConnectionHolder* holder = GetHolder();
    CObjectRectangle* box = GetTargetRectangle();
    if (!holder || !box || !holder->GetConnectionCenter())
        return false;
    // The centre as seen from the box's anchor, which is what GetSideForPoint expects.
    const CPosition d =
        holder->GetConnectionCenter()->GetLocalPosition() - box->GetAbsolutePosition();
    int32_t side = box->GetSideForPoint(d);
    // The centre lies within the box. A relation from a box to itself then uses the top; other
    // connections are left without a side.
    if (side == -1) {
        auto* relation = GetAncestor<CObjectRelationSingle>();
        if (relation && relation->IsSelfRelation())
            side = 90;
    }
    if (side == GetSide())
        return false;
    // Detached while GetSide still names the old side and attached once it names the new one; -1
    // means there is no side to leave or to join.
    if (GetSide() != -1)
        box->DetachFromSide(this);
    SetSide(side);
    if (side != -1)
        box->AttachToSide(this);
    return true;
}

namespace
{

// The version lets a connection notice that the side has changed though box and centre have not. A
// missing side counts as 0.
uint64_t SideVersion(const CObjectArea& box, int32_t side)
{
    const CObjectArea::CSide* pSide = box.GetSide(side);
    return pSide != nullptr ? pSide->GetVersion() : 0;
}

} // namespace

// Gathers what the point on the side depends on, along with the resulting key and point, so that
// one comparison tells whether the work can be skipped.
CObjectRelationConnection::stPlacement
CObjectRelationConnection::Placement(const CObjectRectangle& box, const CObject& centre,
                                     const CPosition& centrePosition, double key,
                                     const CPosition& point) const
{
    const CSizeQuarto& size = box.GetSize();
    return stPlacement{&box,
                       &centre,
                       centrePosition.GetX(),
                       centrePosition.GetY(),
                       size.GetLeft(),
                       size.GetTop(),
                       size.GetRight(),
                       size.GetBottom(),
                       GetSide(),
                       SideVersion(box, GetSide()),
                       key,
                       point.GetX(),
                       point.GetY()};
}

bool CObjectRelationConnection::UpdatePosition()
{
    CObjectRelationConnectionHolder* holder = GetHolder();
    CObjectRectangle* box = GetTargetRectangle();
    CObjectRelationConnectionCenter* centre = holder ? holder->GetConnectionCenter() : nullptr;
    if (!box || !centre)
        return false;
    const CPosition centrePosition = centre->GetLocalPosition();
    // The key, the place on the side and the point would come out as they are.
    if (m_placed.Tied() ==
        Placement(*box, *centre, centrePosition, m_offsetKey, GetOffset()).Tied())
        return false;
    // The key is the centre's coordinate along the side, so connections line up in the order of
    // their centres. It must be set before the resort, and the resort done before the point is
    // asked for, as the point depends on the order.
    m_offsetKey = box->GetOffsetAlongSide(GetSide(), centrePosition);
    box->ResortOnSide(this);
    const CPosition p = box->GetConnectionPoint(this);
    // Taken after the resort, so that a version raised by it does not look like a change next
    // time.
    m_placed = Placement(*box, *centre, centrePosition, m_offsetKey, p);
    // The new placement is kept even when the point comes out the same; only a changed offset
    // counts as a move.
    if (p == GetOffset())
        return false;
    SetOffset(p);
    return true;
}

// The own position takes over as the source. The old source is still used to unsubscribe, so the
// box must be alive at this call. The box's lists of connections are not touched.
void CObjectRelationConnection::DetachFromTarget()
{
    m_target = nullptr;
    m_targetRectangle = nullptr;
    SetPositionSource(GetOwnPosition());
}

} // namespace Diagram
