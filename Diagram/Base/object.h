#pragma once

#include <Diagram/Base/interface.h>
#include <Diagram/Base/objectdiagram.h>

#include <qnCore/qnCommon/castcache.h>

#include <QString>

#include <cstdint>
#include <type_traits>

namespace Diagram {

class CDiagram;
class CManagerEditor;
class IObjectChildrenBase;
class IObjectContextMenu;
class IObjectDraw;
class IObjectHitTest;
class IObjectMove;
class IObjectSelect;
class IObjectSize;
class IObjectHover;

// Base of every diagram element: a tree node whose behaviour lives in interface objects declared
// in nine fixed slots. Containers never delete; an object deletes itself in Destroy.
class CObject : public Interface<CObject>::Declaration<IObjectChildrenBase*>,
                public Interface<CObject>::Declaration<IObjectContextMenu*>,
                public Interface<CObject>::Declaration<IObjectDraw*>,
                public Interface<CObject>::Declaration<IObjectHitTest*>,
                public Interface<CObject>::Declaration<IObjectMove*>,
                public Interface<CObject>::Declaration<IObjectSelect*>,
                public Interface<CObject>::Declaration<IObjectSize*>,
                public Interface<CObject>::Declaration<IObjectDiagram*>,
                public Interface<CObject>::Declaration<IObjectHover*>,
                public IObjectDiagram
{
public:
    template <class I>
    using Slot = Interface<CObject>::Declaration<I*>;

    CObject();
    CObject(const CObject&) = delete;
    CObject& operator=(const CObject&) = delete;
    ~CObject() override;

    // Declaration slots.
    template <class I>
    void Declare(I* p)
    {
        DeclareInterfaceSlot<I, CObject>(static_cast<Slot<I>&>(*this), this, p);
    }
    template <class I>
    void Undeclare()
    {
        UndeclareInterfaceSlot<I, CObject>(static_cast<Slot<I>&>(*this), this);
    }
    // The declared interface for the nine slot types (null when the slot is empty, whatever the
    // class derives from), the object itself for CObject, otherwise a run-time cast (remembered
    // by type: parents and ancestors are asked for at every layout step).
    template <class T>
    T* GetInterface()
    {
        if constexpr (std::is_same_v<T, CObject>)
            return this;
        else if constexpr (std::is_base_of_v<Slot<T>, CObject>)
            return static_cast<Slot<T>&>(*this).GetDeclared();
        else
            return Quenta::CachedCast<T>(this);
    }
    template <class T>
    bool HasInterface()
    {
        return GetInterface<T>() != nullptr;
    }

    // Virtual operations, in the order the library calls them.
    virtual void OnCreate() {}
    virtual void OnAttach() {}
    virtual void ConnectNotifiers() {}
    virtual void Recalculate() {}
    virtual void SetDestroying() { m_destroying = true; }
    virtual void Remove();
    virtual void Destroy();
    virtual void OnParentSet(CObject* oldParent, CObject* newParent) {}
    virtual void OnParentChanging(CObject* oldParent, CObject* newParent) {}
    virtual void OnParentChanged(CObject* oldParent, CObject* newParent) {}
    // Run for every object of a subtree that got a new parent: what follows an ancestor
    // re-attaches.
    virtual void OnAncestorsChanged() {}

    // Queries and plain setters.
    CObject* GetParent() const { return m_parent; }
    // The editor of the object's diagram, null without one.
    CManagerEditor* GetEditor() const;
    CObject* GetRoot();
    IObjectChildrenBase* GetParentChildren() const;
    template <class T>
    T* GetAncestor() const
    {
        for (CObject* a = m_parent; a; a = a->m_parent) {
            if (T* t = a->GetInterface<T>())
                return t;
        }
        return nullptr;
    }
    int32_t GetId() const { return m_id; }
    void SetId(int32_t id);
    int32_t GetExternalId() const { return m_externalId; }
    void SetExternalId(int32_t id) { m_externalId = id; }
    QString GetName() const { return m_name; }
    void SetName(const QString& name);
    int32_t GetTypeCode() const { return m_typeCode; }
    void SetTypeCode(int32_t code) { m_typeCode = code; }
    int32_t GetLayer() const { return m_layer; }
    void SetLayer(int32_t layer) { m_layer = layer; }
    bool IsInitialised() const { return m_initialised; }
    bool IsDestroying() const { return m_destroying; }
    bool GetBringToFront() const { return m_bringToFront; }
    void SetBringToFront(bool on) { m_bringToFront = on; }
    bool IsReparentable() const { return m_reparentable; }
    void SetReparentable(bool on) { m_reparentable = on; }
    void SetNotify(bool on) { m_notify = on; }
    bool IsNotifyEnabled() const { return m_notify && !m_destroying; }
    CObject* GetNotifyTarget() const { return m_notifyTarget; }
    void SetNotifyTarget(CObject* target) { m_notifyTarget = target; }
    bool TakeChangedFlag();
    // Creation order, used wherever equal entries need a fixed order.
    uint64_t GetSerial() const { return m_serial; }

    // Tree operations.
    void SetParent(CObject* parent);
    bool ChangeParent(CObject* parent);
    bool MoveToParent(CObject* parent);
    void Update();
    void UpdateHierarchy();
    void RemoveHierarchy();
    void DestroyHierarchy();
    void BringToFrontChain(CObject* start);
    // Grows the nearest enclosing area to contain this object, and so on outward while areas grow.
    void GrowEnclosingAreas();
    // The same for every descendant, innermost first.
    void GrowEnclosingAreasOfDescendants();

    // The object of class T that this object's diagram holds under the id, made visible and left
    // where it stands, or else a new T with the id added to this object's children. Null when
    // this object takes no children (isNew unchanged) or refuses the new one. isNew is the
    // object's changed flag, true exactly once after construction. Defined in
    // objectgetorcreatechild.h.
    template <class T>
    T* GetOrCreateChild(int32_t id, bool& isNew);

    // Moves the id and name of this object between diagram indexes.
    void LeaveDiagramIndex();
    void JoinDiagramIndex();

    struct SerialLess {
        bool operator()(const CObject* a, const CObject* b) const
        {
            return a->m_serial < b->m_serial;
        }
    };

private:
    CObject* m_parent = nullptr;
    bool m_initialised = false;
    bool m_destroying = false;
    bool m_bringToFront = true;
    bool m_reparentable = false;
    int32_t m_id = -1;
    int32_t m_externalId = -1;
    QString m_name;
    int32_t m_typeCode = 0;
    int32_t m_layer = 0;
    bool m_notify = false;
    bool m_changed = true;
    CObject* m_notifyTarget;
    bool m_updating = false;
    uint64_t m_serial;

    friend class CDiagram;
};

} // namespace Diagram
