#include <Diagram/Interfaces/objectmove.h>

#include <Diagram/Base/object.h>
#include <Diagram/Objects/objectarea.h>
#include <Diagram/Objects/objectposition.h>

namespace Diagram {

IObjectMove::IObjectMove(CObject* owner) : InterfaceConcrete(owner) {}

IObjectMove::~IObjectMove() = default;

uint32_t IObjectMove::GetMoveFlags(const CPosition& p)
{
    if (m_moveArea.IsUndefined())
        return 2;
    CObject* owner = GetPrimaryOwner();
    if (!owner)
        return 0;
    CRectangle r = m_moveArea;
    if (auto* positioned = owner->GetInterface<CObjectPosition>())
        r.Offset(positioned->GetLocalPosition());
    return r.Contains(p) ? 2 : 0;
}

void IObjectMove::MoveBy(double dx, double dy)
{
    CObject* owner = GetPrimaryOwner();
    if (auto* area = owner ? owner->GetInterface<CObjectArea>() : nullptr)
        area->MoveBy(dx, dy);
}

} // namespace Diagram
