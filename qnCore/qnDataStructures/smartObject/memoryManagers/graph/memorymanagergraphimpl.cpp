#include <qnCore/qnDataStructures/smartObject/memoryManagers/graph/memorymanagergraphimpl.h>

#include <qnCore/qnCommon/castcache.h>
#include <qnCore/qnDataStructures/openhashtable.h>
#include <qnCore/qnDataStructures/smartObject/memoryManagers/revivableinstance.h>

#include <qnCore/qnDataStructures/smartObject/ismartobject.h>
#include <qnCore/qnDataStructures/smartObject/ismartobjectholder.h>
#include <qnCore/qnCommon/trace.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Quenta {
namespace SmartObject3 {

namespace {

struct stObjectLink;

// A record's links in and out are intrusive lists of the links themselves: adding and removing
// one is a few pointer moves, with no hashing (a load makes and drops links by the hundred
// thousand). A holder points to its link itself, so that finding it takes no lookup either.
struct stObjectRecord
{
    ISmartObject* pObject = nullptr;
    int nRootCount = 0;
    int nInnerCount = 0;
    uint32_t nVisitMark = 0;
    // The count of links made when a walk last found that no chain of owners leads back to
    // this object: until another link is made, none does.
    uint64_t nNoCycleAt = 0;
    stObjectLink* pFirstIncoming = nullptr;
    // The oldest incoming link: the holder that took the object first, its owner as a rule.
    stObjectLink* pLastIncoming = nullptr;
    stObjectLink* pFirstOutgoing = nullptr;
};

struct stObjectLink
{
    ISmartObjectHolder* pHolder = nullptr;
    ISmartObject* pObject = nullptr;
    stObjectRecord* pSource = nullptr;
    stObjectRecord* pTarget = nullptr;
    // Neighbours in the target's incoming list and in the source's outgoing list.
    stObjectLink* pPrevIncoming = nullptr;
    stObjectLink* pNextIncoming = nullptr;
    stObjectLink* pPrevOutgoing = nullptr;
    stObjectLink* pNextOutgoing = nullptr;
    // The bookkeeping the link belongs to.
    const void* pState = nullptr;
    // Filed in its bookkeeping's map: the holder points to a link of another manager or thread.
    bool bForeign = false;
};

// A record by its object's address: a lookup reads one slot of a flat array as a rule, where a
// node map first reads a bucket, the node before the first one of the bucket and the node.
struct stRecordSlot {
    ISmartObject* pObject = nullptr;
    stObjectRecord* pRecord = nullptr;
};

struct stRecordSlotTraits {
    static constexpr size_t kMinSize = 64;
    static constexpr size_t kLoadNumerator = 1;
    static constexpr size_t kLoadDenominator = 2;
    // Fibonacci hashing: heap addresses share their low bits, the product's high bits do not.
    static constexpr bool kHomeFromHighBits = true;

    static std::uint64_t HashOf(const ISmartObject* pObject)
    {
        return reinterpret_cast<std::uintptr_t>(pObject) * 0x9E3779B97F4A7C15ull;
    }
    static stRecordSlot EmptySlot() { return stRecordSlot{}; }
    static bool IsEmpty(const stRecordSlot& slot) { return slot.pObject == nullptr; }
    static std::uint64_t Hash(const stRecordSlot& slot) { return HashOf(slot.pObject); }
};

// The records by object address. Records sit in blocks of their own and never move, since links
// and the last-asked cache point to them. The walks go in slot order, which the hash and the
// sizes above fix for the same objects: the manager's teardown deletes in that order.
class CRecordTable
{
public:
    CRecordTable() = default;
    CRecordTable(const CRecordTable&) = delete;
    CRecordTable& operator=(const CRecordTable&) = delete;

    size_t GetCount() const { return m_slots.GetCount(); }

    stObjectRecord* Find(ISmartObject* pObject) const
    {
        if (m_slots.GetCount() == 0 || pObject == nullptr)
            return nullptr;
        // An empty slot has no record.
        return m_slots.At(Position(pObject)).pRecord;
    }

