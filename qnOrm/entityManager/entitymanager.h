#pragma once

#include <qnOrm/interfaces/iormentitymanager.h>

#include <boost/thread/tss.hpp>

#include <memory>

namespace Quenta
{
namespace Orm
{

// The one entry point for persistent objects. Every thread that uses it gets a working state of
// its own (identity map, unit of work, connection), made on its first call and deleted when the
// thread ends, so objects and connections are never shared between threads.
class CEntityManager : public IOrmEntityManager
{
public:
    class CEntityManagerImpl;

    // Opens nothing: no connection and no thread state exist yet.
    CEntityManager(DatabaseConfiguration* pConfiguration, stOrmModelBundle* pBundle);
    // Deletes the calling thread's state; other threads' states go when those threads end.
    ~CEntityManager() override;

    // A new object is queued for insert and filed under its temporary key, a loaded one queued
    // for update; the object's key associations feed its key first.
    void Attach(IOrmObject* pObject) override;
    void Remove(IOrmObject* pObject) override;
    bool Detach(IOrmObject* pObject) override;
    // Commits the calling thread's queue in one transaction over its connection.
    void Flush() override;
    void ClearQueue() override;
    TenmObjectState GetObjectState(IOrmObject* pObject) const override;
    CQueryBuilder CreateQueryBuilder() override;
    const ModelMap::IModelStaticMap* GetModelStaticMap() override;
    Database::CConnection* GetConnection() override;
    DatabaseConfiguration* GetConfiguration() override;
    stOrmModelBundle* GetOrmContext() override;
    IOrmObjectRepositoryMap* GetRepositoryMap() override;
    IOrmIdentityMap* GetIdentityMap() override;
    IOrmObjectFactory* GetObjectFactory() override;
    Qql::IQqlQueryGenerator* GetQueryGenerator() override;
    IUnitOfWork* GetUnitOfWork() override;
    void BeginTransaction() override;
    void CommitTransaction() override;
    void RollbackTransaction() override;

private:
    CEntityManager(const CEntityManager&) = delete;
    CEntityManager& operator=(const CEntityManager&) = delete;

    CEntityManagerImpl& State() const;

    std::unique_ptr<CEntityManagerImpl> m_pTemplate;
    mutable boost::thread_specific_ptr<CEntityManagerImpl> m_threadState;
};

} // namespace Orm
} // namespace Quenta
