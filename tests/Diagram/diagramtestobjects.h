// Diagram objects for tests: a box that holds other areas, and a diagram to put trees in.
#pragma once

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/objectchildren.h>
#include <Diagram/Base/objectfunction.h>
#include <Diagram/Base/walkthroughhierarchy.h>
#include <Diagram/Interfaces/objectmove.h>
#include <Diagram/Interfaces/objectsize.h>
#include <Diagram/Objects/objectrectangle.h>

#include "geometryprinters.h"

namespace DiagramTest {

// A rectangle that can hold areas, as a region does.
class CBox : public Diagram::CObjectRectangle, public Diagram::IObjectChildren<Diagram::CObjectArea>
{
public:
    CBox() : IObjectChildren<Diagram::CObjectArea>(this) {}
    CBox(double x, double y, double width, double height) : CBox()
    {
        SetPosition(x, y);
        SetSize(width, height);
    }

    template <class T>
    T* Add(T* child)
    {
        static_cast<Diagram::IObjectChildrenBase*>(this)->AddChild(child);
        return child;
    }
};

// A box that the editor tools can move and resize: it declares its own move and size interfaces.
class CMovableBox : public CBox, public Diagram::IObjectMove, public Diagram::IObjectSize
{
public:
    CMovableBox(double x, double y, double width, double height)
        : CBox(x, y, width, height), IObjectMove(this), IObjectSize(this)
    {
        SetReparentable(true);
        SetNotify(true);
    }
    using CBox::MoveBy;
};

// Removes and deletes everything below o, leaving o itself alone (it may live on the stack).
inline void DestroyBelow(Diagram::CObject* o)
{
    using Walk = WalkThroughHierarchyBase<Diagram::CObject>;
    ObjectFunction<Diagram::CObject, Walk::Hierarchy_DynamicCast>::CStatic<Diagram::CObject, void>
        destroy([o](Diagram::CObject* x) {
            if (x != o)
                x->Destroy();
        });
    Walk::Walk(o, Walk::Walker(Walk::FunctionBinding::Passing(&destroy), 2));
}

} // namespace DiagramTest
