#include <Diagram/Interfaces/objectsize.h>

#include <Diagram/Base/object.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>
#include <Diagram/Objects/objectarea.h>
#include <Diagram/Objects/objectrectangle.h>

namespace Diagram {

IObjectSize::IObjectSize(CObject* owner) : InterfaceConcrete(owner) {}

IObjectSize::~IObjectSize() = default;

uint32_t IObjectSize::GetResizeFlags(const CPosition& p)
{
    CObject* owner = GetPrimaryOwner();
    auto* box = owner ? owner->GetInterface<CObjectRectangle>() : nullptr;
    CManagerEditor* editor = box ? box->GetEditor() : nullptr;
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    if (!draw)
        return 0;
    const double t = m_handleSize / (draw->GetZoom() * draw->GetScale());
    const CRectangle r = box->GetRectangle();
    CRectangle inner = r;
    inner.Deflate(t, t);
    if (inner.Contains(p))
        return 0;
    uint32_t flags = 4;
    if (r.GetLeft() <= p.GetX() && p.GetX() <= inner.GetLeft())
        flags |= 8;
    else if (inner.GetRight() <= p.GetX() && p.GetX() <= r.GetRight())
        flags |= 32;
    if (r.GetTop() <= p.GetY() && p.GetY() <= inner.GetTop())
        flags |= 16;
    else if (inner.GetBottom() <= p.GetY() && p.GetY() <= r.GetBottom())
        flags |= 64;
    return flags;
}

void IObjectSize::Resize(double& dx, double& dy, uint32_t handles)
{
    CObject* owner = GetPrimaryOwner();
    if (auto* area = owner ? owner->GetInterface<CObjectArea>() : nullptr)
        area->ResizeByHandle(dx, dy, handles);
}

} // namespace Diagram
