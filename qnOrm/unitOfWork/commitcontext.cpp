/*
 * Drives a queue of changed objects through one database transaction and brings the objects, the
 * queue and the identity map in line with what was written. CommitObjectQueue opens the
 * transaction and a journal, RunCycles walks the priority groups until they are empty, and a
 * failure on the way ends in one handler that rolls back both sides. Within a group the steps
 * share a pattern: build the statements while calling the hooks, send them, then let
 * ApplyCommittedStates act on the entries processed. Hooks may detach or queue objects at nearly
 * any step, so entries are asked again with IsQueued after hooks have run, and the journal is told
 * of an object before it changes. Full slices of inserts may go to a sender on another thread,
 * which then uses the connection until the pass ends.
 */
#include <qnOrm/unitOfWork/commitcontext.h>

#include <qnOrm/unitOfWork/commitjournal.h>
#include <qnOrm/unitOfWork/statementsender.h>
#include <qnOrm/unitOfWork/objectQueue/objectqueue.h>
#include <qnOrm/unitOfWork/queryCreator/deletequerycreator.h>
#include <qnOrm/unitOfWork/queryCreator/insertquerycreator.h>
#include <qnOrm/unitOfWork/queryCreator/updatequerycreator.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/connection/databaseconfiguration.h>
#include <qnOrm/interfaces/iormidentitymap.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/ormObject/object/iormobjectprimarykey.h>
#include <qnOrm/ormObject/object/objectholder.h>
#include <qnOrm/ormObject/properties/iormobjectproperty.h>
#include <qnOrm/repository/iormobjectrepository.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/utility/ormexception.h>

#include <qnCore/qnCommon/trace.h>
#include <qnCore/qnCommon/tracetaken.h>
#include <qnCore/qnDataStructures/variantvalue.h>
#include <qnCore/qnString/stringconversions.h>

#include <algorithm>
#include <climits>
#include <iterator>

