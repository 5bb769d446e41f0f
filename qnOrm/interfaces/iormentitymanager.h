#pragma once

#include <qnOrm/interfaces/ormtypes.h>

namespace Quenta
{
namespace Database
{
class CConnection;
}
namespace Orm
{
namespace ModelMap
{
class IModelStaticMap;
}
namespace Qql
{
class IQqlQueryGenerator;
}

class IOrmObject;
class IOrmIdentityMap;
class IUnitOfWork;
class IOrmObjectRepositoryMap;
class IOrmObjectFactory;
class CQueryBuilder;
class DatabaseConfiguration;
struct stOrmModelBundle;

// The entry point for persistent objects: attaches, removes and commits them, and hands out
// the parts of the ORM of the calling thread's working state.
class IOrmEntityManager
{
public:
    IOrmEntityManager() = default;
    IOrmEntityManager(const IOrmEntityManager&) = delete;
    IOrmEntityManager& operator=(const IOrmEntityManager&) = delete;
    virtual ~IOrmEntityManager() = default;

    virtual void Attach(IOrmObject* pObject) = 0;
    virtual void Remove(IOrmObject* pObject) = 0;
    // True when the object was queued.
    virtual bool Detach(IOrmObject* pObject) = 0;
    virtual void Flush() = 0;
    virtual void ClearQueue() = 0;
    virtual TenmObjectState GetObjectState(IOrmObject* pObject) const = 0;
    virtual CQueryBuilder CreateQueryBuilder() = 0;
    virtual const ModelMap::IModelStaticMap* GetModelStaticMap() = 0;
    // The calling thread's connection, made on first use; not owned by the caller.
    virtual Database::CConnection* GetConnection() = 0;
    virtual DatabaseConfiguration* GetConfiguration() = 0;
    virtual stOrmModelBundle* GetOrmContext() = 0;
    virtual IOrmObjectRepositoryMap* GetRepositoryMap() = 0;
    virtual IOrmIdentityMap* GetIdentityMap() = 0;
    virtual IOrmObjectFactory* GetObjectFactory() = 0;
    virtual Qql::IQqlQueryGenerator* GetQueryGenerator() = 0;
    virtual IUnitOfWork* GetUnitOfWork() = 0;
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;
    virtual void RollbackTransaction() = 0;
};

} // namespace Orm
} // namespace Quenta
