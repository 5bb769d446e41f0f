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

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

bool IsOwnerSideToOne(const IOrmObjectAssociation& association)
{
    return association.IsOwnerSide() && !association.IsToMany();
}

} // namespace

CCommitJournal::CCommitJournal(CObjectQueueContainer& container, IOrmIdentityMap* pIdentityMap)
    : m_container(container), m_pIdentityMap(pIdentityMap)
{
}

CCommitJournal::~CCommitJournal() = default;

void CCommitJournal::RecordQueue()
{
    m_groups.clear();
    m_queuedAtStart.clear();
    const size_t count = m_container.GetCount();
    m_queuedAtStart.reserve(count);
    m_recorded.reserve(count);
    for (const auto& group : m_container.GetPriorityGroups()) {
        std::vector<stQueuedEntry> entries;
        entries.reserve(group.second.size());
        for (const CObjectQueueContainerItem* pItem : group.second) {
            entries.push_back(
                stQueuedEntry{pItem->GetObject(), pItem->GetState(), pItem->GetFirstState()});
            m_queuedAtStart.insert(pItem->GetObject());
        }
        m_groups.emplace_back(group.first, std::move(entries));
    }
    for (const auto& group : m_groups) {
        for (const stQueuedEntry& entry : group.second)
            Touch(entry.pObject);
    }
}

void CCommitJournal::Save(IOrmObjectProperty* pProperty)
{
    m_values.emplace_back();
    stPropertyValues& values = m_values.back();
    values.pProperty = pProperty;
    pProperty->SaveValues(values.values);
}

void CCommitJournal::Touch(IOrmObject* pObject)
{
    if (pObject == nullptr || !m_recorded.insert(pObject).second)
        return;
    m_records.emplace_back();
    stObjectRecord& record = m_records.back();
    record.pObject = pObject;
    record.propertyBegin = m_values.size();
    for (IOrmObjectProperty* pProperty : pObject->GetPrimaryKey().GetKeyProperties())
        Save(pProperty);
    for (IOrmObjectProperty* pProperty : pObject->GetPropertyList().GetHolders())
        Save(pProperty);
    record.propertyEnd = m_values.size();
    record.associationBegin = m_associations.size();
    for (IOrmObjectAssociation* pAssociation : pObject->GetAssociationList().GetHolders()) {
        stAssociationState state{
            pAssociation, pAssociation->IsModified(), false, COrmObjectSingleContainer(), 0, 0};
        if (IsOwnerSideToOne(*pAssociation)) {
            state.bKeyOnly = pAssociation->IsLoaded();
            // Only an end that holds its object is asked for it: a key-only end would load.
            if (!state.bKeyOnly)
                state.associated = pAssociation->GetAssociatedBaseObject(true, false);
        }
        state.keyBegin = m_values.size();
        for (IOrmObjectProperty* pProperty :
             pAssociation->GetKey(enmSerializationModeOriginal).GetKeyProperties())
            Save(pProperty);
        state.keyEnd = m_values.size();
        m_associations.push_back(std::move(state));
    }
    record.associationEnd = m_associations.size();
    if (auto* pMap = dynamic_cast<COrmIdentityMap*>(m_pIdentityMap))
        record.filings = pMap->SaveObjectFilings(pObject);
}

void CCommitJournal::Restore(const stAssociationState& state)
{
    IOrmObjectAssociation& association = *state.pAssociation;
    if (IsOwnerSideToOne(association)) {
        // An end emptied by the run (a deleted object lets go of what it refers to) gets its
        // object or its key back.
        if (state.bKeyOnly && !association.IsLoaded()) {
            association.GetKeyForUpdate();
        } else if (!state.bKeyOnly) {
            IOrmObject* pHeld = association.IsLoaded()
                                    ? nullptr
                                    : association.GetAssociatedBaseObject(true, false).Get();
            if (pHeld != state.associated.Get()) {
                if (state.associated.IsEmpty())
                    association.RemoveAssociatedObject();
                else
                    association.AttachAssociatedObject(state.associated.Get());
            }
        }
    }
    if (!state.bModified)
        association.AcceptChanges();
    for (size_t position = state.keyBegin; position < state.keyEnd; ++position)
        m_values[position].pProperty->RestoreValues(m_values[position].values);
    if (state.bModified)
        association.SetModified();
}

void CCommitJournal::RestoreObject(const stObjectRecord& record)
{
    for (size_t position = record.propertyBegin; position < record.propertyEnd; ++position)
        m_values[position].pProperty->RestoreValues(m_values[position].values);
    for (size_t position = record.associationBegin; position < record.associationEnd; ++position)
        Restore(m_associations[position]);
    if (record.filings) {
        auto* pMap = dynamic_cast<COrmIdentityMap*>(m_pIdentityMap);
        if (pMap != nullptr) {
            pMap->RestoreObjectFilings(
                record.pObject,
                *std::static_pointer_cast<const COrmIdentityMap::CFilings>(record.filings));
        }
    }
}

void CCommitJournal::RestoreQueue()
{
    // Entries queued while the run went on leave the queue; a new object among them was filed
    // by the Attach that queued it.
    std::vector<std::pair<IOrmObject*, int>> added;
    for (const auto& entry : m_container.GetObjects()) {
        if (m_queuedAtStart.count(entry.first) == 0)
            added.emplace_back(entry.first, entry.second->GetFirstState());
    }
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
