#pragma once

#include <set>

// Base of every interface object: the objects that declare it, and the first of them, which the
// interface works on.
template <class O>
class Interface
{
public:
    // One declaration slot of an owner: the interface object the owner currently offers for a type.
    template <class P, class = void, class = void>
    class Declaration
    {
    public:
        virtual ~Declaration() = default;

        P GetDeclared() const { return m_declared; }
        // The declared interface seen as its base, usable where its type is incomplete.
        Interface* GetDeclaredBase() const { return m_base; }
        void SetDeclared(P p, Interface* base)
        {
            m_declared = p;
            m_base = base;
        }

    private:
        P m_declared = nullptr;
        Interface* m_base = nullptr;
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

// Puts interface p into an owner's slot for I; shared by the diagram objects and the editor.
template <class I, class O>
void DeclareInterfaceSlot(typename Interface<O>::template Declaration<I*>& slot, O* owner, I* p)
{
    if (slot.GetDeclared() == p)
        return;
    if (Interface<O>* current = slot.GetDeclaredBase())
        current->DetachOwner(owner);
    Interface<O>* base = nullptr;
    if (p)
        base = static_cast<Interface<O>*>(p);
    slot.SetDeclared(p, base);
    if (base)
        base->AttachOwner(owner);
}

// Base of a concrete interface I: declares itself on the owner given at construction and empties
// the slot of every owner when it dies, so that no object keeps a dangling interface pointer.
template <class I, class O>
class InterfaceConcrete : public Interface<O>
{
public:
    explicit InterfaceConcrete(O* owner)
    {
        if (owner)
            owner->template Declare<I>(static_cast<I*>(this));
    }

    ~InterfaceConcrete() override
    {
        const std::set<O*> owners = this->GetOwners();
        for (O* owner : owners)
            owner->template Declare<I>(nullptr);
    }
};
