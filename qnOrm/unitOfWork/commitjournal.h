#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/ormObject/properties/propertyvaluestream.h>
#include <qnOrm/unitOfWork/objectQueue/objectqueuecontainer.h>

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
    // The object's values and filings, unless already recorded.
    void Touch(IOrmObject* pObject);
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
        std::shared_ptr<const void> filings;
    };
    struct stQueuedEntry {
        IOrmObject* pObject;
        int state;
        int firstState;
    };

    void SaveAssociation(IOrmObjectAssociation& association);
    void RestoreAssociation(IOrmObjectAssociation& association);
    void RestoreObject(const stObjectRecord& record);
    void RestoreQueue();

    CObjectQueueContainer& m_container;
    IOrmIdentityMap* m_pIdentityMap;
    // In the order touched.
    std::deque<stObjectRecord> m_records;
    std::unordered_set<IOrmObject*> m_recorded;
    CPropertyValueStream m_values;
    // The objects that owner-side to-one ends held, kept alive here, in the order recorded.
    std::deque<COrmObjectSingleContainer> m_associated;
    // The next of them a restore reads.
    size_t m_nextAssociated = 0;
    std::vector<std::pair<CObjectQueueContainer::stGroupKey, std::vector<stQueuedEntry>>> m_groups;
    std::unordered_set<IOrmObject*> m_queuedAtStart;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
