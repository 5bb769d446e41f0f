/*
 * Keeps one CEntityManagerImpl per thread and forwards the manager's calls to it. Except for the
 * transaction calls, which go through GetConnection, each public method starts at State(), which
 * finds or builds the calling thread's state. Attach, Remove and Detach change that thread's
 * queue, and Flush hands the queue with the connection, model map, repository map and query
 * generator to a commit context. The configuration and the bundle are the same pointers in every
 * state, while the identity map, queue and connection belong to one.
 */
#include <qnOrm/entityManager/entitymanager.h>

#include <qnOrm/entityManager/ormmodelbundle.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/dbConnection/connection/databaseconfiguration.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/unitOfWork/commitcontext.h>
#include <qnOrm/unitOfWork/objectQueue/objectqueue.h>
#include <qnOrm/utility/ormIdentityMap/ormidentitymap.h>
#include <qnOrm/utility/ormexception.h>

namespace Quenta
{
namespace Orm
{

namespace
{

// Lets the initializer list refuse a null bundle before binding references into it. The other
// initializers only turn null into null pointers, so the failure arises here.
const stOrmModelBundle& RequireBundle(const stOrmModelBundle* pBundle)
{
    if (pBundle == nullptr)
        QN_THROW(MakeOrmException(L"Entity manager failed", L"No ORM model bundle given"));
    return *pBundle;
}

} // namespace

// The working state of one thread. Members are destroyed in reverse order: the connection
// first, then the unit of work, then the identity map.
class CEntityManager::CEntityManagerImpl
{
public:
    // Members are built in the order they are declared, not as listed here: pStaticMap must
    // precede identityMap, and identityMap must precede unitOfWork, which receives its address.
    CEntityManagerImpl(DatabaseConfiguration* pConfiguration, stOrmModelBundle* pBundle)
        : pConfiguration(pConfiguration), pBundle(pBundle),
          pStaticMap(pBundle != nullptr ? &pBundle->staticMap : nullptr),
          pObjectFactory(pBundle != nullptr ? pBundle->pObjectFactory : nullptr),
          pRepositoryMap(pBundle != nullptr ? pBundle->pRepositoryMap : nullptr),
          pQueryGenerator(pConfiguration != nullptr ? pConfiguration->GetQueryGenerator()
                                                    : nullptr),
          identityMap(pStaticMap),
          unitOfWork(RequireBundle(pBundle).staticMap, RequireBundle(pBundle).priorityLevels,
                     &identityMap)
    {
    }
    CEntityManagerImpl(const CEntityManagerImpl&) = delete;
    CEntityManagerImpl& operator=(const CEntityManagerImpl&) = delete;

    // Creates the connection on first use. When the configuration yields none, pConnection stays
    // empty, so a later call tries again.
    Database::CConnection& GetConnection()
    {
        if (!pConnection) {
            if (pConfiguration == nullptr) {
                QN_THROW(MakeOrmException(L"Connection failed",
                                          L"The entity manager has no database configuration"));
            }
            pConnection.reset(pConfiguration->CreateConnection());
            if (!pConnection) {
                QN_THROW(MakeOrmException(L"Connection failed",
                                          L"The database configuration made no connection"));
            }
        }
        return *pConnection;
    }

