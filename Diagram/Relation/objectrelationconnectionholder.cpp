/*
 * Builds the connections of one relation and keeps them in step with the centre they face. A new
 * connection is registered twice, as a child here and in the centre's own list, and an update runs
 * the centre before the connections. On destruction the target areas refresh their centres before
 * the base class takes the holder down.
 */
#include <Diagram/Relation/objectrelationconnectionholder.h>

#include <Diagram/Objects/objectarea.h>
#include <Diagram/Relation/objectrelationconnectioncenter.h>

namespace Diagram {

CObjectRelationConnectionHolder::CObjectRelationConnectionHolder()
    : IObjectChildren<CObjectRelationConnection>(this), IObjectChildren<CObjectRelationPosition>(this),
      m_connectionCenter(new CObjectRelationConnectionCenter)
{
    static_cast<IObjectChildrenBase*>(this)->AddChild(m_connectionCenter);
}

CObjectRelationConnectionHolder::~CObjectRelationConnectionHolder() = default;

CObjectRelationConnection* CObjectRelationConnectionHolder::CreateConnection(CObject* target)
{
    auto* connection = new CObjectRelationConnection(target);
    IObjectChildren<CObjectRelationConnection>::AddChild(connection);
    if (m_connectionCenter)
        m_connectionCenter->AddConnection(connection);
    return connection;
}

CObjectRelationConnection* CObjectRelationConnectionHolder::GetConnectionAt(int32_t index) const
{
    // Checked before the cast, which would turn -1 into 4294967295.
    if (index < 0)
        return nullptr;
    return IObjectChildren<CObjectRelationConnection>::GetChildAt(static_cast<uint32_t>(index));
}

void CObjectRelationConnectionHolder::ForgetConnectionCenter(
    const CObjectRelationConnectionCenter* center)
{
    // Once cleared, updates and new connections skip the centre; a call from some other centre
    // changes nothing.
    if (m_connectionCenter == center)
        m_connectionCenter = nullptr;
}

void CObjectRelationConnectionHolder::Recalculate()
{
    // The centre goes first because the connections are placed against it.
    if (m_connectionCenter)
        m_connectionCenter->Update();
    const auto connections = IObjectChildren<CObjectRelationConnection>::GetChildren();
    for (CObjectRelationConnection* connection : connections)
        connection->Update();
}

void CObjectRelationConnectionHolder::Destroy()
{
    // Done ahead of CObject::Destroy, while the connections can still name their targets.
    const auto connections = IObjectChildren<CObjectRelationConnection>::GetChildren();
    for (CObjectRelationConnection* connection : connections) {
        CObject* target = connection->GetTarget();
        if (CObjectArea* area = target ? target->GetInterface<CObjectArea>() : nullptr)
            area->UpdateAttachedRelationCenters();
    }
    CObject::Destroy();
}

} // namespace Diagram
