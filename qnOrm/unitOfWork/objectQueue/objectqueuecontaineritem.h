#pragma once

#include <qnCore/qnDataStructures/smartObject/ismartobjectholder.h>

namespace Quenta
{
namespace Orm
{

class IOrmObject;

namespace UnitOfWork
{

// One queued object with its queued state; as a strong holder it keeps the object alive while
// it is queued.
class CObjectQueueContainerItem : public Quenta::SmartObject3::ISmartObjectHolder
{
public:
    // Queued states; 4 only inside a commit run: inserted, foreign keys still to be written.
    enum TenmQueuedState {
        QueuedInsert = 1,
        QueuedUpdate = 2,
        QueuedDelete = 3,
        QueuedInsertedKeysPending = 4
    };

    CObjectQueueContainerItem(IOrmObject* pObject, int state)
        : m_pObject(pObject), m_nState(state), m_nFirstState(state)
    {
    }
    ~CObjectQueueContainerItem() override = default;

    // The queue lets go of its objects itself, never on the collector's request.
    void OnGarbageCollectorDetach(Quenta::SmartObject3::ISmartObject*) override {}
    bool IsWeakHolder() const override { return false; }

    IOrmObject* GetObject() const { return m_pObject; }
    int GetState() const { return m_nState; }
    void SetState(int state) { m_nState = state; }
    // The state the entry was created with: a removed entry first queued for insert was never
    // written, so attaching it again queues an insert, not an update.
    int GetFirstState() const { return m_nFirstState; }
    void SetFirstState(int state) { m_nFirstState = state; }
    // Whether the container's object map still holds this entry: once taken out (removed,
    // cleared) it never comes back, a queued object gets a new entry. A commit asks this for
    // every object at every step, without a lookup.
    bool IsInQueue() const { return m_bInQueue; }
    void LeaveQueue() { m_bInQueue = false; }
    // The commit journal run that last recorded the object through this entry, 0 for none:
    // a commit asks it at every step, without a lookup.
    unsigned long long GetJournalRun() const { return m_nJournalRun; }
    void SetJournalRun(unsigned long long run) { m_nJournalRun = run; }

private:
    CObjectQueueContainerItem(const CObjectQueueContainerItem&) = delete;
    CObjectQueueContainerItem& operator=(const CObjectQueueContainerItem&) = delete;

    IOrmObject* m_pObject;
    int m_nState;
    int m_nFirstState;
    bool m_bInQueue = true;
    unsigned long long m_nJournalRun = 0;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
