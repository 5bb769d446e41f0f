#pragma once

#include <qnOrm/unitOfWork/objectQueue/objectqueuecontainer.h>

#include <qnCore/qnDataStructures/templateContainers/allocators/staticallocator.h>
#include <qnCore/qnDataStructures/templateContainers/containerHolders/listholder.h>

#include <functional>
#include <memory>
#include <vector>

namespace Quenta
{
namespace Database
{
class CConnection;
} // namespace Database

namespace Orm
{

class DatabaseConfiguration;
class IOrmIdentityMap;
class IOrmObject;
class IOrmObjectRepository;
class IOrmObjectRepositoryMap;

namespace ModelMap
{
class IModelStaticMap;
} // namespace ModelMap

namespace Qql
{
class IQqlQueryGenerator;
} // namespace Qql

namespace UnitOfWork
{

class CCommitJournal;
class CObjectQueue;
class CStatementSender;
struct stQueryStatement;

// One commit of an object queue in one transaction: INSERT and UPDATE group by group in
// ascending priority level, DELETE in descending level, cycle after cycle until every group is
// empty; database keys go into the new objects, committed values are accepted and the identity
// map follows. A failure rolls back the database and memory alike.
class CCommitContext
{
public:
    typedef CObjectQueueContainer::TItemList TItemList;
    typedef Quenta::Containers::ListHolder<int, Quenta::Containers::StaticAllocator> TIdList;
    typedef std::vector<std::unique_ptr<stQueryStatement>> TStatements;

    // Statements joined into one text for the database at most: a group's statements joined
    // whole would hold its SQL several times over (wide, with parameters, UTF-8) at once.
    static constexpr size_t kStatementsPerSend = 256;

    // Readiness of a new object for INSERT.
    enum TenmInsertReadiness {
        ReadinessNow = 1,
        // Insert without a foreign key now, write it by a later UPDATE.
        ReadinessWithoutKey = 2,
        // Insert after other objects of the same pass (a reference to an object of its own).
        ReadinessAfterOwnEntity = 3,
        // Not in this cycle.
        ReadinessWait = 4
    };

    // Opens a connection of its own through the configuration.
    CCommitContext(CObjectQueue& queue, DatabaseConfiguration& configuration,
                   const ModelMap::IModelStaticMap& staticMap,
                   IOrmObjectRepositoryMap& repositories, Qql::IQqlQueryGenerator& generator);
    // Works on a borrowed connection.
    CCommitContext(CObjectQueue& queue, Database::CConnection& connection,
                   const ModelMap::IModelStaticMap& staticMap,
                   IOrmObjectRepositoryMap& repositories, Qql::IQqlQueryGenerator& generator);
    ~CCommitContext();

    // Deletes an owned connection and borrows the given one.
    void SetConnection(Database::CConnection* pConnection);

    // The whole run; an empty queue opens no transaction.
    void CommitObjectQueue();
    void RunInsertPass(TItemList& group, TItemList& processed);
    // The statements of the batch, one an object, in the batch's order.
    void BuildInsertQueries(TItemList& work, TItemList& deferred, TItemList& batch,
                            TStatements& statements);
    void BuildUpdateQueries(TItemList& group, TItemList& processed, TStatements& statements);
    stQueryStatement BuildDeleteQueries(TItemList& group, TItemList& processed);
    // Throws "AssignInsertIds failed" unless there is one id per object of the batch.
    void AssignInsertIds(const TItemList& batch, const TIdList& ids);
    void ApplyCommittedStates(const TItemList& processed);
    // Room in the identity map for the filings the committed inserts of a batch add.
    static void ReserveFilings(IOrmIdentityMap& identityMap, const TItemList& processed);
    // The same room for every queued insert at once, before the run.
    void ReserveAllFilings();

    static int GetInsertReadiness(IOrmObject* pObject);

private:
    CCommitContext(const CCommitContext&) = delete;
    CCommitContext& operator=(const CCommitContext&) = delete;

    typedef std::function<void(CObjectQueueContainerItem*, IOrmObject*, IOrmObjectRepository&)>
        TQueuedStep;

    void RunCycles();
    // Hands each object of the group queued in that state, touched and with its repository
    // prepared, to the step, counts it and takes it out; entries no longer queued are dropped.
    void TakeQueued(TItemList& group, int state, const TQueuedStep& step);
    void Execute(const stQueryStatement& statement, TIdList* pIds);
    // Sends the statements in order, kStatementsPerSend at a time, and frees them as they go;
    // the ids of all of them follow one another in the list.
    void ExecuteAll(TStatements& statements, TIdList* pIds);
    // While a pass is built, each full slice goes to the sender's thread, which sends it while
    // the next is built; at the pass's end the rest follows and the pass waits for its ids.
    void HandOverSlice(TStatements& statements);
    void FinishPass(TStatements& statements, TIdList& ids);
    // The object's repository, working on the object's entity manager.
    IOrmObjectRepository& PrepareRepository(IOrmObject* pObject);
    // Still queued as the same entry: a hook may have detached it.
    static bool IsQueued(const CObjectQueueContainerItem* pItem);
    void SetState(CObjectQueueContainerItem* pItem, int state);
    [[noreturn]] void ThrowNoProgress() const;

    CObjectQueue& m_queue;
    CObjectQueueContainer& m_container;
    const ModelMap::IModelStaticMap& m_staticMap;
    IOrmObjectRepositoryMap& m_repositories;
    DatabaseConfiguration* m_pConfiguration = nullptr;
    bool m_bConnectionBorrowed = true;
    Database::CConnection* m_pConnection = nullptr;
    Qql::IQqlQueryGenerator& m_generator;
    std::unique_ptr<CCommitJournal> m_pJournal;
    // The running insert pass's ids when its slices may be sent aside: the connection is held
    // for the whole run and no trace follows its statements.
    TIdList* m_pAsideIds = nullptr;
    bool m_bSendAside = false;
    std::unique_ptr<CStatementSender> m_pSender;
    // What the running cycle did: statements sent and queued states changed.
    int m_nProgress = 0;
};

} // namespace UnitOfWork
} // namespace Orm
} // namespace Quenta