    // The object's record, a new one at its counts of 0 if it had none.
    stObjectRecord& FindOrInsert(ISmartObject* pObject)
    {
        m_slots.MakeRoom();
        const size_t position = Position(pObject);
        const stRecordSlot& slot = m_slots.At(position);
        if (slot.pObject != nullptr)
            return *slot.pRecord;
        stObjectRecord* pRecord = NewRecord();
        pRecord->pObject = pObject;
        m_slots.Fill(position, stRecordSlot{pObject, pRecord});
        return *pRecord;
    }

    void Erase(ISmartObject* pObject)
    {
        if (m_slots.GetCount() == 0 || pObject == nullptr)
            return;
        const size_t position = Position(pObject);
        const stRecordSlot& slot = m_slots.At(position);
        if (slot.pObject == nullptr)
            return;
        m_freeRecords.push_back(slot.pRecord);
        m_slots.Erase(position);
    }

    template <class TFunction> void ForEach(TFunction function) const
    {
        m_slots.ForEach([&function](const stRecordSlot& slot) { function(*slot.pRecord); });
    }

    void Clear()
    {
        m_slots.Release();
        m_freeRecords.clear();
        m_blocks.clear();
        m_nBlockUsed = kBlockSize;
    }

private:
    static constexpr size_t kBlockSize = 1024;

    size_t Position(ISmartObject* pObject) const
    {
        return m_slots.Probe(
            stRecordSlotTraits::HashOf(pObject),
            [pObject](const stRecordSlot& slot) { return slot.pObject == pObject; });
    }

    stObjectRecord* NewRecord()
    {
        if (!m_freeRecords.empty()) {
            stObjectRecord* pRecord = m_freeRecords.back();
            m_freeRecords.pop_back();
            *pRecord = stObjectRecord{};
            return pRecord;
        }
        if (m_nBlockUsed == kBlockSize) {
            m_blocks.emplace_back(new stObjectRecord[kBlockSize]);
            m_nBlockUsed = 0;
        }
        return &m_blocks.back()[m_nBlockUsed++];
    }

