#pragma once

#include <qnOrm/interfaces/ormobjectcontainers.h>

namespace Quenta
{
namespace Orm
{

class IOrmEntityManager;
class IOrmObject;
class CRepositoryParamList;

// The loading side of one persistent entity: lookups by primary key, by parent key and by
// unique index, identity map first, and the hooks the commit run calls for its objects.
class IOrmObjectRepository
{
public:
    IOrmObjectRepository() = default;
    IOrmObjectRepository(const IOrmObjectRepository&) = delete;
    IOrmObjectRepository& operator=(const IOrmObjectRepository&) = delete;
    virtual ~IOrmObjectRepository();

    virtual void SetEntityManager(IOrmEntityManager* pManager) = 0;
    virtual IOrmEntityManager& GetEntityManager() const = 0;
    virtual bool HasEntityManager() const = 0;
    // The entity tag.
    virtual const char* GetObjectType() const = 0;
    virtual COrmObjectSingleContainer GetByPrimaryKey(const CRepositoryParamList& key,
                                                      bool bOnlyIdentityMap) = 0;
    virtual COrmObjectCollectionContainer
    GetByParentId(const char* associationAlias, const CRepositoryParamList& parentKey) const = 0;
    virtual COrmObjectSingleContainer GetByIndex(const char* indexName,
                                                 const CRepositoryParamList& values) = 0;
    // Runs while the rows before it in a large insert pass may be written on another thread: it
    // must not use the database connection.
    virtual void OnBeforeInsert(IOrmObject*) {}
    virtual void OnAfterInsert(IOrmObject*) {}
    virtual void OnBeforeUpdate(IOrmObject*) {}
    virtual void OnAfterUpdate(IOrmObject*) {}
    virtual void OnBeforeDelete(IOrmObject*) {}
    virtual void OnAfterDelete(IOrmObject*) {}
};

} // namespace Orm
} // namespace Quenta
