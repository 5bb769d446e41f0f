#pragma once

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/associations/associationsupport.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/primarykey0.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnDataStructures/smartObject/collectioncontainer.h>
#include <qnCore/qnDataStructures/smartObject/innercontainerstl.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

#include <vector>

namespace Quenta
{
namespace Orm
{

// The inverse side of a one-to-many association: the objects of class C (entity tag CTag) whose
// foreign key through AssociationTag is the owner's key, loaded lazily by that key; objects
// attached in memory count as loaded.
template <class C, class CTag, class AssociationTag,
          class MM = Quenta::SmartObject3::CMemoryManagerGraphImpl>
class AssociationInverseManyHolder : public IOrmObjectAssociation
{
public:
    typedef Quenta::SmartObject3::CSingleContainer<C, MM, IOrmObject> Container;
    typedef Quenta::SmartObject3::CCollectionContainer<C, Quenta::SmartObject3::CInnerContainerStl,
                                                       std::vector, MM, IOrmObject>
        Collection;

    IOrmObjectPrimaryKey& GetKey(TenmSerializationMode) override { return m_key; }
    IOrmObjectPrimaryKey& GetKeyForUpdate() override
    {
        m_bNeedsLoad = true;
        return m_key;
    }
    void SetOwnerObject(IOrmObject* pOwner) override { m_collection.SetOwner(pOwner); }
    bool IsModified() const override { return false; }
    void SetModified() override {}
    void AcceptChanges() override {}
    bool IsKeyNull() const override { return true; }
    bool IsKeyEmpty() const override { return true; }
    bool IsOwnerSide() const override { return false; }
    bool IsToMany() const override { return true; }
    const char* GetAssociationTag() const override { return StaticTypeOf<AssociationTag>(); }
    bool IsSelfReferring() const override { return false; }
    bool IsRequired() const override { return false; }
    bool IsLoaded() const override { return m_bNeedsLoad; }

    // A new collection of the held objects, in order.
    COrmObjectCollectionContainer GetAssociatedBaseObjectsArray(bool bForce) override
    {
        Load(bForce);
        COrmObjectCollectionContainer result;
        for (const auto* pElement : m_collection)
            result.Add(pElement->m_pElement);
        return result;
    }
    void AttachAssociatedObject(IOrmObject* pObject) override
    {
        Container typed;
        typed.Attach(pObject);
        m_bNeedsLoad = false;
        if (pObject != nullptr)
            m_collection.Add(pObject);
    }
    void RemoveAssociatedObject(IOrmObject* pObject) override
    {
        if (pObject != nullptr && m_collection.Contains(pObject))
            m_collection.Remove(pObject);
    }
    bool HasAssociatedObject(IOrmObject* pObject) const override
    {
        return pObject != nullptr && m_collection.Contains(pObject);
    }
    bool HasAnyAssociatedObject() const override { return m_collection.GetCount() > 0; }

    Collection& Get(bool bReload)
    {
        Load(bReload);
        return m_collection;
    }
    bool Has(const Container& object) const { return HasAssociatedObject(object.Get()); }
    void Add(const Container& object) { AttachAssociatedObject(object.Get()); }
    void Remove(const Container& object) { RemoveAssociatedObject(object.Get()); }

private:
    void Load(bool bForce)
    {
        if (!(m_bNeedsLoad || bForce))
            return;
        IOrmObject* pOwner = AssociationSupport::GetOwnerObject(m_collection.GetOwner());
        IOrmEntityManager* pManager = pOwner != nullptr ? pOwner->GetOwnerEntityManager() : nullptr;
        if (pManager == nullptr)
            return;
        COrmObjectCollectionContainer found;
        if (!AssociationSupport::LoadByParentKey(*pManager, StaticTypeOf<CTag>(),
                                                 StaticTypeOf<AssociationTag>(),
                                                 pOwner->GetPrimaryKey(), found))
            return;
        // The result is checked before the held objects are let go.
        std::vector<IOrmObject*> objects;
        for (const auto* pElement : found) {
            IOrmObject* pObject = dynamic_cast<IOrmObject*>(pElement->m_pElement);
            Container typed;
            typed.Attach(pObject);
            objects.push_back(pObject);
        }
        m_collection.GetInner()->Clear();
        for (IOrmObject* pObject : objects)
            m_collection.Add(pObject);
        m_bNeedsLoad = false;
    }

    bool m_bNeedsLoad = true;
    Collection m_collection;
    PrimaryKey0<void> m_key;
};

} // namespace Orm
} // namespace Quenta