namespace Quenta
{
namespace Orm
{
namespace UnitOfWork
{

namespace
{

typedef CObjectQueueContainerItem Item;
typedef String::CSmartString<wchar_t> WString;

} // namespace

CCommitContext::CCommitContext(CObjectQueue& queue, DatabaseConfiguration& configuration,
                               const ModelMap::IModelStaticMap& staticMap,
                               IOrmObjectRepositoryMap& repositories,
                               Qql::IQqlQueryGenerator& generator)
    : m_queue(queue), m_container(queue.GetContainer()), m_staticMap(staticMap),
      m_repositories(repositories), m_pConfiguration(&configuration), m_generator(generator)
{
    // A null result is not refused here; CommitObjectQueue reports it as a transaction that can't
    // begin.
    m_pConnection = configuration.CreateConnection();
    // The member starts out as borrowed, so without this line the connection created here would
    // not be deleted.
    m_bConnectionBorrowed = false;
}

// Leaves m_pConfiguration null and m_bConnectionBorrowed at its default of true, so the caller
// keeps ownership and the connection must outlive this object or be replaced through
// SetConnection.
CCommitContext::CCommitContext(CObjectQueue& queue, Database::CConnection& connection,
                               const ModelMap::IModelStaticMap& staticMap,
                               IOrmObjectRepositoryMap& repositories,
                               Qql::IQqlQueryGenerator& generator)
    : m_queue(queue), m_container(queue.GetContainer()), m_staticMap(staticMap),
      m_repositories(repositories), m_pConnection(&connection), m_generator(generator)
{
}

CCommitContext::~CCommitContext()
{
    if (!m_bConnectionBorrowed)
        delete m_pConnection;
}

// Null is accepted: the next commit of a queue that isn't empty then throws before it has touched
// an object.
void CCommitContext::SetConnection(Database::CConnection* pConnection)
{
    if (!m_bConnectionBorrowed)
        delete m_pConnection;
    m_pConnection = pConnection;
    m_bConnectionBorrowed = true;
}

void CCommitContext::CommitObjectQueue()
{
    if (m_container.IsEmpty())
        return;
    // Thrown outside the try block below, as there is no journal yet and nothing in memory to put
    // back.
    if (m_pConnection == nullptr || !m_pConnection->BeginTransaction()) {
        QN_THROW(MakeOrmException(L"UOW commit failed", L"Can't begin the commit transaction"));
    }
    m_pJournal.reset(new CCommitJournal(m_container, m_queue.GetIdentityMap()));
    // Hooks may take entries out during the run while the batch and processed lists still hold
    // bare pointers to them. Retained, such an entry can still answer IsQueued.
    m_container.SetRetainRemovedItems(true);
    // A trace of the statements keeps them on this thread, in its order.
    m_bSendAside = m_pConnection->IsConnectionHeld() &&
                   !Quenta::Debug::IsTraceTaken(Quenta::Debug::TraceTypeNamed, L"qnOrm");
    try {
        // Must come before the first hook or state change, since Rollback puts the queue back to
        // the groups, order and states recorded here.
        m_pJournal->RecordQueue();
        ReserveAllFilings();
        RunCycles();
        // The sender uses the connection from its own thread, so it has to be gone before this
        // thread commits.
        m_pSender.reset();
        // Committed before the queue is emptied: a failed commit leaves memory as it was.
        if (!m_pConnection->CommitTransaction()) {
            QN_THROW(
                MakeOrmException(L"UOW commit failed", L"Can't commit the commit transaction"));
        }
    } catch (...) {
        // The connection is this thread's again before it rolls back.
        m_pSender.reset();
        // It may still point to the id list of an insert pass that the exception has already
        // unwound.
        m_pAsideIds = nullptr;
        try {
            m_pConnection->RollbackTransaction();
        } catch (...) {
            // The first failure is the one to report.
        }
        // Runs while removed entries are still retained: the journal holds bare pointers to queued
        // objects and relies on their entries to keep them.
        m_pJournal->Rollback();
        m_container.SetRetainRemovedItems(false);
        m_pJournal.reset();
        throw;
    }
    m_container.SetRetainRemovedItems(false);
    // A successful run has emptied the group lists, but the entries themselves, retained ones
    // included, are still in the container until here.
    m_container.Clear();
    m_pJournal.reset();
}

// Two objects that need each other show why one cycle may not do. If A refers to B optionally and
// B, in a later group, requires A, cycle 1 inserts A without the key and then B with A's key, and
// cycle 2 updates A with B's key.
void CCommitContext::RunCycles()
{
    CObjectQueueContainer::TGroups& groups = m_container.GetPriorityGroups();
    for (;;) {
        bool bDone = true;
        m_nProgress = 0;
        // Hooks that queue or remove objects change this count, and such a cycle is given another
        // try even when it sent nothing.
        const unsigned int countAtStart = m_container.GetCount();
        // Map positions stay valid while hooks add groups; a new group past the current one is
        // visited in this walk, one before it in the next cycle.
        for (auto group = groups.begin(); group != groups.end(); ++group) {
            // Collects the group's inserted and updated entries together; ApplyCommittedStates
            // tells them apart by their state.
            TItemList processed;
            RunInsertPass(group->second, processed);
            TStatements updates;
            // Runs after the insert pass but before ApplyCommittedStates, so an object just
            // inserted without a foreign key is not yet in state QueuedUpdate and gets its UPDATE
            // in the next cycle.
            BuildUpdateQueries(group->second, processed, updates);
            ExecuteAll(updates, nullptr);
            ApplyCommittedStates(processed);
        }
        // Deletes wait until the inserts and updates of the cycle are through, and go from the
        // highest group down.
        auto position = groups.end();
        while (position != groups.begin()) {
            auto group = std::prev(position);
            const unsigned int count = m_container.GetCount();
            TItemList processed;
            const stQueryStatement remove = BuildDeleteQueries(group->second, processed);
            if (!remove.IsEmpty())
                Execute(remove, nullptr);
            ApplyCommittedStates(processed);
            // Whatever is left in the list, such as an insert that waits or an update still to
            // come, calls for another cycle.
            if (!group->second.empty())
                bDone = false;
            // Hooks that queued or took out objects make the walk start again from the top.
            position = m_container.GetCount() == count ? group : groups.end();
        }
        // Asked before the progress test, because a cycle that finds nothing left to do has no
        // progress either and must end normally.
        if (bDone)
            return;
        // Nothing sent, no state changed and no entry added or removed: the next cycle would meet
        // the same situation, and the loop would not end.
        if (m_nProgress == 0 && m_container.GetCount() == countAtStart)
            ThrowNoProgress();
    }
}

// Names the entity of each group that still holds entries, taken from the type in the group's key,
// so the message shows which objects block one another.
void CCommitContext::ThrowNoProgress() const
{
    WString names(L"");
    for (const auto& group : m_container.GetPriorityGroups()) {
        if (group.second.empty())
            continue;
        if (!names.IsEmpty())
            names += L", ";
        names += m_container.GetEntityMap(group.first.type).GetName();
    }
    QN_THROW(MakeOrmException(L"UOW commit failed",
                              L"Objects of [%ts] can't be written: they wait for associated "
                              L"objects that never get a key",
                              names.c_str()));
}

// Sends a single statement on this thread, as for the joined DELETE of a group. A refusal becomes
// an exception, which leads to the rollback in CommitObjectQueue.
void CCommitContext::Execute(const stQueryStatement& statement, TIdList* pIds)
{
    ++m_nProgress;
    if (!m_pConnection->ExecuteNonQuery(statement.text.c_str(), statement.values, pIds)) {
        QN_THROW(MakeOrmException(L"UOW commit failed",
                                  L"The database refused the statements:\n%ts",
                                  statement.text.c_str()));
    }
}

void CCommitContext::ExecuteAll(TStatements& statements, TIdList* pIds)
{
    // With 600 statements the slices are 0 to 256, 256 to 512 and 512 to 600; the min keeps the
    // last one inside the vector.
    for (size_t first = 0; first < statements.size(); first += kStatementsPerSend) {
        const size_t end = std::min(statements.size(), first + kStatementsPerSend);
        if (CStatementSender::SendSlice(*m_pConnection, statements, first, end, pIds))
            ++m_nProgress;
    }
    statements.clear();
}

namespace
{

// A list can hold statements without text; a slice made up of those alone must not count as
// progress, or RunCycles could go on without end.
bool HasText(const CCommitContext::TStatements& statements)
{
    return std::any_of(
        statements.begin(), statements.end(),
        [](const std::unique_ptr<stQueryStatement>& pStatement) { return !pStatement->IsEmpty(); });
}

} // namespace

// Called from BuildInsertQueries when the list has reached kStatementsPerSend, and only while
// m_pAsideIds is set.
void CCommitContext::HandOverSlice(TStatements& statements)
{
    if (!m_pSender)
        m_pSender.reset(new CStatementSender(*m_pConnection));
    // The first slice of a pass opens it with the id list of RunInsertPass. The sender may fill
    // that list from its thread, so the list must not go out of scope before Finish or Abandon.
    if (!m_pSender->IsInPass())
        m_pSender->Begin(*m_pAsideIds);
    // Counted on this thread, before the slice is given away, so that the plain int is not shared
    // with the sender.
    if (HasText(statements))
        ++m_nProgress;
    // The swap leaves the caller's vector empty for the next slice, and the statements handed over
    // belong to the sender from here on.
    TStatements slice;
    slice.swap(statements);
    m_pSender->Send(std::move(slice));
    statements.reserve(kStatementsPerSend);
}

// A pass of 100 inserts never filled a slice and is sent directly here. With 600, two slices of
// 256 have gone aside, the last 88 follow them, and Finish waits, so the ids are complete on
// return in both cases.
void CCommitContext::FinishPass(TStatements& statements, TIdList& ids)
{
    m_pAsideIds = nullptr;
    if (!m_pSender || !m_pSender->IsInPass()) {
        ExecuteAll(statements, &ids);
        return;
    }
    // Empty when the pass ended exactly on a slice boundary, for example at 512 statements.
    if (!statements.empty()) {
        if (HasText(statements))
            ++m_nProgress;
        m_pSender->Send(std::move(statements));
        // A vector that was moved from has no specified content; this makes it empty for certain.
        statements.clear();
    }
    m_pSender->Finish();
}

// Call it again before each use for another object: the repository is looked up by type, and the
// manager set last may belong to a different object of that type. An object without a manager
// leaves the repository's setting alone.
IOrmObjectRepository& CCommitContext::PrepareRepository(IOrmObject* pObject)
{
    IOrmObjectRepository& repository =
        m_repositories.GetRepositoryInterface(pObject->GetObjectType());
    if (IOrmEntityManager* pManager = pObject->GetOwnerEntityManager())
        repository.SetEntityManager(pManager);
    return repository;
}

bool CCommitContext::IsQueued(const CObjectQueueContainerItem* pItem)
{
    // The run retains removed entries, so the entry is still there to ask.
    return pItem->IsInQueue();
}

// The journal is told first, so that it records the object as it was. The change counts as
// progress and so earns the run another cycle.
void CCommitContext::SetState(CObjectQueueContainerItem* pItem, int state)
{
    m_pJournal->Touch(pItem);
    pItem->SetState(state);
    ++m_nProgress;
}

// Inserts in rounds, since an object may refer to another of its own entity. With a parent and its
// new child in one group, round 1 inserts the parent and defers the child, the parent gets its id,
// and round 2 finds the child's key present and inserts it.
void CCommitContext::RunInsertPass(TItemList& group, TItemList& processed)
{
    TItemList work;
    TItemList* pWork = &group;
    for (;;) {
        TItemList deferred;
        TItemList batch;
        TStatements statements;
        TIdList ids;
        // Has to be set anew in each round, because ids is local to the round.
        if (m_bSendAside)
            m_pAsideIds = &ids;
        try {
            BuildInsertQueries(*pWork, deferred, batch, statements);
        } catch (...) {
            // What this side did comes first: slices sent aside are rolled back with the rest.
            m_pAsideIds = nullptr;
            // The sender may still be writing to ids, which dies with this scope, so the pass is
            // given up before the exception leaves.
            if (m_pSender)
                m_pSender->Abandon();
            throw;
        }
        // What waits stays queued in its group for the next cycle.
        if (pWork != &group)
            group.splice(group.end(), *pWork);
        // One statement an object of the batch, some of them maybe sent aside already.
        if (batch.empty()) {
            // No insert came out of this round, so another would defer the same objects again.
            // They go back to the group and a later cycle tries them.
            m_pAsideIds = nullptr;
            group.splice(group.end(), deferred);
            return;
        }
        FinishPass(statements, ids);
        // Comes before the hooks below, so that OnAfterInsert sees the object with its database
        // key.
        AssignInsertIds(batch, ids);
        for (Item* pItem : batch) {
            IOrmObject* pObject = pItem->GetObject();
            // The hook of an earlier object in this batch may have detached this one.
            if (!IsQueued(pItem))
                continue;
            IOrmObjectRepository& repository = PrepareRepository(pObject);
            pObject->OnAfterInsert();
            repository.OnAfterInsert(pObject);
        }
        processed.splice(processed.end(), batch);
        work.swap(deferred);
        pWork = &work;
        if (work.empty())
            return;
    }
}

// Keeps batch and statements in step, one statement for one entry in the same order, because
// AssignInsertIds pairs ids with objects by position alone.
void CCommitContext::BuildInsertQueries(TItemList& work, TItemList& deferred, TItemList& batch,
                                        TStatements& statements)
{
    statements.reserve(statements.size() + work.size());
    std::unique_ptr<CInsertQueryCreator> creator;
    for (auto position = work.begin(); position != work.end();) {
        Item* pItem = *position;
        IOrmObject* pObject = pItem->GetObject();
        if (!IsQueued(pItem)) {
            position = work.erase(position);
            continue;
        }
        if (pItem->GetState() != Item::QueuedInsert) {
            ++position;
            continue;
        }
        // Objects queued by hooks were not there when the queue was recorded, so they are recorded
        // here, before a hook or an id changes them.
        m_pJournal->Touch(pItem);
        IOrmObjectRepository& repository = PrepareRepository(pObject);
        // One creator serves the whole list, as a group holds objects of one entity type; it is
        // made only when there is something to insert.
        if (!creator)
            creator.reset(new CInsertQueryCreator(m_generator, m_container.GetEntityMap(pObject)));
        const int readiness = GetInsertReadiness(pObject);
        if (readiness == ReadinessWait) {
            ++position;
            continue;
        }
        if (readiness == ReadinessAfterOwnEntity) {
            // The iterator moves on before the entry changes lists; advanced afterwards, it would
            // walk on through deferred.
            deferred.splice(deferred.end(), work, position++);
            continue;
        }
        pObject->OnBeforeInsert();
        repository.OnBeforeInsert(pObject);
        // The hooks just called may have detached the object, which then must get neither a
        // statement nor a place in the batch.
        if (!IsQueued(pItem)) {
            position = work.erase(position);
            continue;
        }
        // Built after the hooks, so values they set are part of the INSERT.
        statements.emplace_back(new stQueryStatement(creator->GetQueryForObject(pObject)));
        batch.push_back(pItem);
        if (m_pAsideIds != nullptr && statements.size() == kStatementsPerSend)
            HandOverSlice(statements);
        if (readiness == ReadinessWithoutKey) {
            // The entry stays in its group under a state that neither the insert nor the update
            // step picks up, until ApplyCommittedStates turns it into QueuedUpdate.
            SetState(pItem, Item::QueuedInsertedKeysPending);
            ++position;
        } else {
            position = work.erase(position);
        }
    }
}

// Entries in another state keep their place in the group. The entry at hand is erased even if the
// step found it detached by a hook, so the step itself must add to processed what is to be
// followed up.
void CCommitContext::TakeQueued(TItemList& group, int state, const TQueuedStep& step)
{
    for (auto position = group.begin(); position != group.end();) {
        Item* pItem = *position;
        IOrmObject* pObject = pItem->GetObject();
        if (!IsQueued(pItem)) {
            position = group.erase(position);
            continue;
        }
        if (pItem->GetState() != state) {
            ++position;
            continue;
        }
        m_pJournal->Touch(pItem);
        step(pItem, pObject, PrepareRepository(pObject));
        ++m_nProgress;
        position = group.erase(position);
    }
}

void CCommitContext::BuildUpdateQueries(TItemList& group, TItemList& processed,
                                        TStatements& statements)
{
    std::unique_ptr<CUpdateQueryCreator> creator;
    TakeQueued(group, Item::QueuedUpdate,
               [&](Item* pItem, IOrmObject* pObject, IOrmObjectRepository& repository) {
                   if (!creator)
                       creator.reset(
                           new CUpdateQueryCreator(m_generator, m_container.GetEntityMap(pObject)));
                   pObject->OnBeforeUpdate();
                   repository.OnBeforeUpdate(pObject);
                   if (IsQueued(pItem)) {
                       statements.emplace_back(
                           new stQueryStatement(creator->GetQueryForObject(pObject)));
                       // The after-hooks run when the statement is built, not when it has been
                       // sent: RunCycles sends the group's updates once this method returns.
                       pObject->OnAfterUpdate();
                       repository.OnAfterUpdate(pObject);
                       processed.push_back(pItem);
                   }
               });
}

// Unlike inserts and updates, the group's objects are gathered into one statement. Without an
// object to delete it is empty, and RunCycles then skips the send.
stQueryStatement CCommitContext::BuildDeleteQueries(TItemList& group, TItemList& processed)
{
    std::unique_ptr<CDeleteQueryCreator> creator;
    TakeQueued(group, Item::QueuedDelete,
               [&](Item* pItem, IOrmObject* pObject, IOrmObjectRepository& repository) {
                   if (!creator)
                       creator.reset(
                           new CDeleteQueryCreator(m_generator, m_container.GetEntityMap(pObject)));
                   pObject->OnBeforeDelete();
                   repository.OnBeforeDelete(pObject);
                   if (IsQueued(pItem)) {
                       creator->AddObject(pObject);
                       pObject->OnAfterDelete();
                       repository.OnAfterDelete(pObject);
                       pObject->OnDeleted();
                       processed.push_back(pItem);
                   }
               });
    return creator ? creator->GetQuery() : stQueryStatement();
}

namespace
{

// The id goes into an int column as it is: through its text, every inserted object would cost a
// string written and read back. The no-value marker, whose text is the null string, keeps the
// text route.
void SetInsertId(IOrmObjectProperty& property, int id)
{
    if (id == kNullInt || !property.SetWholeValue(id))
        property.SetValueFromString(String::ConvertNullableIntToString(id));
}

} // namespace

void CCommitContext::AssignInsertIds(const TItemList& batch, const TIdList& ids)
{
    if (batch.empty())
        return;
    // Checked before the first id is assigned: with a count that differs, the pairing by position
    // would give objects the keys of others.
    if (ids.GetCount() != batch.size()) {
        QN_THROW(MakeOrmException(
            L"AssignInsertIds failed", L"Received %d insert ids for %d inserted objects",
            static_cast<int>(ids.GetCount()), static_cast<int>(batch.size())));
    }
    auto id = ids.begin();
    for (Item* pItem : batch) {
        const int value = **id;
        // Advanced before the checks that may skip the entry. A detached object had its INSERT all
        // the same, and its id must be used up or later objects would get the wrong one.
        ++id;
        IOrmObject* pObject = pItem->GetObject();
        if (!IsQueued(pItem))
            continue;
        if (pItem->GetState() != Item::QueuedInsert &&
            pItem->GetState() != Item::QueuedInsertedKeysPending)
            continue;
        m_pJournal->Touch(pItem);
        const ModelMap::CEntityMap& entity = m_container.GetEntityMap(pObject);
        if (entity.HasAutoIncrementPrimaryKey()) {
            // One statement, one id: it goes to the auto-increment column of the key.
            std::vector<IOrmObjectProperty*>& key = pObject->GetPrimaryKey().GetKeyProperties();
            unsigned int column = 0;
            for (const ModelMap::CFieldMap* pField : entity.GetPrimaryKeyList()) {
                if (pField->IsAutoIncrement() && column < key.size())
                    SetInsertId(*key[column], value);
                // Counts key fields of either kind, so it stays the index into key. For a key of
                // two columns with the second auto-increment, column 0 is passed over and key[1]
                // gets the id.
                ++column;
            }
        } else if (entity.IsPrimaryKeyAssociated()) {
            // The key is that of an associated object, known by now, and is copied over instead of
            // the id received.
            pObject->CopyAssociationToAttachedPk();
        }
    }
}

// Runs before the transaction is committed, so what it changes is provisional; the Touch on each
// entry is what lets a later failure take it back.
void CCommitContext::ApplyCommittedStates(const TItemList& processed)
{
    IOrmIdentityMap* pIdentityMap = m_queue.GetIdentityMap();
    if (pIdentityMap != nullptr)
        ReserveFilings(*pIdentityMap, processed);
    for (Item* pItem : processed) {
        IOrmObject* pObject = pItem->GetObject();
        if (!IsQueued(pItem))
            continue;
        m_pJournal->Touch(pItem);
        switch (pItem->GetState()) {
        case Item::QueuedInsert:
            // Accepted before filing, so that the original values, under which the map files the
            // object as well, are those just written.
            pObject->AcceptChanges(ObjectHolder::PartAll);
            if (pIdentityMap != nullptr)
                pIdentityMap->AddOrUpdateObject(pObject, IdentityMapBoth);
            break;
        case Item::QueuedInsertedKeysPending:
            // The key and the properties are in the database, but a foreign key was left out. The
            // associations are therefore not accepted and remain for the UPDATE that the new state
            // asks for.
            pObject->AcceptChanges(ObjectHolder::PartPrimaryKey);
            pObject->AcceptChanges(ObjectHolder::PartProperties);
            if (pIdentityMap != nullptr)
                pIdentityMap->AddOrUpdateObject(pObject, IdentityMapCurrent);
            SetState(pItem, Item::QueuedUpdate);
            break;
        case Item::QueuedUpdate:
            pObject->AcceptChanges(ObjectHolder::PartAll);
            if (pIdentityMap != nullptr)
                pIdentityMap->UpdateObjectKeys(pObject, IdentityMapBoth);
            break;
        case Item::QueuedDelete:
            // An object that belongs to another identity map, or to none, is not this map's to
            // remove.
            if (pIdentityMap != nullptr &&
                pObject->GetObjectHolder().GetOwnerIdentityMap() == pIdentityMap)
                pIdentityMap->RemoveObject(pObject);
            pObject->ResetAfterDelete();
            break;
        default:
            break;
        }
    }
}

namespace
{

// Attached, a new object was filed under its current values only; committed, it is filed under
// its original values too: its identity key and each unique key once more.
size_t CommittedInsertFilings(const CObjectQueueContainer::TItemList& items)
{
    // A new object with two unique keys adds 1 + 2 = 3 entries. One inserted without a foreign key
    // is in another state and adds none, being filed under its current values for now.
    size_t entries = 0;
    for (const CObjectQueueContainerItem* pItem : items) {
        if (pItem->GetState() == CObjectQueueContainerItem::QueuedInsert)
            entries += 1 + pItem->GetObject()->GetObjectHolder().GetIndexList().GetCount();
    }
    return entries;
}

void ReserveMore(IOrmIdentityMap& identityMap, size_t more)
{
    const size_t entries = identityMap.GetCount() + more;
    // False when nothing is to be added, and also if the sum wrapped around; the map then grows as
    // needed. The cast below is limited to UINT_MAX because Reserve takes an unsigned int.
    if (entries > identityMap.GetCount())
        identityMap.Reserve(static_cast<unsigned int>(std::min<size_t>(entries, UINT_MAX)));
}

} // namespace

// Mostly finds the room already made by ReserveAllFilings; it matters for objects that hooks
// queued after the run began.
void CCommitContext::ReserveFilings(IOrmIdentityMap& identityMap, const TItemList& processed)
{
    ReserveMore(identityMap, CommittedInsertFilings(processed));
}

void CCommitContext::ReserveAllFilings()
{
    // Reserved group by group, the map grows, and rehashes all it holds, once for each group.
    IOrmIdentityMap* pIdentityMap = m_queue.GetIdentityMap();
    if (pIdentityMap == nullptr)
        return;
    size_t entries = 0;
    for (const auto& group : m_container.GetPriorityGroups())
        entries += CommittedInsertFilings(group.second);
    ReserveMore(*pIdentityMap, entries);
}

// The strictest association decides, which works because the enum values rise with strictness: a
// missing optional key (2) together with a missing required one (4) gives ReadinessWait.
int CCommitContext::GetInsertReadiness(IOrmObject* pObject)
{
    int readiness = ReadinessNow;
    for (IOrmObjectAssociation* pAssociation : pObject->GetAssociationList()) {
        if (!pAssociation->IsOwnerSide() || !pAssociation->HasAnyAssociatedObject())
            continue;
        // The associated object already has its key, from the database or from an earlier insert
        // of this run, so the foreign key can be written now.
        if (!pAssociation->GetKey(enmSerializationModeCurrent).IsNull())
            continue;
        int holder = ReadinessWait;
        // Tested before IsRequired, so an optional reference to the own entity also waits for a
        // later round of the pass instead of being left out of the INSERT.
        if (pAssociation->IsSelfReferring())
            holder = ReadinessAfterOwnEntity;
        else if (!pAssociation->IsRequired())
            holder = ReadinessWithoutKey;
        readiness = std::max(readiness, holder);
    }
    return readiness;
}

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
