/*
 * Presents an object's typed containers as one set of children. Adding, adopting, removing and
 * reordering offer the object to the containers in registration order and stop at the first that
 * returns true, so that order decides where a child fitting several containers ends up. Containers
 * register in their constructor and unregister in their destructor; the pointers kept here do not
 * own them.
 */
#include <Diagram/Base/objectchildrenbase.h>

#include <Diagram/Base/object.h>
#include <Diagram/Editor/managereditor.h>
#include <Diagram/Editor/managereditordraw.h>

#include <algorithm>

namespace Diagram {

// Starts without an owner: as a virtual base it is constructed before the typed containers, which
// then declare it on theirs.
IObjectChildrenBase::IObjectChildrenBase() : InterfaceConcrete(nullptr) {}

IObjectChildrenBase::~IObjectChildrenBase() = default;

// The adoption switch and the object's reparentable flag, which starts out off, are checked here
// and not in AddChild.
bool IObjectChildrenBase::AdoptChild(CObject* object)
{
    if (!m_adoptionEnabled || !object || !object->IsReparentable())
        return false;
    for (IObjectChildrenConcrete* container : m_containers) {
        if (container->AdoptChild(object))
            return true;
    }
    return false;
}

bool IObjectChildrenBase::AddChild(CObject* object)
{
    if (!object)
        return false;
    for (IObjectChildrenConcrete* container : m_containers) {
        if (container->AddChild(object))
            return true;
    }
    return false;
}

bool IObjectChildrenBase::RemoveChild(CObject* object)
{
    if (!object)
        return false;
    for (IObjectChildrenConcrete* container : m_containers) {
        if (container->RemoveChild(object))
            return true;
    }
    return false;
}

void IObjectChildrenBase::Walk(WalkThroughHierarchyBase<CObject>::WalkContext& context)
{
    // A copy: a container that goes away during the walk must not break the iteration.
    const auto containers = m_containers;
    if (context.mode == 1) {
        for (IObjectChildrenConcrete* container : containers)
            container->WalkChildren(context);
    } else {
        // WalkChildren also runs backwards inside a container in this case, so the whole sequence
        // mirrors the forward one.
        for (auto it = containers.rbegin(); it != containers.rend(); ++it)
            (*it)->WalkChildren(context);
    }
}

void IObjectChildrenBase::RegisterContainer(IObjectChildrenConcrete* container)
{
    m_containers.push_back(container);
}

void IObjectChildrenBase::UnregisterContainer(IObjectChildrenConcrete* container)
{
    auto it = std::find(m_containers.begin(), m_containers.end(), container);
    if (it != m_containers.end())
        m_containers.erase(it);
}

uint32_t IObjectChildrenBase::GetTotalCount() const
{
    uint32_t total = 0;
    for (IObjectChildrenConcrete* container : m_containers)
        total += container->GetCount();
    return total;
}

// The back is index 0 and the front the last index, both within the one container that holds the
// object; the order between containers stays.
bool IObjectChildrenBase::SendChildToBack(CObject* object)
{
    for (IObjectChildrenConcrete* container : m_containers) {
        if (container->MoveChild(0, object))
            return true;
    }
    return false;
}

bool IObjectChildrenBase::BringChildToFront(CObject* object)
{
    for (IObjectChildrenConcrete* container : m_containers) {
        const uint32_t count = container->GetCount();
        // The count check keeps 0 - 1 from wrapping around as an unsigned number. In A, B, C,
        // bringing A to the front asks for index 2 and yields B, C, A.
        if (count && container->MoveChild(static_cast<int32_t>(count - 1), object))
            return true;
    }
    return false;
}

bool IObjectChildrenBase::RemoveAndDestroyChild(CObject* object)
{
    // An object that is not held here is left alone, not destroyed.
    if (!RemoveChild(object))
        return false;
    object->DestroyHierarchy();
    return true;
}

// Does nothing when the owner, its editor or the editor's drawing part is absent.
void IObjectChildrenBase::MarkRecordingStale()
{
    CObject* owner = GetPrimaryOwner();
    CManagerEditor* editor = owner ? owner->GetEditor() : nullptr;
    if (IManagerEditorDraw* draw = editor ? editor->GetDraw() : nullptr)
        draw->InvalidateRecording();
}

} // namespace Diagram