    Containers::COpenHashTable<stRecordSlot, stRecordSlotTraits> m_slots;
    std::vector<std::unique_ptr<stObjectRecord[]>> m_blocks;
    size_t m_nBlockUsed = kBlockSize;
    std::vector<stObjectRecord*> m_freeRecords;
};

// One intrusive list of links, named by its two neighbour members and the head it hangs on.
using TLinkMember = stObjectLink* stObjectLink::*;

void PushFront(stObjectLink* pLink, TLinkMember prev, TLinkMember next, stObjectLink*& pHead)
{
    pLink->*prev = nullptr;
    pLink->*next = pHead;
    if (pHead != nullptr)
        pHead->*prev = pLink;
    pHead = pLink;
}

void Unlink(stObjectLink* pLink, TLinkMember prev, TLinkMember next, stObjectLink*& pHead)
{
    if (pLink->*prev != nullptr)
        (pLink->*prev)->*next = pLink->*next;
    else
        pHead = pLink->*next;
    if (pLink->*next != nullptr)
        (pLink->*next)->*prev = pLink->*prev;
    pLink->*prev = pLink->*next = nullptr;
}

void AddToLists(stObjectLink* pLink)
{
    if (pLink->pTarget->pFirstIncoming == nullptr)
        pLink->pTarget->pLastIncoming = pLink;
    PushFront(pLink, &stObjectLink::pPrevIncoming, &stObjectLink::pNextIncoming,
              pLink->pTarget->pFirstIncoming);
    PushFront(pLink, &stObjectLink::pPrevOutgoing, &stObjectLink::pNextOutgoing,
              pLink->pSource->pFirstOutgoing);
}

void RemoveFromLists(stObjectLink* pLink)
{
    if (pLink->pNextIncoming == nullptr)
        pLink->pTarget->pLastIncoming = pLink->pPrevIncoming;
    Unlink(pLink, &stObjectLink::pPrevIncoming, &stObjectLink::pNextIncoming,
           pLink->pTarget->pFirstIncoming);
    Unlink(pLink, &stObjectLink::pPrevOutgoing, &stObjectLink::pNextOutgoing,
           pLink->pSource->pFirstOutgoing);
}

stRevivableInstance<CMemoryManagerGraphImpl> s_instance;

// The bookkeeping the calling thread used last, by manager and serial: boost's thread-specific
// lookup costs more than most of the reference updates it serves. A serial is never reused, so
// a manager made again at the same address never finds an older one's bookkeeping.
struct stStateCache
{
    const void* pManager;
    std::uint64_t serial;
    void* pState;
};
thread_local stStateCache t_lastState = {nullptr, 0, nullptr};
std::atomic<std::uint64_t> s_nextSerial{1};
int s_nLinksLeftWarnings = 0;

bool IsHolder(ISmartObject* pObject)
{
    return CachedCast<ISmartObjectHolder>(pObject) != nullptr;
}

} // namespace

// The bookkeeping of one thread.
struct CMemoryManagerGraphImpl::CMemoryManagerGraphInternal
{
    // An object is found by its address alone: it may be asked about after its destruction.
    CRecordTable objects;
    int nLinks = 0;
    // Holders that already point to a link of another manager or thread: each bookkeeping keeps
    // its own, these in a map.
    std::unordered_map<ISmartObjectHolder*, stObjectLink*> foreignLinks;
    uint32_t nEpoch = 0;
    // Links made so far: taking links away never closes a cycle, only a new link can.
    uint64_t nLinksMade = 1;
    std::set<ISmartObject*> pending;
    bool bCollecting = false;
    bool bProcessingQueue = false;
    // The reachability walk's queue, kept between walks so that a release does not allocate.
    std::vector<stObjectRecord*> walkQueue;
    // A collection's lists, kept likewise: collecting a whole model would otherwise grow and
    // free lists of a megabyte, and each large free makes the C heap sort out every small block
    // the destructors just gave back. A collection never runs inside another one.
    std::vector<ISmartObject*> collectGroup;
    std::vector<std::pair<ISmartObject*, ISmartObjectHolder*>> collectContainerLinks;
    std::vector<std::pair<ISmartObject*, ISmartObjectHolder*>> collectObjectLinks;
    std::vector<stObjectRecord*> collectStack;
    // Stands for "no record": counts of 0, no incoming links, the source of links whose owner is
    // not managed. One per thread, so that walks never share a visit mark across threads.
    stObjectRecord emptyRecord;

    // The object asked last, asked again at once more often than not (a holder taken and let
    // go, a release followed by its reachability walk).
    ISmartObject* pLastObject = nullptr;
    stObjectRecord* pLastRecord = nullptr;
    // The manager's owner slot, when this is the bookkeeping of its owner thread.
    std::atomic<void*>* pOwnerThread = nullptr;

    CMemoryManagerGraphInternal() = default;
    CMemoryManagerGraphInternal(const CMemoryManagerGraphInternal&) = delete;
    CMemoryManagerGraphInternal& operator=(const CMemoryManagerGraphInternal&) = delete;
    // Runs on its own thread (at the thread's end or the manager's destruction).
    // The holders left outlive their links and must not point to them.
    ~CMemoryManagerGraphInternal()
    {
        if (t_lastState.pState == this)
            t_lastState = stStateCache{nullptr, 0, nullptr};
        if (pOwnerThread != nullptr)
            pOwnerThread->store(nullptr, std::memory_order_relaxed);
        DropAllLinks();
    }

    static std::atomic<void*>& LinkSlot(ISmartObjectHolder* pHolder)
    {
        return pHolder->m_pGraphLink;
    }

    stObjectLink* FindLink(ISmartObjectHolder* pHolder)
    {
        if (pHolder != nullptr) {
            auto* pLink =
                static_cast<stObjectLink*>(LinkSlot(pHolder).load(std::memory_order_relaxed));
            if (pLink != nullptr && pLink->pState == this)
                return pLink;
        }
        if (foreignLinks.empty())
            return nullptr;
        auto found = foreignLinks.find(pHolder);
        return found != foreignLinks.end() ? found->second : nullptr;
    }

