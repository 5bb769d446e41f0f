/*
 * Keeps the queue's entries in two structures that must stay in step: a map by object for lookups,
 * and ordered group lists for the commit to work through. A new entry goes into both and takes a
 * reference on its object in the graph memory manager. A removed one leaves the map at once, then
 * is either freed or, while retention is on, parked until the flag is cleared. Releasing an object
 * comes last, because it can destroy further objects.
 */
#include <qnOrm/unitOfWork/objectQueue/objectqueuecontainer.h>

#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/modelmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/utility/imodelstaticmap.h>
#include <qnOrm/utility/modelentityprioritylevel.h>

#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>

#include <algorithm>
#include <climits>
#include <memory>
#include <set>
#include <tuple>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

Quenta::SmartObject3::CMemoryManagerGraphImpl& Graph()
{
    return *Quenta::SmartObject3::CMemoryManagerGraphImpl::Instance();
}

} // namespace

// Level decides first, then registration: (1, 5) sorts before (2, 0), and (1, 0) before (1, 5).
// The type is compared by address, not by text, and decides only between keys equal in both
// numbers.
bool CObjectQueueContainer::stGroupKey::operator<(const stGroupKey& other) const
{
    return std::tie(level, registration, type) <
           std::tie(other.level, other.registration, other.type);
}

CObjectQueueContainer::CObjectQueueContainer(const ModelMap::IModelStaticMap& staticMap,
                                             const ModelMap::CModelEntityPriorityLevel& levels)
    : m_staticMap(staticMap), m_levels(levels)
{
    if (const ModelMap::CModelMap* pModelMap = staticMap.GetModelMap()) {
        int position = 0;
        // A type met twice keeps its first position. Without a model map the table stays empty,
        // and the types of one level are ordered by address.
        for (const ModelMap::CEntityMap* pEntity : pModelMap->GetEntities())
            m_registration.emplace(pEntity->GetStaticType(), position++);
    }
    // The entries' references name the container as their owner; its own reference is given back
    // last, in the destructor.
    Graph().AddReference(this, nullptr, nullptr);
}

CObjectQueueContainer::~CObjectQueueContainer()
{
    // With the flag still set, Clear would park the entries instead of freeing them.
    SetRetainRemovedItems(false);
    Clear();
    Graph().ReleaseReference(this, nullptr, nullptr, false, false);
}

CObjectQueueContainer::stGroupKey CObjectQueueContainer::GetGroupKey(const char* type) const
{
    const long level = m_levels.GetPrioritLevel(type);
    const auto registration = m_registration.find(type);
    // An unregistered type gets INT_MAX and so sorts behind the registered types of its level.
    return stGroupKey{level, registration != m_registration.end() ? registration->second : INT_MAX,
                      type};
}

CObjectQueueContainerItem* CObjectQueueContainer::SetObjectState(IOrmObject* pObject, int state)
{
    if (pObject == nullptr)
        return nullptr;
    // Only the current state changes. An entry created with 1 and set to 3 keeps first state 1,
    // which CObjectQueue::Attach reads to restore it.
    if (CObjectQueueContainerItem* const* pFound = m_objects.Find(pObject)) {
        (*pFound)->SetState(state);
        return *pFound;
    }
    const stGroupKey key = GetGroupKey(pObject->GetObjectType());
    TItemList& group = m_groups[key];
    auto pItem = std::make_unique<CObjectQueueContainerItem>(pObject, state);
    group.push_back(pItem.get());
    // If the map insert fails, the unique_ptr frees the entry, so its pointer must leave the list
    // too; it was just appended, so it is the last one.
    try {
        m_objects.Insert(pObject, pItem.get());
    } catch (...) {
        group.pop_back();
        throw;
    }
    Graph().AddReference(pObject, pItem.get(), this);
    // From here the container owns the entry through the raw pointers in the map and the list.
    return pItem.release();
}

void CObjectQueueContainer::ReleaseReference(CObjectQueueContainerItem* pItem)
{
    Graph().ReleaseReference(pItem->GetObject(), pItem, this, true, false);
}

