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

typedef String::CSmartString<wchar_t> WString;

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
    for (const auto& group : m_container.GetPriorityGroups()) {
        std::vector<stQueuedEntry> entries;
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

CCommitJournal::stPropertyValues CCommitJournal::Save(IOrmObjectProperty* pProperty)
{
    stPropertyValues values{pProperty, pProperty->GetValueAsString(enmSerializationModeOriginal),
                            pProperty->GetValueAsString(enmSerializationModeCurrent)};
    // Most values are unchanged: one buffer serves both (a journal holds every value of a flush).
    if (values.current.GetLength() == values.original.GetLength() &&
        values.current == values.original)
        values.current = values.original;
    return values;
}

void CCommitJournal::Touch(IOrmObject* pObject)
{
    if (pObject == nullptr || m_objects.count(pObject) != 0)
        return;
    stObjectRecord record;
    record.hold.Attach(pObject);
    // Sized up front: a flush keeps one record of every object it touches.
    const auto& keyProperties = pObject->GetPrimaryKey().GetKeyProperties();
    const auto& properties = pObject->GetPropertyList().GetHolders();
    const auto& associations = pObject->GetAssociationList().GetHolders();
    record.properties.reserve(keyProperties.size() + properties.size());
    record.associations.reserve(associations.size());
    for (IOrmObjectProperty* pProperty : keyProperties)
        record.properties.push_back(Save(pProperty));
    for (IOrmObjectProperty* pProperty : properties)
        record.properties.push_back(Save(pProperty));
    for (IOrmObjectAssociation* pAssociation : associations) {
        stAssociationState state{
            pAssociation, pAssociation->IsModified(), false, COrmObjectSingleContainer(), {}};
        if (IsOwnerSideToOne(*pAssociation)) {
            state.bKeyOnly = pAssociation->IsLoaded();
            // Only an end that holds its object is asked for it: a key-only end would load.
            if (!state.bKeyOnly)
                state.associated = pAssociation->GetAssociatedBaseObject(true, false);
        }
        for (IOrmObjectProperty* pProperty :
             pAssociation->GetKey(enmSerializationModeOriginal).GetKeyProperties())
            state.key.push_back(Save(pProperty));
        record.associations.push_back(std::move(state));
    }
    if (auto* pMap = dynamic_cast<COrmIdentityMap*>(m_pIdentityMap))
        record.filings = pMap->SaveObjectFilings(pObject);
    m_objects.emplace(pObject, std::move(record));
    m_touchOrder.push_back(pObject);
}

void CCommitJournal::Restore(const stPropertyValues& values)
{
    values.pProperty->SetValueFromString(values.original);
    values.pProperty->AcceptChanges();
    values.pProperty->SetValueFromString(values.current);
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
    for (const stPropertyValues& values : state.key)
        Restore(values);
    if (state.bModified)
        association.SetModified();
}

void CCommitJournal::RestoreObject(IOrmObject* pObject, const stObjectRecord& record)
{
    for (const stPropertyValues& values : record.properties)
        Restore(values);
    for (const stAssociationState& state : record.associations)
        Restore(state);
    if (record.filings) {
        auto* pMap = dynamic_cast<COrmIdentityMap*>(m_pIdentityMap);
        if (pMap != nullptr) {
            pMap->RestoreObjectFilings(
                pObject,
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
    for (auto object = m_touchOrder.rbegin(); object != m_touchOrder.rend(); ++object)
        RestoreObject(*object, m_objects.at(*object));
    RestoreQueue();
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
