#pragma once

#include <qnOrm/ormObject/associations/associationinverseholderbase.h>

#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

namespace Quenta
{
namespace Orm
{

// The inverse side of a one-to-one association: the one object of class C (entity tag CTag)
// whose foreign key through AssociationTag is the owner's key, loaded lazily by that key. At most
// one partner exists, so an attach sets it and marks the side read; a load that finds several
// keeps the first in the store's order.
template <class C, class CTag, class AssociationTag,
          class MM = Quenta::SmartObject3::CMemoryManagerGraphImpl>
class AssociationInverseOneHolder : public AssociationInverseHolderBase<CTag, AssociationTag>
{
public:
    typedef Quenta::SmartObject3::CSingleContainer<C, MM, IOrmObject> Container;

    void SetOwnerObject(IOrmObject* pOwner) override { m_container.SetOwner(pOwner); }
    bool IsToMany() const override { return false; }

    COrmObjectSingleContainer GetAssociatedBaseObject(bool, bool bForce) override
    {
        Load(bForce);
        COrmObjectSingleContainer result;
        if (!m_container.IsEmpty())
            result.Attach(static_cast<IOrmObject*>(m_container.Get()));
        return result;
    }
    void AttachAssociatedObject(IOrmObject* pObject) override
    {
        Container typed;
        typed.Attach(pObject);
        m_container = typed;
        this->m_bNeedsLoad = false;
    }
    void RemoveAssociatedObject() override
    {
        this->m_bNeedsLoad = false;
        m_container.Release();
    }
    bool HasAssociatedObject() const override
    {
        return !this->m_bNeedsLoad && !m_container.IsEmpty();
    }
    bool HasAnyAssociatedObject() const override { return HasAssociatedObject(); }

    Container& Get(bool bReload)
    {
        Load(bReload);
        return m_container;
    }
    Container& GetAssociatedObject(bool bReload) { return Get(bReload); }
    // The partner held now, without reading.
    const Container& GetContainer() const { return m_container; }
    // The partner from now on (none for an empty container); the side counts as read.
    void Set(const Container& container)
    {
        this->m_bNeedsLoad = false;
        m_container = container;
    }

private:
    void Load(bool bForce)
    {
        COrmObjectCollectionContainer found;
        if (!this->LoadByOwnerKey(m_container.GetOwner(), bForce, found))
            return;
        // A list of another class is refused before the partner changes.
        this->template CheckElements<C>(found);
        if (found.GetCount() == 0) {
            m_container.Release();
        } else {
            Container first;
            first.Attach(found.Get(0).Get());
            m_container = first;
        }
        this->m_bNeedsLoad = false;
    }

    Container m_container;
};

} // namespace Orm
} // namespace Quenta
