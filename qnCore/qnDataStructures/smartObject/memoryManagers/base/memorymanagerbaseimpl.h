#pragma once

#include <qnCore/qnDataStructures/smartObject/imemorymanager.h>

#include <map>
#include <typeinfo>

namespace Quenta {
namespace SmartObject3 {

// Plain reference counting for objects that never form cycles (service results).
class CMemoryManagerBaseImpl : public IMemoryManager
{
public:
    int AddReference(ISmartObject* pObject, ISmartObjectHolder* pHolder,
                     ISmartObject* pOwner) override;
    int ReleaseReference(ISmartObject* pObject, ISmartObjectHolder* pHolder, ISmartObject* pOwner,
                         bool bDelete, bool bDeferred) override;
    virtual ~CMemoryManagerBaseImpl();

    // Nothing is ever deferred here; present so that collections work over either manager.
    void CollectPendingObjects() {}

    // Diagnostics.
    int GetObjectsCountOfType(const std::type_info& type) const;
    int GetReferencesCount(ISmartObject* pObject) const;
    void DestroyObject(ISmartObject* pObject, ISmartObjectHolder* pHolder, ISmartObject* pOwner,
                       bool bDelete);
    void RemoveAllObjects();

    // The process-wide manager, created on first use and again after its exit-time destruction.
    static CMemoryManagerBaseImpl* Instance();
    // The exit-time destruction (registered with atexit by the first Instance call).
    static void DestroyInstance();

private:
    std::map<ISmartObject*, int> m_references;
};

} // namespace SmartObject3
} // namespace Quenta
