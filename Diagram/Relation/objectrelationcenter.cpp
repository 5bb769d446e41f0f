/*
 * Computes the point a relation's line passes through, in two ways. The plain centre takes the
 * middle of the bounds of its connection points; the connection centre takes the middle between
 * the boxes that its connections lead to. Both leave out excluded connections and end in
 * SetPosition, and a changed position then makes the relation update.
 */
#include <Diagram/Relation/objectrelationcenter.h>

#include <Diagram/Objects/objectrectangle.h>
#include <Diagram/Relation/objectrelation.h>
#include <Diagram/Relation/objectrelationconnection.h>
#include <Diagram/Relation/objectrelationconnectioncenter.h>
#include <Diagram/Relation/objectrelationconnectionholder.h>

#include <algorithm>

namespace Diagram {

CObjectRelationCenter::CObjectRelationCenter()
{
    SetNotify(true);
    // A position set by Recalculate is thus not reported to the editor as a move; changes of the
    // offset still can be.
    SetNotifyPositionChanges(false);
    SetSide(-2);
}

CObjectRelationCenter::~CObjectRelationCenter() = default;

void CObjectRelationCenter::OnAttach()
{
    // The editor reports a dragged centre as a change of its relation.
    if (CObjectRelation* relation = GetAncestor<CObjectRelation>())
        SetNotifyTarget(relation);
}

void CObjectRelationCenter::AddConnection(CObjectRelationConnection* connection)
{
    if (connection)
        m_connections.push_back(connection);
}

// The middle of the bounds, not the average: points (0, 0), (100, 0) and (100, 40) give (50, 20),
// however many of them lie close together.
void CObjectRelationCenter::Recalculate()
{
    m_bounds = CRectangle::Undefined;
    for (CObjectRelationConnection* connection : m_connections) {
        if (!connection->IsExcluded())
            m_bounds.Include(connection->GetLocalPosition());
    }
    SetPosition(m_bounds.GetCenter());
}

void CObjectRelationCenter::OnPositionChanged()
{
    // The absolute position has to be stored before the relation updates from it.
    CObjectRelationPosition::OnPositionChanged();
    if (CObjectRelation* relation = GetAncestor<CObjectRelation>())
        relation->Update();
}

CObjectRelationConnectionCenter::CObjectRelationConnectionCenter() = default;

CObjectRelationConnectionCenter::~CObjectRelationConnectionCenter() = default;

void CObjectRelationConnectionCenter::Destroy()
{
    // A hierarchy is destroyed children first: the holder's connections outlive the centre.
    if (auto* holder = dynamic_cast<CObjectRelationConnectionHolder*>(GetParent()))
        holder->ForgetConnectionCenter(this);
    CObjectRelationCenter::Destroy();
}

// Fills a list of its own, and the base's method is not virtual: a call through a base reference
// would add to the other list, which this Recalculate does not read.
void CObjectRelationConnectionCenter::AddConnection(CObjectRelationConnection* connection)
{
    if (connection)
        m_holderConnections.push_back(connection);
}

void CObjectRelationConnectionCenter::Recalculate()
{
    if (!GetAncestor<CObjectRelation>())
        return;
    std::vector<CObjectRelationConnection*> included;
    for (CObjectRelationConnection* connection : m_holderConnections) {
        if (!connection->IsExcluded())
            included.push_back(connection);
    }
    CRectangle centres = CRectangle::Undefined;
    for (size_t i = 0; i < included.size(); ++i) {
        for (size_t j = i + 1; j < included.size(); ++j) {
            CObjectRectangle* first = included[i]->GetTargetRectangle();
            CObjectRectangle* second = included[j]->GetTargetRectangle();
            // One connection without a rectangle stops the whole calculation and leaves the centre
            // where it was.
            if (!first || !second)
                return;
            const CRectangle a = first->GetAbsoluteRectangle();
            const CRectangle b = second->GetAbsoluteRectangle();
            // The space between two boxes runs from the smaller right edge to the larger left one:
            // boxes from 0 to 100 and from 200 to 300 give 100 to 200, middle 150. When they
            // overlap the edges change places, yet the middle still falls in the overlap: 0 to 100
            // and 60 to 160 give 80.
            const CRectangle gap(std::min(a.GetRight(), b.GetRight()),
                                 std::min(a.GetBottom(), b.GetBottom()),
                                 std::max(a.GetLeft(), b.GetLeft()),
                                 std::max(a.GetTop(), b.GetTop()));
            centres.Include(gap.GetCenter());
        }
    }
    // With fewer than two connections included there is no pair, and the centre becomes undefined.
    SetPosition(centres.IsUndefined() ? CPosition::Undefined : centres.GetCenter());
}

} // namespace Diagram
