#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Base/objectchildrenconcrete.h>
#include <Diagram/Base/walkthroughhierarchy.h>

#include <vector>

namespace Diagram {

class CObject;

// The children interface of an object: gathers its typed containers, offers a child to them in
// turn, lets the hierarchy walk descend into them and adopts objects from other parents.
class IObjectChildrenBase : public InterfaceConcrete<IObjectChildrenBase, CObject>,
                            public WalkThroughHierarchyBase<CObject>::IWalkThroughAble
{
public:
    IObjectChildrenBase();
    ~IObjectChildrenBase() override;

    virtual bool AdoptChild(CObject* object);
    virtual bool AddChild(CObject* object);
    virtual bool RemoveChild(CObject* object);

    void Walk(WalkThroughHierarchyBase<CObject>::WalkContext& context) override;

    void RegisterContainer(IObjectChildrenConcrete* container);
    void UnregisterContainer(IObjectChildrenConcrete* container);
    const std::vector<IObjectChildrenConcrete*>& GetContainers() const { return m_containers; }
    uint32_t GetTotalCount() const;
    bool SendChildToBack(CObject* object);
    bool BringChildToFront(CObject* object);
    bool RemoveAndDestroyChild(CObject* object);
    bool IsAdoptionEnabled() const { return m_adoptionEnabled; }
    void SetAdoptionEnabled(bool on) { m_adoptionEnabled = on; }
    // Whether the children are kept in drawing order (bringing to front moves them).
    bool GetKeepOrder() const { return m_keepOrder; }
    void SetKeepOrder(bool on) { m_keepOrder = on; }

    // Tells the owner's editor that its recorded drawing order is out of date.
    void MarkRecordingStale();

private:
    bool m_keepOrder = true;
    bool m_adoptionEnabled = true;
    std::vector<IObjectChildrenConcrete*> m_containers;
};

} // namespace Diagram
