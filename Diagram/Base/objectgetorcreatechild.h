// The get-or-create of a child object by id, kept apart from object.h because it needs the
// diagram and the children interface.
#pragma once

#include <Diagram/Base/diagram.h>
#include <Diagram/Base/object.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Interfaces/objectdraw.h>

namespace Diagram
{

template <class T> T* CObject::GetOrCreateChild(int32_t id, bool& isNew)
{
    IObjectChildrenBase* children = GetInterface<IObjectChildrenBase>();
    if (children == nullptr)
        return nullptr;
    CDiagram* diagram = GetDiagram();
    if (diagram == nullptr)
        diagram = dynamic_cast<CDiagram*>(this);
    T* child = diagram != nullptr ? dynamic_cast<T*>(diagram->FindObjectById(id)) : nullptr;
    if (child != nullptr) {
        if (IObjectDraw* draw = dynamic_cast<IObjectDraw*>(child))
            draw->SetDrawEnabled(true);
    } else {
        child = new T(id);
        if (!children->AddChild(child)) {
            delete child;
            return nullptr;
        }
    }
    isNew = child->TakeChangedFlag();
    return child;
}

} // namespace Diagram