    // The raw pointers down to pQueryGenerator are borrowed: nothing here deletes them, so they
    // must outlive each thread's state.
    DatabaseConfiguration* pConfiguration;
    stOrmModelBundle* pBundle;
    const ModelMap::IModelStaticMap* pStaticMap;
    IOrmObjectFactory* pObjectFactory;
    IOrmObjectRepositoryMap* pRepositoryMap;
    Qql::IQqlQueryGenerator* pQueryGenerator;
    COrmIdentityMap identityMap;
    UnitOfWork::CObjectQueue unitOfWork;
    std::unique_ptr<Database::CConnection> pConnection;
};

namespace
{

void DeleteThreadState(CEntityManager::CEntityManagerImpl* pState)
{
    delete pState;
}

[[noreturn]] void ThrowMissing(const wchar_t* what)
{
    QN_THROW(MakeOrmException(L"Entity manager failed", L"The model bundle has no %ts", what));
}

} // namespace

// The template is a full state, but only its configuration and bundle pointers are read later.
// Building it makes a null bundle throw here, not at a thread's first call.
CEntityManager::CEntityManager(DatabaseConfiguration* pConfiguration, stOrmModelBundle* pBundle)
    : m_pTemplate(new CEntityManagerImpl(pConfiguration, pBundle)),
      m_threadState(&DeleteThreadState)
{
}

CEntityManager::~CEntityManager()
{
    m_threadState.reset();
}

// Needs no lock: each thread sees only its own slot, and the template's pointers are only read.
CEntityManager::CEntityManagerImpl& CEntityManager::State() const
{
    CEntityManagerImpl* pState = m_threadState.get();
    if (pState == nullptr) {
        pState = new CEntityManagerImpl(m_pTemplate->pConfiguration, m_pTemplate->pBundle);
        m_threadState.reset(pState);
    }
    return *pState;
}

// The correctness test comes first, so if it throws, the later steps have not touched the object.
// Association keys are copied before the queue and the identity map take the object.
void CEntityManager::Attach(IOrmObject* pObject)
{
    CEntityManagerImpl& state = State();
    state.unitOfWork.TestObjectCorrectness(pObject);
    pObject->CopyAssociationToAttachedPk();
    pObject->SetOwnerEntityManager(this);
    state.unitOfWork.Attach(pObject);
    state.identityMap.AddOrUpdateObject(pObject, IdentityMapCurrent);
}

void CEntityManager::Remove(IOrmObject* pObject)
{
    State().unitOfWork.Remove(pObject);
}

bool CEntityManager::Detach(IOrmObject* pObject)
{
    return State().unitOfWork.Detach(pObject);
}

// The connection is fetched first, so a null configuration is reported as a failed connection,
// although pQueryGenerator is then null too. pStaticMap needs no check because construction
// requires a bundle.
void CEntityManager::Flush()
{
    CEntityManagerImpl& state = State();
    Database::CConnection& connection = state.GetConnection();
    if (state.pRepositoryMap == nullptr)
        ThrowMissing(L"repository map");
    if (state.pQueryGenerator == nullptr)
        ThrowMissing(L"query generator");
    UnitOfWork::CCommitContext context(state.unitOfWork, connection, *state.pStaticMap,
                                       *state.pRepositoryMap, *state.pQueryGenerator);
    context.CommitObjectQueue();
}

void CEntityManager::ClearQueue()
{
    State().unitOfWork.Clear();
}

TenmObjectState CEntityManager::GetObjectState(IOrmObject* pObject) const
{
    return State().unitOfWork.GetObjectState(pObject);
}

CQueryBuilder CEntityManager::CreateQueryBuilder()
{
    // The result is dropped on purpose: the call makes sure this thread's state exists before the
    // builder is made.
    State();
    return CQueryBuilder(*this);
}

const ModelMap::IModelStaticMap* CEntityManager::GetModelStaticMap()
{
    return State().pStaticMap;
}

// Never returns null: it throws when no connection can be made. The pointer dies with the calling
// thread's state.
Database::CConnection* CEntityManager::GetConnection()
{
    return &State().GetConnection();
}

DatabaseConfiguration* CEntityManager::GetConfiguration()
{
    return State().pConfiguration;
}

stOrmModelBundle* CEntityManager::GetOrmContext()
{
    return State().pBundle;
}

IOrmObjectRepositoryMap* CEntityManager::GetRepositoryMap()
{
    return State().pRepositoryMap;
}

IOrmIdentityMap* CEntityManager::GetIdentityMap()
{
    return &State().identityMap;
}

IOrmObjectFactory* CEntityManager::GetObjectFactory()
{
    return State().pObjectFactory;
}

Qql::IQqlQueryGenerator* CEntityManager::GetQueryGenerator()
{
    return State().pQueryGenerator;
}

IUnitOfWork* CEntityManager::GetUnitOfWork()
{
    return &State().unitOfWork;
}

// Begin, commit and rollback must come from the same thread, since each acts on the caller's own
// connection.
void CEntityManager::BeginTransaction()
{
    GetConnection()->BeginTransaction();
}

void CEntityManager::CommitTransaction()
{
    GetConnection()->CommitTransaction();
}

void CEntityManager::RollbackTransaction()
{
    GetConnection()->RollbackTransaction();
}

} // namespace Orm
} // namespace Quenta
