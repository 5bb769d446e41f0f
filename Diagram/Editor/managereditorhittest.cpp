/*
 * Answers what lies under a point or inside a rectangle by walking the object tree from a start
 * object. Each public entry hands Run its start object and a test function, and Run starts the
 * walk with that test and with Enter and Leave around the children. They share one context: the
 * question, kept in the coordinates of the level being tested, and the result so far. Enter and
 * Leave have to balance, or later objects are tested at a shifted place.
 */
#include <Diagram/Editor/managereditorhittest.h>

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Base/walkthroughhierarchy.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Interfaces/hittestinfo.h>
#include <Diagram/Interfaces/objecthittest.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Interfaces/objectsize.h>
#include <Diagram/Objects/objectarea.h>
#include <Diagram/Objects/objectrectangle.h>

namespace Diagram {

namespace {

using Walk = WalkThroughHierarchyBase<CObject>;
using Context = IManagerEditorHitTest::stHitTestContext;
using Step = ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>::CStatic<CObject, bool, Context&>;
using Back = ObjectFunction<CObject, Walk::Hierarchy_DynamicCast>::CStatic<CObject, void, Context&>;

bool HasChildren(CObject* o)
{
    IObjectChildrenBase* children = o->GetInterface<IObjectChildrenBase>();
    return children && children->GetTotalCount() != 0;
}

// Into the coordinates of o's children; a rectangle the question misses keeps its children out.
bool Enter(CObject* o, Context& c)
{
    // The rectangle is compared before the shift, while it and the question are still in the same
    // coordinates; a false return leaves the question unshifted.
    if (auto* box = o->GetInterface<CObjectRectangle>()) {
        if (!box->GetRectangle().Intersects(c.info.GetRectangle()))
            return false;
    }
    if (auto* positioned = o->GetInterface<CObjectPosition>()) {
        // With a local position of (10, 20), a question at (15, 25) becomes (5, 5) for the
        // children.
        const CPosition local = positioned->GetLocalPosition();
        c.info.OffsetRectangle(-local.GetX(), -local.GetY());
    }
    return true;
}

// Undoes Enter's shift by reading the local position again, so that position must not change while
// the children are walked.
void Leave(CObject* o, Context& c)
{
    if (auto* positioned = o->GetInterface<CObjectPosition>()) {
        const CPosition local = positioned->GetLocalPosition();
        c.info.OffsetRectangle(local.GetX(), local.GetY());
    }
}

// The detail flags of an accepted point hit, and the result of the deciding hit.
void Record(CObject* o, Context& c, uint32_t r)
{
    if (!(r & IObjectHitTest::HitObject))
        return;
    if (c.info.GetMode() & CHitTestInfo::ModePoint) {
        const CPosition p = c.info.GetPosition();
        if (IObjectSize* size = o->GetInterface<IObjectSize>())
            r |= size->GetResizeFlags(p);
        if (IObjectMove* move = o->GetInterface<IObjectMove>())
            r |= move->GetMoveFlags(p);
    }
    // A later accepted hit replaces an earlier one, flags included, so the last in walk order
    // decides; a miss has returned above and changes nothing.
    c.result = r;
}

bool TestObject(CObject* o, Context& c)
{
    if (IObjectHitTest* hit = o->GetInterface<IObjectHitTest>())
        Record(o, c, hit->HitTest(c.info));
    return HasChildren(o);
}

// Only areas can set the result, but other objects still report their children.
bool TestArea(CObject* o, Context& c)
{
    if (o->GetInterface<CObjectArea>()) {
        if (IObjectHitTest* hit = o->GetInterface<IObjectHitTest>())
            Record(o, c, hit->HitTest(c.info));
    }
    return HasChildren(o);
}

uint32_t Run(CObject* start, CHitTestInfo& info, bool shallow, bool (*test)(CObject*, Context&))
{
    if (!start)
        return 0;
    // The context refers to the caller's info, so the shifts act on that object itself.
    Context context{info, 0};
    Step object(test, context);
    Step enter(&Enter, context);
    Back leave(&Leave, context);
    Walk::Walk(start, Walk::Walker(Walk::FunctionBinding::Passing(&object),
                                   Walk::FunctionBinding::Passing(&enter),
                                   Walk::FunctionBinding::Passing(&leave), 2, !shallow,
                                   shallow ? 1 : -1));
    return context.result;
}

} // namespace

IManagerEditorHitTest::IManagerEditorHitTest(CManagerEditor* owner) : InterfaceConcrete(owner) {}

IManagerEditorHitTest::~IManagerEditorHitTest() = default;

uint32_t IManagerEditorHitTest::HitTest(CHitTestInfo& info)
{
    CManagerEditor* editor = GetPrimaryOwner();
    return Run(editor ? editor->GetDiagram() : nullptr, info, false, &TestObject);
}

// Nothing converts info here: it must already be in the coordinates of the object's parent.
uint32_t IManagerEditorHitTest::HitTestFrom(CObject* object, CHitTestInfo& info, bool shallow)
{
    return Run(object, info, shallow, &TestObject);
}

uint32_t IManagerEditorHitTest::HitTestAreasFrom(CObject* object, CHitTestInfo& info, bool shallow)
{
    return Run(object, info, shallow, &TestArea);
}

} // namespace Diagram
