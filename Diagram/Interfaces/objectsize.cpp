#include <Diagram/Interfaces/objectsize.h>

#include <Diagram/Base/object.h>
#include <Diagram/Objects/objectarea.h>

namespace Diagram {

IObjectSize::IObjectSize(CObject* owner) : InterfaceConcrete(owner) {}

IObjectSize::~IObjectSize() = default;

uint32_t IObjectSize::GetResizeFlags(const CPosition&) { return 0; }

void IObjectSize::Resize(double& dx, double& dy, uint32_t handles)
{
    CObject* owner = GetPrimaryOwner();
    if (auto* area = owner ? owner->GetInterface<CObjectArea>() : nullptr)
        area->ResizeByHandle(dx, dy, handles);
}

} // namespace Diagram
