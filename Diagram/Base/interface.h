#pragma once

#include <set>

// Base of every interface object: the objects that declare it, and the first of them, which the
// interface works on.
template <class O>
class Interface
{
public:
    // One declaration slot of an owner: the interface object the owner currently offers for a type.
    // The slot holds the interface as its base and turns it into P only when asked: an interface
    // declares itself from its base constructor, before it is a P, and the cast is made where P
    // is complete, so slots can be read where it is not.
    template <class P, class = void, class = void>
    class Declaration
    {
    public:
        using Cast = P (*)(Interface*);

        virtual ~Declaration() = default;

        P GetDeclared() const { return m_base ? m_cast(m_base) : nullptr; }
        // The declared interface seen as its base, usable where its type is incomplete.
        Interface* GetDeclaredBase() const { return m_base; }
        void SetDeclared(Interface* base, Cast cast)
        {
            m_base = base;
            m_cast = base ? cast : nullptr;
            m_attached = false;
        }
        // Whether the owner is among the declared interface's owners: only then does the
        // interface empty the slot when it dies, so only then may the owner reach it to leave.
        bool IsAttached() const { return m_attached; }
        void Attach(O* owner)
        {
            if (m_base && !m_attached) {
                m_base->AttachOwner(owner);
                m_attached = true;
            }
        }
        // Leaves the interface's owners; the pointer stays in the slot.
        void Detach(O* owner)
        {
            if (m_base && m_attached) {
                m_base->DetachOwner(owner);
                m_attached = false;
            }
        }

    private:
        Interface* m_base = nullptr;
        Cast m_cast = nullptr;
        bool m_attached = false;
    };

    Interface() = default;
    Interface(const Interface&) = delete;
    Interface& operator=(const Interface&) = delete;
    virtual ~Interface() = default;

    O* GetPrimaryOwner() const { return m_primaryOwner; }
    const std::set<O*>& GetOwners() const { return m_owners; }
    bool IsOwnedBy(const O* owner) const { return m_owners.count(const_cast<O*>(owner)) != 0; }

    // Bookkeeping of the declare operation; the primary owner is never reset.
    void AttachOwner(O* owner)
    {
        if (!m_primaryOwner)
            m_primaryOwner = owner;
        m_owners.insert(owner);
    }
    void DetachOwner(O* owner) { m_owners.erase(owner); }

private:
    std::set<O*> m_owners;
    O* m_primaryOwner = nullptr;
};

// Turns a declared base back into its interface, through B, the class the base was taken from.
template <class I, class O, class B = Interface<O>>
I* CastDeclaredInterface(Interface<O>* base)
{
    return static_cast<I*>(static_cast<B*>(base));
}

// Puts the interface seen as base into an owner's slot for I; cast turns it back into an I.
// Only base pointers are compared, so an interface can be declared while it is still being built
// and taken out while it is being destroyed.
template <class I, class O>
void DeclareInterfaceBase(typename Interface<O>::template Declaration<I*>& slot, O* owner,
                          Interface<O>* base, I* (*cast)(Interface<O>*))
{
    if (slot.GetDeclaredBase() != base) {
        slot.Detach(owner);
        slot.SetDeclared(base, cast);
    }
    // Declaring again after an undeclare makes the owner one again.
    slot.Attach(owner);
}

// Takes the owner out of the owners of the interface in its slot for I; the pointer stays.
template <class I, class O>
void UndeclareInterfaceSlot(typename Interface<O>::template Declaration<I*>& slot, O* owner)
{
    slot.Detach(owner);
}

// Puts interface p into an owner's slot for I; shared by the diagram objects and the editor.
template <class I, class O>
void DeclareInterfaceSlot(typename Interface<O>::template Declaration<I*>& slot, O* owner, I* p)
{
    Interface<O>* base = nullptr;
    if (p)
        base = static_cast<Interface<O>*>(p);
    DeclareInterfaceBase<I, O>(slot, owner, base, &CastDeclaredInterface<I, O>);
}

// Base of a concrete interface I: declares itself on the owner given at construction and empties
// the slot of every owner when it dies, so that no object keeps a dangling interface pointer.
// Neither step calls the owner or needs the I part to exist: the owner's slot is set directly.
template <class I, class O>
class InterfaceConcrete : public Interface<O>
{
public:
    explicit InterfaceConcrete(O* owner)
    {
        if (owner)
            DeclareInterfaceBase<I, O>(SlotOf(owner), owner, this,
                                       &CastDeclaredInterface<I, O, InterfaceConcrete>);
    }

    ~InterfaceConcrete() override
    {
        const std::set<O*> owners = this->GetOwners();
        for (O* owner : owners)
            DeclareInterfaceBase<I, O>(SlotOf(owner), owner, nullptr, nullptr);
    }

private:
    static typename Interface<O>::template Declaration<I*>& SlotOf(O* owner)
    {
        return static_cast<typename Interface<O>::template Declaration<I*>&>(*owner);
    }
};
