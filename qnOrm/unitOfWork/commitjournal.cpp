#include <qnOrm/unitOfWork/commitjournal.h>

#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/object/propertylist.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/utility/ormIdentityMap/ormidentitymap.h>

#include <algorithm>
#include <atomic>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

// The state of an association end in the journal's flag byte.
const unsigned char kModified = 1;
// An owner-side to-one end that goes by its own key.
const unsigned char kKeyOnly = 2;
// An owner-side to-one end that held an object: the next of the journal's held objects.
const unsigned char kHeld = 4;

// Tells one journal's entries from another's, also of a journal at a reused address.
unsigned long long NextRun()
{
    static std::atomic<unsigned long long> s_runs(0);
    return ++s_runs;
}

bool IsOwnerSideToOne(const IOrmObjectAssociation& association)
{
    return association.IsOwnerSide() && !association.IsToMany();
}

// The parts of an object in the order the journal keeps their values: key, properties, ends.
template <class PropertyStep, class AssociationStep>
void ForEachPart(IOrmObject& object, PropertyStep propertyStep, AssociationStep associationStep)
{
    for (IOrmObjectProperty* pProperty : object.GetPrimaryKey().GetKeyProperties())
        propertyStep(*pProperty);
    for (IOrmObjectProperty* pProperty : object.GetPropertyList().GetHolders())
        propertyStep(*pProperty);
    for (IOrmObjectAssociation* pAssociation : object.GetAssociationList().GetHolders())
        associationStep(*pAssociation);
}

} // namespace

CCommitJournal::CCommitJournal(CObjectQueueContainer& container, IOrmIdentityMap* pIdentityMap)
    : m_container(container), m_pIdentityMap(pIdentityMap), m_nRun(NextRun())
{
    m_pFilingMap = dynamic_cast<COrmIdentityMap*>(pIdentityMap);
    if (m_pFilingMap != nullptr)
        m_pFilings = COrmIdentityMap::CreateFilings();
}

CCommitJournal::~CCommitJournal() = default;

void CCommitJournal::RecordQueue()
{
    m_groups.clear();
    m_pQueuedAtStart.reset();
    m_recorded.clear();
    for (const auto& group : m_container.GetPriorityGroups()) {
        std::vector<stQueuedEntry> entries;
        entries.reserve(group.second.size());
        for (const CObjectQueueContainerItem* pItem : group.second) {
            entries.push_back(
                stQueuedEntry{pItem->GetObject(), pItem->GetState(), pItem->GetFirstState()});
        }
        m_groups.emplace_back(group.first, std::move(entries));
    }
    // Each object has one entry, so none is met twice here.
    for (const auto& group : m_container.GetPriorityGroups()) {
        for (CObjectQueueContainerItem* pItem : group.second) {
            if (pItem->GetJournalRun() != m_nRun) {
                pItem->SetJournalRun(m_nRun);
                Record(pItem->GetObject());
            }
        }
    }
}

void CCommitJournal::Touch(CObjectQueueContainerItem* pItem)
{
    if (pItem == nullptr || pItem->GetJournalRun() == m_nRun)
        return;
    pItem->SetJournalRun(m_nRun);
    IOrmObject* pObject = pItem->GetObject();
    if (pObject == nullptr || IsRecorded(pObject))
        return;
    m_recorded.insert(pObject);
    Record(pObject);
}

bool CCommitJournal::IsRecorded(IOrmObject* pObject)
{
    return m_recorded.count(pObject) != 0 || QueuedAtStart().count(pObject) != 0;
}

const std::unordered_set<IOrmObject*>& CCommitJournal::QueuedAtStart()
{
    if (!m_pQueuedAtStart) {
        m_pQueuedAtStart.reset(new std::unordered_set<IOrmObject*>());
        for (const auto& group : m_groups) {
            for (const stQueuedEntry& entry : group.second)
                m_pQueuedAtStart->insert(entry.pObject);
        }
    }
    return *m_pQueuedAtStart;
}

void CCommitJournal::Record(IOrmObject* pObject)
{
    m_records.push_back(
        stObjectRecord{pObject, m_values.GetEnd(), m_associated.size(), m_nFilings, 0, false});
    stObjectRecord& record = m_records.back();
    ForEachPart(
        *pObject, [this](IOrmObjectProperty& property) { property.SaveValues(m_values); },
        [this](IOrmObjectAssociation& association) { SaveAssociation(association); });
    if (m_pFilingMap != nullptr) {
        record.filingsCount = m_pFilingMap->SaveObjectFilings(pObject, *m_pFilings);
        record.bFilings = true;
        m_nFilings += record.filingsCount;
    }
}

