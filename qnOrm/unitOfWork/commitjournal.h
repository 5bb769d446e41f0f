#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>
#include <qnOrm/unitOfWork/objectQueue/objectqueuecontainer.h>

#include <qnCore/qnString/smartstring.h>

#include <map>
#include <memory>
#include <set>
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
// run leaves the objects, the queue and the identity map as they were before it. The journal
// keeps every object it records alive until it is destroyed.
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
        String::CSmartString<wchar_t> original;
        String::CSmartString<wchar_t> current;
    };
    struct stAssociationState {
        IOrmObjectAssociation* pAssociation;
        bool bModified;
        bool bKeyOnly;
        // The object an owner-side to-one end held, kept alive here.
        COrmObjectSingleContainer associated;
        std::vector<stPropertyValues> key;
    };
    struct stObjectRecord {
        COrmObjectSingleContainer hold;
        std::vector<stPropertyValues> properties;
        std::vector<stAssociationState> associations;
        std::shared_ptr<const void> filings;
    };
    struct stQueuedEntry {
        IOrmObject* pObject;
        int state;
        int firstState;
    };

    static stPropertyValues Save(IOrmObjectProperty* pProperty);
    static void Restore(const stPropertyValues& values);
    static void Restore(const stAssociationState& state);
    void RestoreObject(IOrmObject* pObject, const stObjectRecord& record);
    void RestoreQueue();

    CObjectQueueContainer& m_container;
    IOrmIdentityMap* m_pIdentityMap;
    std::map<IOrmObject*, stObjectRecord> m_objects;
    std::vector<IOrmObject*> m_touchOrder;
    std::vector<std::pair<CObjectQueueContainer::stGroupKey, std::vector<stQueuedEntry>>> m_groups;
    std::set<IOrmObject*> m_queuedAtStart;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