    stObjectLink* NewLink(ISmartObjectHolder* pHolder)
    {
        auto pLink = std::make_unique<stObjectLink>();
        pLink->pHolder = pHolder;
        pLink->pState = this;
        void* pFree = nullptr;
        if (pHolder == nullptr || !LinkSlot(pHolder).compare_exchange_strong(
                                      pFree, pLink.get(), std::memory_order_relaxed)) {
            pLink->bForeign = true;
            foreignLinks.emplace(pHolder, pLink.get());
        }
        ++nLinks;
        return pLink.release();
    }

    // The link is out of its lists already.
    void FreeLink(stObjectLink* pLink)
    {
        if (pLink->bForeign)
            foreignLinks.erase(pLink->pHolder);
        else
            LinkSlot(pLink->pHolder).store(nullptr, std::memory_order_relaxed);
        --nLinks;
        delete pLink;
    }

    void DropLink(stObjectLink* pLink)
    {
        RemoveFromLists(pLink);
        FreeLink(pLink);
    }

    void DropAllLinks()
    {
        objects.ForEach([this](stObjectRecord& record) {
            while (record.pFirstOutgoing != nullptr)
                DropLink(record.pFirstOutgoing);
        });
        while (emptyRecord.pFirstOutgoing != nullptr)
            DropLink(emptyRecord.pFirstOutgoing);
    }

    stObjectRecord* Find(ISmartObject* pObject)
    {
        if (pObject == pLastObject && pObject != nullptr)
            return pLastRecord;
        stObjectRecord* pRecord = objects.Find(pObject);
        if (pRecord == nullptr)
            return nullptr;
        pLastObject = pObject;
        pLastRecord = pRecord;
        return pRecord;
    }

    stObjectRecord& FindOrEmpty(ISmartObject* pObject)
    {
        stObjectRecord* pRecord = Find(pObject);
        return pRecord != nullptr ? *pRecord : emptyRecord;
    }

    stObjectRecord& Register(ISmartObject* pObject)
    {
        if (pObject == pLastObject && pObject != nullptr)
            return *pLastRecord;
        stObjectRecord& slot = objects.FindOrInsert(pObject);
        pLastObject = pObject;
        pLastRecord = &slot;
        return slot;
    }

    void DestroyLink(ISmartObjectHolder* pHolder)
    {
        if (stObjectLink* pLink = FindLink(pHolder))
            DropLink(pLink);
    }

    // Removes the record with every link into and out of it; counters stay as they are.
    void RemoveRecord(ISmartObject* pObject)
    {
        stObjectRecord* pRecord = objects.Find(pObject);
        if (pRecord == nullptr)
            return;
        while (pRecord->pFirstIncoming != nullptr)
            DropLink(pRecord->pFirstIncoming);
        while (pRecord->pFirstOutgoing != nullptr)
            DropLink(pRecord->pFirstOutgoing);
        if (pLastObject == pObject) {
            pLastObject = nullptr;
            pLastRecord = nullptr;
        }
        objects.Erase(pObject);
        // A queued pointer to a destroyed object must never be collected later.
        pending.erase(pObject);
    }

    // A short walk up the oldest links first: an object shared by the whole model (a project held
    // by each of its objects) has a root a few owners up along any one of its links, while the
    // breadth-first walk would first queue every one of them. The oldest holder of an object is
    // its owner as a rule, and owners lead to the root; the newest ones (references between
    // fields of associated entities, say) lead sideways from one entity to the next. Finding a
    // root is the whole answer; finding none says nothing, and the full walk decides.
    bool HasNearRoot(stObjectRecord* pStart)
    {
        // Bounded in links looked at, so that a miss costs little beside the full walk.
        const int kMaxDepth = 6;
        const int kMaxSteps = 64;
        const uint32_t epoch = NewEpoch();
        stObjectLink* path[kMaxDepth];
        pStart->nVisitMark = epoch;
        path[0] = pStart->pLastIncoming;
        int depth = 0;
        for (int steps = 0; depth >= 0 && steps < kMaxSteps;) {
            stObjectLink* pLink = path[depth];
            if (pLink == nullptr) {
                --depth;
                if (depth >= 0)
                    path[depth] = path[depth]->pPrevIncoming;
                continue;
            }
            ++steps;
            stObjectRecord* pSource = pLink->pSource;
            if (pSource->nRootCount != 0)
                return true;
            if (pSource->nVisitMark != epoch && depth + 1 < kMaxDepth) {
                pSource->nVisitMark = epoch;
                path[++depth] = pSource->pLastIncoming;
            } else {
                path[depth] = pLink->pPrevIncoming;
            }
        }
        return false;
    }

