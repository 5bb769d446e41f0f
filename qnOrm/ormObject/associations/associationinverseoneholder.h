#pragma once

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/associations/associationsupport.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/primarykey0.h>
#include <qnOrm/utility/statictypeof.h>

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
class AssociationInverseOneHolder : public IOrmObjectAssociation
{
public:
    typedef Quenta::SmartObject3::CSingleContainer<C, MM, IOrmObject> Container;

    IOrmObjectPrimaryKey& GetKey(TenmSerializationMode) override { return m_key; }
    IOrmObjectPrimaryKey& GetKeyForUpdate() override
    {
        m_bNeedsLoad = true;
        return m_key;
    }
    void SetOwnerObject(IOrmObject* pOwner) override { m_container.SetOwner(pOwner); }
    bool IsModified() const override { return false; }
    void SetModified() override {}
    void AcceptChanges() override {}
    bool IsKeyNull() const override { return true; }
    bool IsKeyEmpty() const override { return true; }
    bool IsOwnerSide() const override { return false; }
    bool IsToMany() const override { return false; }
    const char* GetAssociationTag() const override { return StaticTypeOf<AssociationTag>(); }
    bool IsSelfReferring() const override { return false; }
    bool IsRequired() const override { return false; }
    bool IsLoaded() const override { return m_bNeedsLoad; }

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
        m_bNeedsLoad = false;
    }
    void RemoveAssociatedObject() override
    {
        m_bNeedsLoad = false;
        m_container.Release();
    }
    bool HasAssociatedObject() const override { return !m_bNeedsLoad && !m_container.IsEmpty(); }
    bool HasAnyAssociatedObject() const override { return HasAssociatedObject(); }

    Container& Get(bool bReload)
    {
        Load(bReload);
        return m_container;
    }

private:
    void Load(bool bForce)
    {
        if (!(m_bNeedsLoad || bForce))
            return;
        IOrmObject* pOwner = AssociationSupport::GetOwnerObject(m_container.GetOwner());
        IOrmEntityManager* pManager = pOwner != nullptr ? pOwner->GetOwnerEntityManager() : nullptr;
        if (pManager == nullptr)
            return;
        COrmObjectCollectionContainer found;
        if (!AssociationSupport::LoadByParentKey(*pManager, StaticTypeOf<CTag>(),
                                                 StaticTypeOf<AssociationTag>(),
                                                 pOwner->GetPrimaryKey(), found))
            return;
        Container typed;
        if (found.GetCount() > 0)
            typed.Attach(dynamic_cast<IOrmObject*>(found.Get(0).Get()));
        m_container = typed;
        m_bNeedsLoad = false;
    }

    bool m_bNeedsLoad = true;
    Container m_container;
    PrimaryKey0<void> m_key;
};

} // namespace Orm
} // namespace Quenta
