/*
 * Turns requests to attach, remove or detach objects into queued states held by
 * CObjectQueueContainer. A request first works out the object's present state from two sources,
 * its filing in the identity map and its entry in the container, and that state decides what is
 * written back. Removal then walks the object's associations and queues for delete what the
 * cascading aliases reach. The container and the identity map must agree on an object, since a
 * filed object with an unknown queued state is an error here.
 */
#include <qnOrm/unitOfWork/objectQueue/objectqueue.h>

#include <qnOrm/unitOfWork/objectQueue/objectqueuecontainer.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/utility/ormexception.h>

#include <vector>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

typedef CObjectQueueContainerItem Item;

} // namespace

// The container keeps references to the static map and the levels, so both must outlive the queue;
// the identity map is held as a plain pointer and may be null.
CObjectQueue::CObjectQueue(const ModelMap::IModelStaticMap& staticMap,
                           const ModelMap::CModelEntityPriorityLevel& levels,
                           IOrmIdentityMap* pIdentityMap)
    : m_pIdentityMap(pIdentityMap), m_pContainer(new CObjectQueueContainer(staticMap, levels))
{
}

// Defined here because the container is an incomplete type in the header, and its unique_ptr needs
// the full type to delete it.
CObjectQueue::~CObjectQueue() = default;

void CObjectQueue::TestObjectCorrectness(IOrmObject* pObject) const
{
    if (pObject == nullptr) {
        QN_THROW(MakeOrmException(L"NULL object passed to UOW queue",
                                  L"NULL ptr can't be handled by UOW QUEUE]"));
    }
}

// Without an identity map no object counts as filed, so its state can be only unmanaged or new. An
// object filed in a different identity map counts as unfiled too.
bool CObjectQueue::IsInIdentityMap(IOrmObject* pObject) const
{
    // The identity map links every object it files to itself.
    return m_pIdentityMap != nullptr &&
           pObject->GetObjectHolder().GetOwnerIdentityMap() == m_pIdentityMap;
}

TenmObjectState CObjectQueue::GetObjectState(IOrmObject* pObject) const
{
    TestObjectCorrectness(pObject);
    // Must follow the null test, because the filing check dereferences the object.
    const bool bFiled = IsInIdentityMap(pObject);
    const bool bQueued = m_pContainer->ContainsObject(pObject);
    const int state = m_pContainer->GetQueuedState(pObject);
    // For an unfiled object the queued state matters only as zero or not: no entry gives 0 and
    // unmanaged, an entry gives new.
    if (!bFiled)
        return state == 0 ? ObjectStateUnmanaged : ObjectStateNew;
    if (!bQueued)
        return ObjectStateManaged;
    // The cast relies on TenmObjectState numbering its values as the queued states 1 to 3 do.
    // State 4, used inside a commit run, falls outside the range and throws for a filed object.
    if (state >= Item::QueuedInsert && state <= Item::QueuedDelete)
        return static_cast<TenmObjectState>(state);
    QN_THROW(MakeOrmException(L"Invalid UOW object state",
                              L"Unknown object state [idmap:%d, uow:%d, state: %d]", 1, 1, state));
}

void CObjectQueue::Attach(IOrmObject* pObject)
{
    TestObjectCorrectness(pObject);
    const TenmObjectState state = GetObjectState(pObject);
    switch (state) {
    case ObjectStateUnmanaged:
        m_pContainer->SetObjectState(pObject, Item::QueuedInsert);
        break;
    case ObjectStateNew:
    case ObjectStateModified:
        break;
    case ObjectStateRemoved: {
        // The entry exists here, since the removed state comes from a filed object with a queued
        // state.
        Item* pItem = m_pContainer->GetItem(pObject);
        // The first state survives later changes, so 1 then 3 goes back to 1, and 2 then 3 goes
        // back to 2. A managed object removed directly has first state 3 and comes back as 2, an
        // update.
        pItem->SetState(pItem->GetFirstState() == Item::QueuedInsert ? Item::QueuedInsert
                                                                     : Item::QueuedUpdate);
        break;
    }
    case ObjectStateManaged:
        m_pContainer->SetObjectState(pObject, Item::QueuedUpdate);
        break;
    default:
        QN_THROW(MakeOrmException(L"Unknown object state",
                                  L"UOWC container returns unknown object state [%d]",
                                  static_cast<int>(state)));
    }
}

void CObjectQueue::Remove(IOrmObject* pObject)
{
    TestObjectCorrectness(pObject);
    if (GetObjectState(pObject) == ObjectStateUnmanaged)
        return;
    // Marked before the cascade, so that an association leading back to a filed object finds it
    // already removed.
    m_pContainer->SetObjectState(pObject, Item::QueuedDelete);
    Cascade(pObject);
}

void CObjectQueue::Cascade(IOrmObject* pObject)
{
    const ModelMap::CEntityMap& entity = m_pContainer->GetEntityMap(pObject);
    for (const ModelMap::CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
        if (pAssociation->HasOwnerAlias() && pAssociation->GetOwnerAlias().bCascadeRemove)
            CascadeThroughAlias(pObject, pAssociation->GetOwnerAlias());
    }
    for (const ModelMap::CAssociationMap* pAssociation : entity.GetInverseAssociationList()) {
        if (pAssociation->HasInverseAlias() && pAssociation->GetInverseAlias().bCascadeRemove)
            CascadeThroughAlias(pObject, pAssociation->GetInverseAlias());
    }
}

void CObjectQueue::CascadeThroughAlias(IOrmObject* pObject,
                                       const ModelMap::CAssociationAliasMap& alias)
{
    IOrmObjectAssociation& holder =
        pObject->GetAssociationList().GetAssociationHolder(alias.GetStaticType());
    if (holder.IsToMany()) {
        // The collection is copied first: it keeps the objects alive while the walk goes on.
        COrmObjectCollectionContainer objects = holder.GetAssociatedBaseObjectsArray(false);
        std::vector<IOrmObject*> targets;
        // An element that is not an IOrmObject becomes null here, and CascadeTo throws for it.
        for (const auto* pElement : objects)
            targets.push_back(dynamic_cast<IOrmObject*>(pElement->m_pElement));
        for (IOrmObject* pTarget : targets)
            CascadeTo(pTarget);
    } else {
        COrmObjectSingleContainer object = holder.GetAssociatedBaseObject(false, false);
        if (!object.IsEmpty())
            CascadeTo(object.Get());
    }
}

void CObjectQueue::CascadeTo(IOrmObject* pObject)
{
    // A filed object already queued for delete is passed over with its associations, which ends
    // cycles among such objects.
    if (pObject != nullptr && GetObjectState(pObject) == ObjectStateRemoved)
        return;
    TestObjectCorrectness(pObject);
    if (GetObjectState(pObject) == ObjectStateUnmanaged)
        return;
    m_pContainer->SetObjectState(pObject, Item::QueuedDelete);
    Cascade(pObject);
}

// Takes out this one entry without a cascade and leaves the identity map alone, so a filed object
// reads as managed again.
bool CObjectQueue::Detach(IOrmObject* pObject)
{
    TestObjectCorrectness(pObject);
    return m_pContainer->RemoveObject(pObject);
}

void CObjectQueue::Clear()
{
    m_pContainer->Clear();
}

bool CObjectQueue::IsEmpty() const
{
    return m_pContainer->IsEmpty();
}

// Counts the container's object map, so entries retained after removal are not included.
unsigned int CObjectQueue::GetCount() const
{
    return m_pContainer->GetCount();
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
