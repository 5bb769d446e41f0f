#pragma once

#include <qnCore/qnDataStructures/smartObject/imemorymanager.h>

#include <boost/thread/tss.hpp>

#include <atomic>
#include <cstdint>
#include <list>
#include <typeinfo>

namespace Quenta {
namespace SmartObject3 {

// The memory manager of the ORM objects: it keeps a graph of who holds whom, so that groups of
// objects that hold each other are collected once no root reaches them. Bookkeeping is per
// thread; no lock is taken.
class CMemoryManagerGraphImpl : public IMemoryManager
{
public:
    struct CMemoryManagerGraphInternal;

    CMemoryManagerGraphImpl();
    int AddReference(ISmartObject* pObject, ISmartObjectHolder* pHolder,
                     ISmartObject* pOwner) override;
    int ReleaseReference(ISmartObject* pObject, ISmartObjectHolder* pHolder, ISmartObject* pOwner,
                         bool bDelete, bool bDeferred) override;
    virtual ~CMemoryManagerGraphImpl();

    // Works off the objects whose collection was put off (called after a batch release).
    void CollectPendingObjects();

    // Diagnostics (the calling thread's bookkeeping).
    int GetObjectsCount() const;
    bool IsEmpty() const;
    int GetReferencesCount(ISmartObject* pObject) const;
    int GetObjectsCountOfType(const std::type_info& type) const;
    void GetObjects(std::list<ISmartObject*>& objects) const;
    void GetObjectHolders(ISmartObject* pObject, std::list<ISmartObjectHolder*>& holders) const;
    int GetLinksCount() const;
    void RegisterObject(ISmartObject* pObject);
    void DeleteIfUnreferenced(ISmartObject* pObject);

    // How often a destroyed manager found links left (each time also traced as a warning).
    static int GetLinksLeftWarningCount();

    // The process-wide manager, created on first use and again after its exit-time destruction.
    static CMemoryManagerGraphImpl* Instance();
    // The exit-time destruction (registered with atexit by the first Instance call).
    static void DestroyInstance();

private:
    CMemoryManagerGraphImpl(const CMemoryManagerGraphImpl&) = delete;
    CMemoryManagerGraphImpl& operator=(const CMemoryManagerGraphImpl&) = delete;

    CMemoryManagerGraphInternal& State();
    CMemoryManagerGraphInternal* ExistingState() const;
    void DestroyObject(ISmartObject* pObject, ISmartObjectHolder* pHolder, ISmartObject* pOwner,
                       bool bDelete);
    bool IsUnreachable(ISmartObject* pObject);
    void CollectObject(ISmartObject* pObject);
    void ReportLinksLeft();

    boost::thread_specific_ptr<CMemoryManagerGraphInternal> m_state;
    const std::uint64_t m_serial;
    // The first thread to keep books here (the main thread, as a rule) and its bookkeeping:
    // found by the thread pointer alone, without a TLS lookup on every reference taken or let
    // go. Cleared when that bookkeeping ends, before a new thread can have the same pointer.
    std::atomic<void*> m_pOwnerThread{nullptr};
    std::atomic<CMemoryManagerGraphInternal*> m_pOwnerState{nullptr};
};

} // namespace SmartObject3
} // namespace Quenta
