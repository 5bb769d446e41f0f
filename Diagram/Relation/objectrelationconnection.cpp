#include <Diagram/Relation/objectrelationconnection.h>

#include <Diagram/Objects/objectarea.h>
#include <Diagram/Objects/objectrectangle.h>

namespace Diagram {

CObjectRelationConnection::CObjectRelationConnection(CObject* target) : m_target(target)
{
    if (CObjectPosition* box = target ? target->GetInterface<CObjectPosition>() : nullptr)
        SetPositionSource(box->GetAbsolutePositionMember());
    if (CObjectArea* area = target ? target->GetInterface<CObjectArea>() : nullptr)
        area->AttachConnection(this);
}

CObjectRelationConnection::~CObjectRelationConnection() = default;

CObjectRectangle* CObjectRelationConnection::GetTargetRectangle() const
{
    return m_target ? m_target->GetInterface<CObjectRectangle>() : nullptr;
}

CObjectRelationConnectionHolder* CObjectRelationConnection::GetHolder() { return nullptr; }

void CObjectRelationConnection::Recalculate() {}

void CObjectRelationConnection::Destroy()
{
    if (CObjectArea* area = m_target ? m_target->GetInterface<CObjectArea>() : nullptr)
        area->DetachConnection(this);
    m_target = nullptr;
    CObjectRelationPosition::Destroy();
}

void CObjectRelationConnection::OnPositionChanged() { CObjectRelationPosition::OnPositionChanged(); }

bool CObjectRelationConnection::UpdateSide() { return false; }

bool CObjectRelationConnection::UpdatePosition() { return false; }

void CObjectRelationConnection::DetachFromTarget()
{
    m_target = nullptr;
    SetPositionSource(GetOwnPosition());
}

} // namespace Diagram
