#include <Diagram/Interfaces/objectdraw.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/object.h>
#include <Diagram/Draw/managerdraw.h>
#include <Diagram/Draw/managerdrawrecorder.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>

namespace Diagram {

IObjectDraw::IObjectDraw(CObject* owner) : InterfaceConcrete(owner) {}

IObjectDraw::~IObjectDraw() = default;

CRectangle IObjectDraw::Draw(CManagerDraw&) { return CRectangle::Undefined; }

void IObjectDraw::CollectForDraw(CManagerDrawRecorder* recorder)
{
    if (recorder)
        recorder->Record(this);
}

CRectangle IObjectDraw::GetBoundingRect() { return CRectangle::Undefined; }

void IObjectDraw::DrawObject(CManagerDraw& manager)
{
    CObject* owner = GetPrimaryOwner();
    if (!owner || !owner->IsInitialised() || !m_drawEnabled)
        return;
    m_lastDrawn = GetBoundingRect();
    // A surface whose view was never set up culls nothing.
    const CRectangle& view = manager.GetView();
    if (!m_lastDrawn.IsUndefined() && !view.IsUndefined() && !m_lastDrawn.Intersects(view))
        return;
    m_lastDrawn = Draw(manager);
    // Objects draw in diagram coordinates; the origin is zero between objects unless a surface
    // starts the pass elsewhere.
    m_lastDrawn.Offset(manager.GetOrigin());
}

void IObjectDraw::Invalidate(uint32_t bits)
{
    CObject* owner = GetPrimaryOwner();
    if (!owner || !owner->IsInitialised())
        return;
    CManagerEditor* editor = owner->GetEditor();
    IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr;
    if (!draw)
        return;
    CRectangle r = CRectangle::Undefined;
    if (bits & RepaintLastDrawn)
        r.Include(GetBoundingRect());
    if (bits & RepaintBounds)
        r.Include(m_lastDrawn);
    draw->Invalidate(bits, r);
}

} // namespace Diagram
