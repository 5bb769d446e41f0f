#pragma once

#include <qnOrm/ormObject/associations/associationinverseholderbase.h>

#include <qnCore/qnDataStructures/smartObject/collectioncontainer.h>
#include <qnCore/qnDataStructures/smartObject/innercontainerstl.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>
#include <qnCore/qnDataStructures/smartObject/singlecontainer.h>

#include <memory>
#include <set>
#include <vector>

namespace Quenta
{
namespace Orm
{

// The inverse side of a one-to-many association: the objects of class C (entity tag CTag) whose
// foreign key through AssociationTag is the owner's key, loaded lazily by that key.
//
// While the owner has no key value nothing can be stored for it: what is attached is the whole
// collection and counts as read. A stored owner's collection that was never read stays pending
// when objects are attached to it; its first read loads the stored members and appends the
// attached ones the store does not list yet. Every load keeps the members that are not stored
// yet, after the loaded rows, and gives the collection a new list, so that copies handed out
// before keep theirs.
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

    // The collection, read first when due or with bReload, as an untyped handle on the same list.
    COrmObjectCollectionContainer GetAssociatedBaseObjectsArray(bool bReload) override
    {
        return COrmObjectCollectionContainer(Get(bReload));
    }
    void AttachAssociatedObject(IOrmObject* pObject) override
    {
        // The class test comes first: a wrong object changes nothing.
        C* pTyped = AssociationSupport::ToTarget<C>(pObject);
        if (this->m_bNeedsLoad && this->IsOwnerStored(m_collection.GetOwner())) {
            // The stored members are still to be read: the attached object joins them then.
            if (pTyped != nullptr && !m_collection.Contains(pObject)) {
                m_collection.Add(pObject);
                if (!m_pAttachedWhilePending)
                    m_pAttachedWhilePending.reset(new std::set<const IOrmObject*>());
                m_pAttachedWhilePending->insert(pObject);
            }
            return;
        }
        this->m_bNeedsLoad = false;
        if (pTyped != nullptr)
            m_collection.Add(pObject);
    }
    void RemoveAssociatedObject(IOrmObject* pObject) override
    {
        AssociationSupport::ToTarget<C>(pObject);
        if (pObject == nullptr || !m_collection.Contains(pObject))
            return;
        if (m_pAttachedWhilePending)
            m_pAttachedWhilePending->erase(pObject);
        m_collection.Remove(pObject);
    }
    bool HasAssociatedObject(IOrmObject* pObject) const override
    {
        return pObject != nullptr && m_collection.Contains(pObject);
    }
    bool HasAnyAssociatedObject() const override { return m_collection.GetCount() > 0; }

    // The collection, read first when due or with bReload. Copies share its list.
    Collection& Get(bool bReload)
    {
        Load(bReload);
        m_collection.GetInner();
        return m_collection;
    }
    Collection& GetAssociatedObjects(bool bReload) { return Get(bReload); }
    bool Has(const Container& object) const { return HasAssociatedObject(object.Get()); }
    bool HasAssociatedObject(const Container& object) const { return Has(object); }
    void Add(const Container& object) { AttachAssociatedObject(object.Get()); }
    void AttachAssociatedObject(const Container& object) { Add(object); }
    void Remove(const Container& object) { RemoveAssociatedObject(object.Get()); }
    void RemoveAssociatedObject(const Container& object) { Remove(object); }

private:
    typedef typename Collection::InnerContainer TypedList;

    // The held list, null while there is none (the collection's Get takes an index).
    static TypedList* ListOf(const Collection& collection)
    {
        return static_cast<const typename Collection::Single&>(collection).Get();
    }

    void Load(bool bForce)
    {
        COrmObjectCollectionContainer found;
        if (!this->LoadByOwnerKey(m_collection.GetOwner(), bForce, found))
            return;
        // Everything is checked before the held list is let go.
        this->template CheckElements<C>(found);
        std::vector<IOrmObject*> kept = MembersToKeep(found);
        Collection loaded;
        COrmObjectInnerContainer* pFound = found;
        TypedList* pTypedFound = dynamic_cast<TypedList*>(pFound);
        if (pTypedFound != nullptr && kept.empty()) {
            loaded = pTypedFound;
        } else {
            loaded.GetInner();
            for (unsigned int index = 0; index < found.GetCount(); ++index)
                loaded.Add(found.Get(index).Get());
            for (IOrmObject* pObject : kept)
                loaded.Add(pObject);
        }
        m_collection = loaded;
        if (TypedList* pList = ListOf(m_collection))
            pList->SetOwner(&m_collection);
        m_pAttachedWhilePending.reset();
        this->m_bNeedsLoad = false;
    }

    // The members a load keeps after the loaded rows, in their order: those the result lacks
    // that were attached while the collection was pending or that are not stored yet.
    std::vector<IOrmObject*> MembersToKeep(const COrmObjectCollectionContainer& found) const
    {
        std::vector<IOrmObject*> kept;
        TypedList* pList = ListOf(m_collection);
        if (pList == nullptr)
            return kept;
        for (const auto* pElement : *pList) {
            IOrmObject* pObject = pElement->m_pElement;
            if (found.Contains(pObject))
                continue;
            if ((m_pAttachedWhilePending && m_pAttachedWhilePending->count(pObject) != 0) ||
                !AssociationSupport::IsStored(*pObject))
                kept.push_back(pObject);
        }
        return kept;
    }

    Collection m_collection;
    // Compared by address only, and only against current members. Made on first use: nearly
    // every holder of a load never needs one, and a model has these holders by the hundred
    // thousand.
    std::unique_ptr<std::set<const IOrmObject*>> m_pAttachedWhilePending;
};

} // namespace Orm
} // namespace Quenta
