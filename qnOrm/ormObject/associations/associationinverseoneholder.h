#pragma once

#include <qnOrm/ormObject/associations/associationinverseholderbase.h>

#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

namespace Quenta
{
namespace Orm
{

// The inverse side of a one-to-one association: the one object of class C (entity tag CTag)
// whose foreign key through AssociationTag is the owner's key, loaded lazily by that key.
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

private:
    void Load(bool bForce)
    {
        COrmObjectCollectionContainer found;
        if (!this->LoadByOwnerKey(m_container.GetOwner(), bForce, found))
            return;
        Container typed;
        if (found.GetCount() > 0)
            typed.Attach(dynamic_cast<IOrmObject*>(found.Get(0).Get()));
        m_container = typed;
        this->m_bNeedsLoad = false;
    }

    Container m_container;
};

} // namespace Orm
} // namespace Quenta