void CCommitJournal::SaveAssociation(IOrmObjectAssociation& association)
{
    unsigned char flags = association.IsModified() ? kModified : 0;
    if (IsOwnerSideToOne(association)) {
        if (association.IsLoaded()) {
            flags |= kKeyOnly;
        } else {
            // Only an end that holds its object is asked for it: a key-only end would load.
            IOrmObject* pHeld = association.GetHeldObject();
            if (pHeld != nullptr) {
                flags |= kHeld;
                m_associated.push_back(pHeld);
                // A queued object's entry stays, also taken out, while the run goes on: a
                // reference of the journal's own is needed for the others only.
                if (!m_container.ContainsObject(pHeld)) {
                    m_kept.emplace_back();
                    m_kept.back().Attach(pHeld);
                }
            }
        }
    }
    m_values.WriteByte(flags);
    for (IOrmObjectProperty* pProperty :
         association.GetKey(enmSerializationModeOriginal).GetKeyProperties())
        pProperty->SaveValues(m_values);
}

void CCommitJournal::RestoreAssociation(IOrmObjectAssociation& association)
{
    const unsigned char flags = m_values.ReadByte();
    const bool bModified = (flags & kModified) != 0;
    const bool bKeyOnly = (flags & kKeyOnly) != 0;
    IOrmObject* pAssociated = nullptr;
    if ((flags & kHeld) != 0)
        pAssociated = m_associated[m_nextAssociated++];
    if (IsOwnerSideToOne(association)) {
        // An end emptied by the run (a deleted object lets go of what it refers to) gets its
        // object or its key back.
        if (bKeyOnly && !association.IsLoaded()) {
            association.GetKeyForUpdate();
        } else if (!bKeyOnly) {
            IOrmObject* pHeld = association.IsLoaded()
                                    ? nullptr
                                    : association.GetAssociatedBaseObject(true, false).Get();
            if (pHeld != pAssociated) {
                if (pAssociated == nullptr)
                    association.RemoveAssociatedObject();
                else
                    association.AttachAssociatedObject(pAssociated);
            }
        }
    }
    if (!bModified)
        association.AcceptChanges();
    for (IOrmObjectProperty* pProperty :
         association.GetKey(enmSerializationModeOriginal).GetKeyProperties())
        pProperty->RestoreValues(m_values);
    if (bModified)
        association.SetModified();
}

void CCommitJournal::RestoreObject(const stObjectRecord& record)
{
    IOrmObject* pObject = record.pObject;
    m_values.Seek(record.values);
    m_nextAssociated = record.associatedBegin;
    ForEachPart(
        *pObject, [this](IOrmObjectProperty& property) { property.RestoreValues(m_values); },
        [this](IOrmObjectAssociation& association) { RestoreAssociation(association); });
    if (record.bFilings) {
        m_pFilingMap->RestoreObjectFilings(pObject, *m_pFilings, record.filingsBegin,
                                           record.filingsCount);
    }
}

void CCommitJournal::RestoreQueue()
{
    // Entries queued while the run went on leave the queue; a new object among them was filed
    // by the Attach that queued it.
    std::vector<std::pair<IOrmObject*, int>> added;
    m_container.GetObjects().ForEach(
        [&](IOrmObject* pObject, const CObjectQueueContainerItem* pItem) {
            if (QueuedAtStart().count(pObject) == 0)
                added.emplace_back(pObject, pItem->GetFirstState());
        });
    for (const auto& entry : added) {
        IOrmObject* pObject = entry.first;
        if (entry.second == CObjectQueueContainerItem::QueuedInsert && m_pIdentityMap != nullptr &&
            pObject->GetObjectHolder().GetOwnerIdentityMap() == m_pIdentityMap)
            m_pIdentityMap->RemoveObject(pObject);
        m_container.RemoveObject(pObject);
    }
    for (auto& group : m_container.GetPriorityGroups())
        group.second.clear();
    for (const auto& group : m_groups) {
        CObjectQueueContainer::TItemList& list = m_container.GetPriorityGroups()[group.first];
        for (const stQueuedEntry& entry : group.second) {
            CObjectQueueContainerItem* pItem = m_container.GetItem(entry.pObject);
            if (pItem == nullptr) {
                // Detached by a hook: queued again, then put back at its place below.
                pItem = m_container.SetObjectState(entry.pObject, entry.state);
                auto& own = m_container.GetPriorityGroups()[group.first];
                own.erase(std::find(own.begin(), own.end(), pItem));
            }
            pItem->SetState(entry.state);
            pItem->SetFirstState(entry.firstState);
            list.push_back(pItem);
        }
    }
}

void CCommitJournal::Rollback()
{
    for (auto record = m_records.rbegin(); record != m_records.rend(); ++record)
        RestoreObject(*record);
    RestoreQueue();
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
