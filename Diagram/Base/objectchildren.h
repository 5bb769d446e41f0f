/*
 * Keeps one typed, ordered list of child pointers and plugs it into the owner's shared children
 * interface. A child is taken only when it casts to T, which is how the shared interface picks
 * among several containers. Adding and removing pair the list change with SetParent on the child
 * and mark the recorded drawing stale. Insert and TakeOut also shift the position of a running
 * walk, so code that edits the middle of the list has to go through them.
 */
#pragma once

#include <Diagram/Base/object.h>
#include <Diagram/Base/objectchildrenbase.h>
#include <Diagram/Base/objectchildrenconcrete.h>

#include <algorithm>
#include <vector>

namespace Diagram {

// An ordered list of children of type T. Every container of an object shares the object's one
// children interface (a virtual base). A running walk stays correct while the visited child
// removes itself.
template <class T>
class IObjectChildren : public virtual IObjectChildrenBase, public IObjectChildrenConcrete
{
public:
    using Typed = IObjectChildrenConcrete::Typed;

    explicit IObjectChildren(CObject* owner)
    {
        // With a null owner nothing is declared here, but the container still registers with the
        // shared base.
        if (owner)
            owner->Declare<IObjectChildrenBase>(static_cast<IObjectChildrenBase*>(this));
        RegisterContainer(this);
    }
    IObjectChildren(const IObjectChildren&) = delete;
    IObjectChildren& operator=(const IObjectChildren&) = delete;
    // The virtual base is destroyed after this class, so its container list still exists when the
    // entry is taken out.
    ~IObjectChildren() override { UnregisterContainer(this); }

    CObject* GetChildrenOwner() const { return IObjectChildrenBase::GetPrimaryOwner(); }
    const std::vector<T*>& GetChildren() const { return m_children; }
    T* GetChildAt(uint32_t index) const
    {
        return index < m_children.size() ? m_children[index] : nullptr;
    }

    uint32_t GetCount() const override { return static_cast<uint32_t>(m_children.size()); }

    // Checks the type and leaves the rest to MoveToParent, which takes the object from its old
    // parent and comes back through the new parent's AddChild; nothing is added to the list here.
    bool AdoptChild(CObject* object, Typed = Typed()) override
    {
        if (!object || !Quenta::CachedCast<T>(object))
            return false;
        return object->MoveToParent(GetChildrenOwner());
    }

    bool AddChild(CObject* object, Typed = Typed()) override
    {
        T* child = object ? Quenta::CachedCast<T>(object) : nullptr;
        if (!child)
            return false;
        // Appending needs no shift of the walk position: a forward walk rereads the size and still
        // reaches the new child, while a backward walk has already passed that end. The entry is
        // made before SetParent so that the hooks it runs find the child in place.
        m_children.push_back(child);
        object->SetParent(GetChildrenOwner());
        MarkRecordingStale();
        return true;
    }

    bool InsertChild(int32_t index, CObject* object) override
    {
        T* child = object ? Quenta::CachedCast<T>(object) : nullptr;
        if (!child)
            return false;
        Insert(index, child);
        object->SetParent(GetChildrenOwner());
        MarkRecordingStale();
        return true;
    }

    bool RemoveChild(CObject* object, Typed = Typed()) override
    {
        const int32_t index = IndexOf(object);
        if (index < 0)
            return false;
        object->SetParent(nullptr);
        // Looked up again because SetParent runs hooks that may have changed the list; if the
        // child is gone by now, TakeOut ignores the -1.
        TakeOut(IndexOf(object));
        MarkRecordingStale();
        return true;
    }

    // The index is the child's final place, counted after it was taken out. Moving B to 3 in A, B,
    // C, D gives A, C, D and then A, C, D, B.
    bool MoveChild(int32_t index, CObject* object) override
    {
        if (!object || !Quenta::CachedCast<T>(object))
            return false;
        const int32_t current = IndexOf(object);
        if (current < 0)
            return false;
        if (current == index)
            return true;
        T* child = m_children[current];
        TakeOut(current);
        Insert(index, child);
        MarkRecordingStale();
        return true;
    }

    void WalkChildren(WalkThroughHierarchyBase<CObject>::WalkContext& context) override
    {
        using Walk = WalkThroughHierarchyBase<CObject>;
        // A nested walk of the same container keeps the outer walk's state.
        const bool wasWalking = m_walking;
        const int32_t outerPosition = m_walkPosition;
        const bool outerRemoved = m_currentRemoved;
        m_walking = true;
        if (context.mode == 1) {
            m_walkPosition = m_children.empty() ? kEnd : 0;
            // The position is a member so that Insert and TakeOut can correct it during a visit.
            // When B at 1 in A, B, C removes itself, the position drops to 0 and the step forward
            // lands on C, now at 1.
            while (m_walkPosition != kEnd) {
                Walk::WalkStep(m_children[m_walkPosition], context, context.childFlags);
                ++m_walkPosition; // from the end this is the first child
                if (m_walkPosition >= static_cast<int32_t>(m_children.size()))
                    m_walkPosition = kEnd;
            }
        } else {
            m_currentRemoved = false;
            m_walkPosition = static_cast<int32_t>(m_children.size()) - 1;
            while (m_walkPosition != kEnd) {
                Walk::WalkStep(m_children[m_walkPosition], context, context.childFlags);
                // When C at 2 in A, B, C removed itself, TakeOut has already moved the position to
                // B at 1; stepping down once more would skip B.
                if (m_currentRemoved)
                    m_currentRemoved = false;
                else
                    --m_walkPosition;
            }
        }
        m_walking = wasWalking;
        m_walkPosition = outerPosition;
        m_currentRemoved = outerRemoved;
    }

private:
    // Also the natural stop of the backward walk, where stepping down from 0 gives -1.
    static constexpr int32_t kEnd = -1;

    int32_t IndexOf(CObject* object) const
    {
        for (size_t i = 0; i < m_children.size(); ++i) {
            if (static_cast<CObject*>(m_children[i]) == object)
                return static_cast<int32_t>(i);
        }
        return -1;
    }

    void Insert(int32_t index, T* child)
    {
        const int32_t size = static_cast<int32_t>(m_children.size());
        // Any index is accepted: a negative one means first, one beyond the size means last.
        index = std::clamp(index, 0, size);
        m_children.insert(m_children.begin() + index, child);
        // A child put at or before the visited one pushes that one up a place, and the position
        // follows it.
        if (m_walking && m_walkPosition != kEnd && index <= m_walkPosition)
            ++m_walkPosition;
    }

    void TakeOut(int32_t index)
    {
        if (index < 0)
            return;
        m_children.erase(m_children.begin() + index);
        if (!m_walking || m_walkPosition == kEnd)
            return;
        if (index == m_walkPosition) {
            m_walkPosition = index - 1; // the end when it was the first child
            m_currentRemoved = true;
        } else if (index < m_walkPosition) {
            --m_walkPosition;
        }
    }

    std::vector<T*> m_children;
    int32_t m_walkPosition = kEnd;
    bool m_walking = false;
    bool m_currentRemoved = false;
};

} // namespace Diagram
