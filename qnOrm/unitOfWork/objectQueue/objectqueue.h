#pragma once

#include <qnOrm/interfaces/iunitofwork.h>

#include <memory>

namespace Quenta
{
namespace Orm
{

class IOrmIdentityMap;
class IOrmObject;

namespace ModelMap
{
class CModelEntityPriorityLevel;
class CAssociationAliasMap;
class IModelStaticMap;
} // namespace ModelMap

namespace UnitOfWork
{

class CObjectQueueContainer;

// The unit of work of one working state: the objects the next commit inserts, updates or
// deletes, grouped by priority level and entity. An object's state combines its queued state
// with its membership of the identity map.
class CObjectQueue : public IUnitOfWork
{
public:
    CObjectQueue(const ModelMap::IModelStaticMap& staticMap,
                 const ModelMap::CModelEntityPriorityLevel& levels, IOrmIdentityMap* pIdentityMap);
    ~CObjectQueue() override;

    // Throws "NULL object passed to UOW queue" for a null object.
    void TestObjectCorrectness(IOrmObject* pObject) const;
    TenmObjectState GetObjectState(IOrmObject* pObject) const override;
    // Queues an unmanaged object for insert and a managed one for update; a removed object
    // goes back to what it was queued for before.
    void Attach(IOrmObject* pObject);
    // Queues the object for delete, and with it the objects reached through the aliases marked
    // to cascade, each once. An object neither queued nor filed is left alone.
    void Remove(IOrmObject* pObject);
    // True when the object was queued; its entry is gone afterwards.
    bool Detach(IOrmObject* pObject);
    void Clear();
    bool IsEmpty() const override;
    unsigned int GetCount() const override;

    CObjectQueueContainer& GetContainer() { return *m_pContainer; }
    const CObjectQueueContainer& GetContainer() const { return *m_pContainer; }
    IOrmIdentityMap* GetIdentityMap() const { return m_pIdentityMap; }

private:
    CObjectQueue(const CObjectQueue&) = delete;
    CObjectQueue& operator=(const CObjectQueue&) = delete;

    bool IsInIdentityMap(IOrmObject* pObject) const;
    void Cascade(IOrmObject* pObject);
    void CascadeThroughAlias(IOrmObject* pObject, const ModelMap::CAssociationAliasMap& alias);
    void CascadeTo(IOrmObject* pObject);

    IOrmIdentityMap* m_pIdentityMap;
    std::unique_ptr<CObjectQueueContainer> m_pContainer;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
