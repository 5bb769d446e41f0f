#pragma once

#include <qnOrm/ormObject/associations/associationinverseholderbase.h>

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
class AssociationInverseManyHolder : public AssociationInverseHolderBase<CTag, AssociationTag>
{
public:
    typedef Quenta::SmartObject3::CSingleContainer<C, MM, IOrmObject> Container;
    typedef Quenta::SmartObject3::CCollectionContainer<C, Quenta::SmartObject3::CInnerContainerStl,
                                                       std::vector, MM, IOrmObject>
        Collection;

    void SetOwnerObject(IOrmObject* pOwner) override { m_collection.SetOwner(pOwner); }
    bool IsToMany() const override { return true; }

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
        this->m_bNeedsLoad = false;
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
        COrmObjectCollectionContainer found;
        if (!this->LoadByOwnerKey(m_collection.GetOwner(), bForce, found))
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
        this->m_bNeedsLoad = false;
    }

    Collection m_collection;
};

} // namespace Orm
} // namespace Quenta
