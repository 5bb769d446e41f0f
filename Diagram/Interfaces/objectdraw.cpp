#include <Diagram/Interfaces/objectdraw.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/object.h>

namespace Diagram {

IObjectDraw::IObjectDraw(CObject* owner) : InterfaceConcrete(owner) {}

IObjectDraw::~IObjectDraw() = default;

CRectangle IObjectDraw::Draw(CManagerDraw&) { return CRectangle::Undefined; }

void IObjectDraw::CollectForDraw(CManagerDrawRecorder*) {}

CRectangle IObjectDraw::GetBoundingRect() { return CRectangle::Undefined; }

void IObjectDraw::DrawObject(CManagerDraw&) {}

void IObjectDraw::Invalidate(uint32_t) {}

} // namespace Diagram
