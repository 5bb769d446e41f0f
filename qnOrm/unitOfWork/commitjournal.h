#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/ormObject/properties/propertyvaluestream.h>
#include <qnOrm/unitOfWork/objectQueue/objectqueuecontainer.h>
#include <qnOrm/utility/ormIdentityMap/ormidentitymap.h>

#include <qnCore/qnString/smartstring.h>

#include <cstddef>
#include <deque>
#include <memory>
#include <unordered_set>
#include <vector>

namespace Quenta
{
namespace Orm
{

class IOrmIdentityMap;
class IOrmObject;
class IOrmObjectAssociation;

namespace UnitOfWork
{

// What a commit run changes in memory, recorded before it changes it, so that a rolled-back
// run leaves the objects, the queue and the identity map as they were before it. It records
// queued objects only; the queue keeps them alive while it retains removed entries.
class CCommitJournal
{
public:
    CCommitJournal(CObjectQueueContainer& container, IOrmIdentityMap* pIdentityMap);
    ~CCommitJournal();

    // The queue as it is now: its entries, their states and the order of every group, and the
    // values and filings of every queued object.
    void RecordQueue();
    // The entry's object's values and filings, unless already recorded.
    void Touch(CObjectQueueContainerItem* pItem);
    // Puts back what was recorded, objects first, then the queue; entries queued since
    // RecordQueue leave the queue, and a new object among them leaves the identity map too.
    void Rollback();

private:
    CCommitJournal(const CCommitJournal&) = delete;
    CCommitJournal& operator=(const CCommitJournal&) = delete;

    // An object's values lie in the stream in the order its key, its properties and its
    // associations list them, and are read back in that order: the lists are fixed for the
    // object's life. A flush records every object it touches, so a record is small.
    struct stObjectRecord {
        IOrmObject* pObject;
        CPropertyValueStream::stPosition values;
        size_t associatedBegin;
        // The object's entries in m_pFilings, when the identity map could give them.
        size_t filingsBegin;
        size_t filingsCount;
        bool bFilings;
    };
    struct stQueuedEntry {
        IOrmObject* pObject;
        int state;
        int firstState;
    };

    void Record(IOrmObject* pObject);
    // Whether an object that came through an entry not marked by this run is recorded: queued
    // again after it was taken out, it has a new entry.
    bool IsRecorded(IOrmObject* pObject);
    const std::unordered_set<IOrmObject*>& QueuedAtStart();
    void SaveAssociation(IOrmObjectAssociation& association);
    void RestoreAssociation(IOrmObjectAssociation& association);
    void RestoreObject(const stObjectRecord& record);
    void RestoreQueue();

    CObjectQueueContainer& m_container;
    IOrmIdentityMap* m_pIdentityMap;
    // Marks the entries this journal recorded through.
    const unsigned long long m_nRun;
    // In the order touched.
    std::deque<stObjectRecord> m_records;
    // The objects recorded after RecordQueue; those before are the ones queued at start.
    std::unordered_set<IOrmObject*> m_recorded;
    std::shared_ptr<COrmIdentityMap::CFilings> m_pFilings;
    COrmIdentityMap* m_pFilingMap = nullptr;
    size_t m_nFilings = 0;
    CPropertyValueStream m_values;
    // The objects that owner-side to-one ends held, in the order recorded.
    std::deque<IOrmObject*> m_associated;
    // Those of them the queue does not keep alive till the run ends, kept alive here.
    std::deque<COrmObjectSingleContainer> m_kept;
    // The next of them a restore reads.
    size_t m_nextAssociated = 0;
    std::vector<std::pair<CObjectQueueContainer::stGroupKey, std::vector<stQueuedEntry>>> m_groups;
    // Made from m_groups when first asked: a commit that neither fails nor meets a queued-again
    // object never needs it.
    std::unique_ptr<std::unordered_set<IOrmObject*>> m_pQueuedAtStart;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
