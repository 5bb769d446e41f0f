#pragma once

#include <Diagram/Base/walkthroughhierarchy.h>

#include <cstdint>

namespace Diagram {

class CObject;

// The abstract interface of one typed child container. The operations that share their name with
// those of the children interface take a tag, so that a typed container never overrides the
// children interface's own operations of an object with several containers.
class IObjectChildrenConcrete
{
public:
    struct Typed {
    };

    virtual ~IObjectChildrenConcrete() = default;
    virtual uint32_t GetCount() const = 0;
    virtual bool AdoptChild(CObject* object, Typed = Typed()) = 0;
    virtual bool AddChild(CObject* object, Typed = Typed()) = 0;
    virtual bool InsertChild(int32_t index, CObject* object) = 0;
    virtual bool RemoveChild(CObject* object, Typed = Typed()) = 0;
    virtual bool MoveChild(int32_t index, CObject* object) = 0;
    virtual void WalkChildren(WalkThroughHierarchyBase<CObject>::WalkContext& context) = 0;
};

} // namespace Diagram
