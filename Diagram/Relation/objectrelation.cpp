/*
 * Holds the basic parts of a relation and of the positioned objects along it. When such an object
 * moves, the base first stores the new absolute position and repaints the object, then the
 * hierarchy is walked so that what hangs below is repainted too; objects without a draw interface
 * are passed over.
 */
#include <Diagram/Relation/objectrelation.h>

#include <Diagram/Base/walkthroughhierarchy.h>
#include <Diagram/Relation/objectrelationposition.h>

namespace Diagram {

CObjectRelation::CObjectRelation() : IObjectDraw(this) {}

CObjectRelation::~CObjectRelation() = default;

CObjectRelationPosition::CObjectRelationPosition() : IObjectChildren<CObject>(this) {}

CObjectRelationPosition::~CObjectRelationPosition() = default;

void CObjectRelationPosition::OnPositionChanged()
{
    CObjectPosition::OnPositionChanged();
    // Everything hanging here (captions, end symbols) moves along.
    using Walk = WalkThroughHierarchyBase<CObject>;
    ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>::CStatic<CObject, void> repaint(
        [](CObject* o) {
            if (IObjectDraw* draw = o->GetInterface<IObjectDraw>())
                draw->Invalidate(IObjectDraw::RepaintLastDrawn | IObjectDraw::RepaintBounds);
        });
    Walk::Walk(this, Walk::Walker(Walk::FunctionBinding::Passing(&repaint)));
}

} // namespace Diagram