    uint32_t NewEpoch()
    {
        if (++nEpoch == 0) {
            objects.ForEach([](stObjectRecord& record) { record.nVisitMark = 0; });
            emptyRecord.nVisitMark = 0;
            nEpoch = 1;
        }
        return nEpoch;
    }
};

void ISmartObjectHolder::ForgetGraphLink(ISmartObjectHolder* pHolder)
{
    using TState = CMemoryManagerGraphImpl::CMemoryManagerGraphInternal;
    auto* pLink =
        static_cast<stObjectLink*>(pHolder->m_pGraphLink.load(std::memory_order_relaxed));
    if (pLink == nullptr)
        return;
    // Destroyed while still holding: the link goes, the counts stay as they are.
    static_cast<TState*>(const_cast<void*>(pLink->pState))->DropLink(pLink);
}

CMemoryManagerGraphImpl::CMemoryManagerGraphImpl() : m_serial(s_nextSerial.fetch_add(1)) {}

CMemoryManagerGraphImpl::CMemoryManagerGraphInternal& CMemoryManagerGraphImpl::State()
{
    if (CMemoryManagerGraphInternal* pState = ExistingState())
        return *pState;
    CMemoryManagerGraphInternal* pState = new CMemoryManagerGraphInternal();
    m_state.reset(pState);
    t_lastState = stStateCache{this, m_serial, pState};
    void* pNoOwner = nullptr;
    if (m_pOwnerThread.compare_exchange_strong(pNoOwner, __builtin_thread_pointer(),
                                               std::memory_order_relaxed)) {
        m_pOwnerState.store(pState, std::memory_order_relaxed);
        pState->pOwnerThread = &m_pOwnerThread;
    }
    return *pState;
}

CMemoryManagerGraphImpl::CMemoryManagerGraphInternal* CMemoryManagerGraphImpl::ExistingState() const
{
    if (m_pOwnerThread.load(std::memory_order_relaxed) == __builtin_thread_pointer())
        return m_pOwnerState.load(std::memory_order_relaxed);
    if (t_lastState.pManager == this && t_lastState.serial == m_serial)
        return static_cast<CMemoryManagerGraphInternal*>(t_lastState.pState);
    CMemoryManagerGraphInternal* pState = m_state.get();
    if (pState != nullptr)
        t_lastState = stStateCache{this, m_serial, pState};
    return pState;
}

int CMemoryManagerGraphImpl::AddReference(ISmartObject* pObject, ISmartObjectHolder* pHolder,
                                          ISmartObject* pOwner)
{
    if (pObject == nullptr)
        return 0;
    CMemoryManagerGraphInternal& state = State();
    stObjectRecord& record = state.Register(pObject);
    if (pOwner == nullptr) {
        ++record.nRootCount;
    } else {
        // A holder holds one reference at a time; a second one replaces its earlier link, in the
        // same place.
        stObjectLink* pFound = state.FindLink(pHolder);
        stObjectLink& link = pFound != nullptr ? *pFound : *state.NewLink(pHolder);
        if (pFound != nullptr) {
            stObjectRecord* pOldTarget = link.pTarget;
            RemoveFromLists(&link);
            --pOldTarget->nInnerCount;
        }
        link.pObject = pObject;
        link.pSource = &state.FindOrEmpty(pOwner);
        link.pTarget = &record;
        AddToLists(&link);
        ++record.nInnerCount;
        ++state.nLinksMade;
    }
    return record.nRootCount + record.nInnerCount;
}

int CMemoryManagerGraphImpl::ReleaseReference(ISmartObject* pObject, ISmartObjectHolder* pHolder,
                                              ISmartObject* pOwner, bool bDelete, bool bDeferred)
{
    if (pObject == nullptr)
        return 0;
    CMemoryManagerGraphInternal* pState = ExistingState();
    if (pState == nullptr) {
        // Never registered on this thread: no bookkeeping to keep.
        if (bDelete)
            delete pObject;
        return 0;
    }
    stObjectRecord* pRecord = pState->Find(pObject);
    if (pRecord == nullptr) {
        // Already destroyed or collected: the shared "no record" counts must stay untouched.
        return 0;
    }
    if (pOwner != nullptr) {
        pState->DestroyLink(pHolder);
        --pRecord->nInnerCount;
    } else {
        --pRecord->nRootCount;
    }
    if (pRecord->nRootCount <= 0) {
        if (pRecord->nInnerCount <= 0) {
            DestroyObject(pObject, pHolder, pOwner, bDelete);
            return 0;
        }
        if (IsUnreachable(pObject)) {
            if (!bDeferred && !pState->bCollecting)
                CollectObject(pObject);
            else
                pState->pending.insert(pObject);
            return 0;
        }
    }
    return pRecord->nRootCount + pRecord->nInnerCount;
}

void CMemoryManagerGraphImpl::DestroyObject(ISmartObject* pObject, ISmartObjectHolder*,
                                            ISmartObject*, bool bDelete)
{
    if (CMemoryManagerGraphInternal* pState = ExistingState())
        pState->RemoveRecord(pObject);
    if (bDelete && pObject != nullptr)
        delete pObject;
}

namespace
{

bool HasRootedOwner(const stObjectRecord* pRecord)
{
    const stObjectLink* pNewest = pRecord->pFirstIncoming;
    const stObjectLink* pOldest = pRecord->pLastIncoming;
    return (pNewest != nullptr && pNewest->pSource->nRootCount != 0) ||
           (pOldest != nullptr && pOldest->pSource->nRootCount != 0);
}

} // namespace

bool CMemoryManagerGraphImpl::IsUnreachable(ISmartObject* pObject)
{
    CMemoryManagerGraphInternal& state = State();
    stObjectRecord* pStart = &state.FindOrEmpty(pObject);
    // An object on no cycle is not part of unreachable garbage, whatever its owners: destroying
    // each of thousands of entities that hold one project would otherwise walk the rest of
    // them every time.
    if (pStart->nRootCount != 0 || pStart->nNoCycleAt == state.nLinksMade ||
        state.HasNearRoot(pStart))
        return false;
    const uint32_t epoch = state.NewEpoch();
    bool bStartReached = false;
    // Breadth first along incoming links towards the owners, without recursion: owner chains of
    // a large model are long. The nearest root is usually a few owners up, while a depth-first
    // walk would wander through most of the model before it meets one.
    std::vector<stObjectRecord*>& queue = state.walkQueue;
    queue.clear();
    pStart->nVisitMark = epoch;
    queue.push_back(pStart);
    for (size_t next = 0; next < queue.size(); ++next) {
        stObjectRecord* pRecord = queue[next];
        for (stObjectLink* pLink = pRecord->pFirstIncoming; pLink != nullptr;
             pLink = pLink->pNextIncoming) {
            stObjectRecord* pSource = pLink->pSource;
            if (pSource->nVisitMark == epoch) {
                if (pSource->pObject == pObject)
                    bStartReached = true;
            } else {
                // A root among the owners, or among their newest and oldest owners, is the
                // answer as soon as it is met. An object held by thousands (a project by its
                // entities, each held by a rooted list) is then not walked to thousands of
                // owners first at each release of one of them.
                if (pSource->nRootCount != 0 || HasRootedOwner(pSource))
                    return false;
                pSource->nVisitMark = epoch;
                queue.push_back(pSource);
            }
        }
    }
    if (!bStartReached && pStart != &state.emptyRecord)
        pStart->nNoCycleAt = state.nLinksMade;
    return bStartReached;
}

void CMemoryManagerGraphImpl::CollectObject(ISmartObject* pObject)
{
    CMemoryManagerGraphInternal& state = State();
    if (state.bCollecting)
        return;
    if (state.Find(pObject) == nullptr)
        return;
    state.bCollecting = true;

    typedef std::pair<ISmartObject*, ISmartObjectHolder*> LinkPair;
    std::vector<ISmartObject*>& group = state.collectGroup;
    std::vector<LinkPair>& containerLinks = state.collectContainerLinks;
    std::vector<LinkPair>& objectLinks = state.collectObjectLinks;
    std::vector<stObjectRecord*>& stack = state.collectStack;
    group.clear();
    containerLinks.clear();
    objectLinks.clear();
    stack.clear();
    const uint32_t epoch = state.NewEpoch();
    stObjectRecord* pStart = &state.FindOrEmpty(pObject);
    pStart->nVisitMark = epoch;
    stack.push_back(pStart);
    while (!stack.empty()) {
        stObjectRecord* pRecord = stack.back();
        stack.pop_back();
        // The links coming in hold the record's own object: its type is asked once for them all.
        const bool bHolder = IsHolder(pRecord->pObject);
        if (pRecord->pObject != nullptr && !bHolder)
            group.push_back(pRecord->pObject);
        for (stObjectLink* pLink = pRecord->pFirstIncoming; pLink != nullptr;
             pLink = pLink->pNextIncoming) {
            if (!pLink->pHolder->IsWeakHolder()) {
                if (pLink->pObject == pRecord->pObject ? bHolder : IsHolder(pLink->pObject))
                    containerLinks.emplace_back(pLink->pObject, pLink->pHolder);
                else
                    objectLinks.emplace_back(pLink->pObject, pLink->pHolder);
            }
            if (pLink->pSource->nVisitMark != epoch) {
                pLink->pSource->nVisitMark = epoch;
                stack.push_back(pLink->pSource);
            }
        }
    }

    // Pin the group so that detaching the holders cannot delete a member half way.
    for (ISmartObject* pMember : group) {
        AddReference(pMember, nullptr, nullptr);
        state.pending.erase(pMember);
    }
    for (const LinkPair& link : containerLinks)
        link.second->OnGarbageCollectorDetach(link.first);
    for (const LinkPair& link : objectLinks)
        link.second->OnGarbageCollectorDetach(link.first);
    for (ISmartObject* pMember : group) {
        if (state.Find(pMember) == nullptr)
            continue;
        if (ReleaseReference(pMember, nullptr, nullptr, false, false) == 0) {
            state.RemoveRecord(pMember);
            delete pMember;
        }
    }

    state.bCollecting = false;
    if (!state.bProcessingQueue && !state.pending.empty())
        CollectPendingObjects();
}

void CMemoryManagerGraphImpl::CollectPendingObjects()
{
    CMemoryManagerGraphInternal* pState = ExistingState();
    if (pState == nullptr || pState->bCollecting || pState->bProcessingQueue)
        return;
    pState->bProcessingQueue = true;
    while (!pState->pending.empty()) {
        ISmartObject* pObject = *pState->pending.begin();
        pState->pending.erase(pState->pending.begin());
        // Collect only what is still unreachable: a queued object may have been taken again.
        if (pState->Find(pObject) != nullptr && IsUnreachable(pObject))
            CollectObject(pObject);
    }
    pState->bProcessingQueue = false;
}

CMemoryManagerGraphImpl::~CMemoryManagerGraphImpl()
{
    CMemoryManagerGraphInternal& state = State();
    if (state.nLinks != 0) {
        ReportLinksLeft();
        QN_TRACEA(Quenta::Debug::TraceTypeLog, "#WARNING: CMemoryManagerGraph isn't empty\n");
    }
    // Deleting one object releases others through its holders and may remove their records while
    // we go: walk a snapshot and delete only what is still recorded, each object once.
    std::vector<ISmartObject*> snapshot;
    snapshot.reserve(state.objects.GetCount());
    state.objects.ForEach(
        [&snapshot](const stObjectRecord& record) { snapshot.push_back(record.pObject); });
    state.bCollecting = true;
    for (ISmartObject* pObject : snapshot) {
        if (state.Find(pObject) == nullptr)
            continue;
        state.RemoveRecord(pObject);
        delete pObject;
    }
    state.bCollecting = false;
    state.pending.clear();
    state.DropAllLinks();
    state.pLastObject = nullptr;
    state.pLastRecord = nullptr;
    state.objects.Clear();
    state.nEpoch = 0;
    m_state.reset();
}

void CMemoryManagerGraphImpl::ReportLinksLeft()
{
    ++s_nLinksLeftWarnings;
}

int CMemoryManagerGraphImpl::GetLinksLeftWarningCount() { return s_nLinksLeftWarnings; }

int CMemoryManagerGraphImpl::GetObjectsCount() const
{
    CMemoryManagerGraphInternal* pState = ExistingState();
    return pState == nullptr ? 0 : static_cast<int>(pState->objects.GetCount());
}

bool CMemoryManagerGraphImpl::IsEmpty() const { return GetObjectsCount() == 0; }

int CMemoryManagerGraphImpl::GetLinksCount() const
{
    CMemoryManagerGraphInternal* pState = ExistingState();
    return pState == nullptr ? 0 : pState->nLinks;
}

int CMemoryManagerGraphImpl::GetReferencesCount(ISmartObject* pObject) const
{
    CMemoryManagerGraphInternal* pState = ExistingState();
    if (pState == nullptr)
        return 0;
    stObjectRecord* pRecord = pState->Find(pObject);
    return pRecord == nullptr ? 0 : pRecord->nRootCount + pRecord->nInnerCount;
}

int CMemoryManagerGraphImpl::GetObjectsCountOfType(const std::type_info& type) const
{
    CMemoryManagerGraphInternal* pState = ExistingState();
    if (pState == nullptr)
        return 0;
    int count = 0;
    pState->objects.ForEach([&count, &type](const stObjectRecord& record) {
        if (record.pObject != nullptr && typeid(*record.pObject) == type)
            ++count;
    });
    return count;
}

void CMemoryManagerGraphImpl::GetObjects(std::list<ISmartObject*>& objects) const
{
    if (CMemoryManagerGraphInternal* pState = ExistingState()) {
        pState->objects.ForEach(
            [&objects](const stObjectRecord& record) { objects.push_back(record.pObject); });
    }
}

void CMemoryManagerGraphImpl::GetObjectHolders(ISmartObject* pObject,
                                               std::list<ISmartObjectHolder*>& holders) const
{
    CMemoryManagerGraphInternal* pState = ExistingState();
    if (pState == nullptr)
        return;
    if (stObjectRecord* pRecord = pState->Find(pObject)) {
        for (stObjectLink* pLink = pRecord->pFirstIncoming; pLink != nullptr;
             pLink = pLink->pNextIncoming)
            holders.push_back(pLink->pHolder);
    }
}

void CMemoryManagerGraphImpl::RegisterObject(ISmartObject* pObject)
{
    if (pObject != nullptr)
        State().Register(pObject);
}

void CMemoryManagerGraphImpl::DeleteIfUnreferenced(ISmartObject* pObject)
{
    CMemoryManagerGraphInternal* pState = ExistingState();
    if (pState == nullptr)
        return;
    stObjectRecord* pRecord = pState->Find(pObject);
    if (pRecord != nullptr && pRecord->nRootCount + pRecord->nInnerCount == 0) {
        pState->RemoveRecord(pObject);
        delete pObject;
    }
}

CMemoryManagerGraphImpl* CMemoryManagerGraphImpl::Instance()
{
    return s_instance.Get([] { return new CMemoryManagerGraphImpl(); },
                          &CMemoryManagerGraphImpl::DestroyInstance);
}

void CMemoryManagerGraphImpl::DestroyInstance()
{
    s_instance.Destroy();
}

} // namespace SmartObject3
} // namespace Quenta