// The entry must already be out of the map and the lists. It is deleted after its reference is
// released, because the release still names it as the holder.
void CObjectQueueContainer::ReleaseItem(CObjectQueueContainerItem* pItem)
{
    std::unique_ptr<CObjectQueueContainerItem> item(pItem);
    ReleaseReference(pItem);
}

void CObjectQueueContainer::SetRetainRemovedItems(bool bRetain)
{
    m_bRetainRemoved = bRetain;
    if (bRetain || m_retained.empty())
        return;
    std::vector<CObjectQueueContainerItem*> items;
    items.swap(m_retained);
    const std::set<CObjectQueueContainerItem*> retained(items.begin(), items.end());
    // One pass over the groups with a set replaces a list search per entry. Entries retained by
    // Clear are in no group, and the pass simply does not meet them.
    for (auto& group : m_groups)
        group.second.remove_if(
            [&retained](CObjectQueueContainerItem* pItem) { return retained.count(pItem) != 0; });
    // Releasing one object may destroy others that it held: the lists are settled first.
    for (CObjectQueueContainerItem* pItem : items)
        ReleaseItem(pItem);
}

bool CObjectQueueContainer::RemoveObject(IOrmObject* pObject)
{
    if (pObject == nullptr)
        return false;
    CObjectQueueContainerItem* pItem = m_objects.Take(pObject);
    if (pItem == nullptr)
        return false;
    // Tells code that still holds the entry that it is out, through IsInQueue.
    pItem->LeaveQueue();
    if (m_bRetainRemoved) {
        m_retained.push_back(pItem);
        return true;
    }
    // The group is looked up before the release, which may destroy the object whose type is read
    // here. The entry can be missing from its list, because a commit run takes entries out.
    const auto group = m_groups.find(GetGroupKey(pObject->GetObjectType()));
    if (group != m_groups.end()) {
        const auto position = std::find(group->second.begin(), group->second.end(), pItem);
        if (position != group->second.end())
            group->second.erase(position);
    }
    ReleaseItem(pItem);
    return true;
}

bool CObjectQueueContainer::ContainsObject(IOrmObject* pObject) const
{
    return pObject != nullptr && m_objects.Contains(pObject);
}

int CObjectQueueContainer::GetQueuedState(IOrmObject* pObject) const
{
    const CObjectQueueContainerItem* pItem = GetItem(pObject);
    // 0 can stand for absent because the queued states start at 1.
    return pItem != nullptr ? pItem->GetState() : 0;
}

CObjectQueueContainerItem* CObjectQueueContainer::GetItem(IOrmObject* pObject) const
{
    CObjectQueueContainerItem* const* pFound =
        pObject != nullptr ? m_objects.Find(pObject) : nullptr;
    return pFound != nullptr ? *pFound : nullptr;
}

void CObjectQueueContainer::Clear()
{
    // Releasing one object may destroy others that it held; the maps are emptied first, so
    // nothing walks them while objects go.
    TObjects objects;
    objects.Swap(m_objects);
    m_groups.clear();
    // A separate pass marks the entries before the first release, so code run by a destructor
    // finds none of them still in the queue.
    objects.ForEach([](IOrmObject*, CObjectQueueContainerItem* pItem) { pItem->LeaveQueue(); });
    if (m_bRetainRemoved) {
        objects.ForEach(
            [this](IOrmObject*, CObjectQueueContainerItem* pItem) { m_retained.push_back(pItem); });
        return;
    }
    objects.ForEach([this](IOrmObject*, CObjectQueueContainerItem* pItem) { ReleaseItem(pItem); });
}

const ModelMap::CEntityMap& CObjectQueueContainer::GetEntityMap(const IOrmObject* pObject) const
{
    return GetEntityMap(pObject->GetObjectType());
}

const ModelMap::CEntityMap& CObjectQueueContainer::GetEntityMap(const char* type) const
{
    return m_staticMap.GetModelElementByType<ModelMap::CEntityMap>(type);
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
