#pragma once

#include <qnOrm/unitOfWork/objectQueue/objectqueuecontaineritem.h>

#include <qnCore/qnDataStructures/pointermap.h>
#include <qnCore/qnDataStructures/smartObject/ismartobject.h>

#include <list>
#include <map>
#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

namespace ModelMap
{
class CEntityMap;
class CModelEntityPriorityLevel;
class IModelStaticMap;
} // namespace ModelMap

namespace UnitOfWork
{

// The entries of an object queue: by object, and in priority groups of one entity each, in
// ascending priority level. The container owns its entries; each entry holds its object alive
// in the graph memory manager on the container's behalf.
class CObjectQueueContainer : public Quenta::SmartObject3::ISmartObject
{
public:
    // The group of an entity: its priority level, then its registration order in the model map,
    // so that groups of one level come in a fixed order from run to run.
    struct stGroupKey {
        long level;
        int registration;
        const char* type;

        bool operator<(const stGroupKey& other) const;
    };
    typedef std::list<CObjectQueueContainerItem*> TItemList;
    typedef std::map<stGroupKey, TItemList> TGroups;

    // The entries by object: looked up for every object at every step of a load and a commit.
    typedef Containers::CPointerMap<IOrmObject, CObjectQueueContainerItem*> TObjects;

    CObjectQueueContainer(const ModelMap::IModelStaticMap& staticMap,
                          const ModelMap::CModelEntityPriorityLevel& levels);
    ~CObjectQueueContainer() override;

    // A null object does nothing and answers null; a queued object takes the new state and
    // keeps its group; any other gets a new entry at the end of its group. An unknown type
    // throws before anything changes.
    CObjectQueueContainerItem* SetObjectState(IOrmObject* pObject, int state);
    // False for a null or absent object.
    bool RemoveObject(IOrmObject* pObject);
    bool ContainsObject(IOrmObject* pObject) const;
    // 0 when absent.
    int GetQueuedState(IOrmObject* pObject) const;
    CObjectQueueContainerItem* GetItem(IOrmObject* pObject) const;
    void Clear();
    bool IsEmpty() const { return m_objects.GetCount() == 0; }
    unsigned int GetCount() const { return static_cast<unsigned int>(m_objects.GetCount()); }

    const ModelMap::CEntityMap& GetEntityMap(const IOrmObject* pObject) const;
    const ModelMap::CEntityMap& GetEntityMap(const char* type) const;
    const ModelMap::IModelStaticMap& GetStaticMap() const { return m_staticMap; }

    // The commit run takes entries out of the group lists while it works; they stay queued.
    TGroups& GetPriorityGroups() { return m_groups; }
    const TGroups& GetPriorityGroups() const { return m_groups; }
    const TObjects& GetObjects() const { return m_objects; }
    // The key of the group an object of that type goes to.
    stGroupKey GetGroupKey(const char* type) const;
    // While set, a removed entry leaves the object map but stays in its group list and in
    // memory, and keeps its object alive, so that a commit run's lists and journal never point
    // at freed entries or objects; clearing the flag takes such entries out of the lists and
    // frees them.
    void SetRetainRemovedItems(bool bRetain);

private:
    CObjectQueueContainer(const CObjectQueueContainer&) = delete;
    CObjectQueueContainer& operator=(const CObjectQueueContainer&) = delete;

    void ReleaseReference(CObjectQueueContainerItem* pItem);
    void ReleaseItem(CObjectQueueContainerItem* pItem);

    TObjects m_objects;
    TGroups m_groups;
    const ModelMap::IModelStaticMap& m_staticMap;
    const ModelMap::CModelEntityPriorityLevel& m_levels;
    std::map<const char*, int> m_registration;
    bool m_bRetainRemoved = false;
    std::vector<CObjectQueueContainerItem*> m_retained;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
