#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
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
class IOrmObjectProperty;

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

    struct stPropertyValues {
        IOrmObjectProperty* pProperty;
        stPropertyValueSnapshot values;
    };
    // Ranges index the journal's flat lists: a flush records every object it touches, and one
    // list per kind costs no allocation per object.
    struct stAssociationState {
        IOrmObjectAssociation* pAssociation;
        bool bModified;
        bool bKeyOnly;
        // The object an owner-side to-one end held, kept alive here.
        COrmObjectSingleContainer associated;
        size_t keyBegin;
        size_t keyEnd;
    };
    struct stObjectRecord {
        IOrmObject* pObject;
        size_t propertyBegin;
        size_t propertyEnd;
        size_t associationBegin;
        size_t associationEnd;
        std::shared_ptr<const void> filings;
    };
    struct stQueuedEntry {
        IOrmObject* pObject;
        int state;
        int firstState;
    };

    void Save(IOrmObjectProperty* pProperty);
    void Restore(const stAssociationState& state);
    void RestoreObject(const stObjectRecord& record);
    void RestoreQueue();

    CObjectQueueContainer& m_container;
    IOrmIdentityMap* m_pIdentityMap;
    // In the order touched.
    std::deque<stObjectRecord> m_records;
    std::unordered_set<IOrmObject*> m_recorded;
    // Deques: growing one never copies what a flush recorded before.
    std::deque<stPropertyValues> m_values;
    std::deque<stAssociationState> m_associations;
    std::vector<std::pair<CObjectQueueContainer::stGroupKey, std::vector<stQueuedEntry>>> m_groups;
    std::unordered_set<IOrmObject*> m_queuedAtStart;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
