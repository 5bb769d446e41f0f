#include <Diagram/Interfaces/objecthover.h>

#include <Diagram/Base/object.h>
#include <Diagram/Interfaces/objectdraw.h>

namespace Diagram {

IObjectHover::IObjectHover(CObject* owner) : InterfaceConcrete(owner) {}

IObjectHover::~IObjectHover() = default;

void IObjectHover::OnHoverChanged()
{
    const auto owners = GetOwners();
    for (CObject* owner : owners) {
        if (owner->IsDestroying())
            continue;
        if (IObjectDraw* draw = owner->GetInterface<IObjectDraw>())
            draw->Invalidate(IObjectDraw::RepaintLastDrawn);
    }
}

void IObjectHover::SetHovered(bool hovered)
{
    if (m_hovered == hovered)
        return;
    m_hovered = hovered;
    OnHoverChanged();
}

} // namespace Diagram
