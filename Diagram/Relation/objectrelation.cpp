#include <Diagram/Relation/objectrelation.h>

#include <Diagram/Relation/objectrelationposition.h>

namespace Diagram {

CObjectRelation::CObjectRelation() : IObjectDraw(this) {}

CObjectRelation::~CObjectRelation() = default;

CObjectRelationPosition::CObjectRelationPosition() : IObjectChildren<CObject>(this) {}

CObjectRelationPosition::~CObjectRelationPosition() = default;

void CObjectRelationPosition::OnPositionChanged() { CObjectPosition::OnPositionChanged(); }

} // namespace Diagram
