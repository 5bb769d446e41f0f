#pragma once

#include <OrmModel/projectModel/baseentityrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/entity.h>

#include <set>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

class CModule;
class CProject;

// The repository of CEntity; a deleted object leaves a record for its project.
class CEntityRepository : public BaseObjects::CEntityBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;

    CEntityRepository() = default;
    ~CEntityRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CEntity>(GetEntityManager(), pObject);
    }

    // The module's entity of that name; else the project's, which with bKeepInOtherModule stays
    // where it is and without it moves into the module; else a new entity in the module. Throws
    // "Can't get entity with NULL name" for a null or empty name, before any lookup.
    TSingle<CEntity> GetOrCreate(TSingle<CModule> module, WString name, bool bKeepInOtherModule);
    // The project's entity of that name, else a new one in the project's module "tmp".
    TSingle<CEntity> GetOrCreate(TSingle<CProject> project, WString name);
    // A new entity in the module under the first of name, name2, ... free in its project.
    TSingle<CEntity> CreateWithUniqueName(TSingle<CModule> module, WString name);
    // The module's entities by their load order, then by id.
    TCollection<CEntity> GetModuleEntitiesInLoadOrder(TSingle<CModule> module);
    // Whether no other entity of the project carries the name (the entity's own project when an
    // entity id is given); true without a query when both ids are 2147483646.
    bool IsNameUniqueInProject(int projectId, int entityId, WString& name);
    static bool IsNameUniqueInProject(Quenta::Orm::IOrmEntityManager* pManager, int projectId,
                                      int entityId, WString& name);
    // The entity's owner project id; 2147483646 for an unknown entity.
    int GetOwnerProjectId(int entityId);
    // How many entities the project owns, counted by the database: none is loaded.
    int GetCountOfProjectEntities(int projectId);
    // Whether the entity has a primary-key field; an empty container has none.
    bool HasPrimaryKey(int entityId);
    bool HasPrimaryKey(TSingle<CEntity> entity);

    // The name lists below join with the separator, which is bound as a query value. An empty
    // id set gives the empty text without a query.
    WString GetEntityNames(const std::set<int>& entityIds, WString separator);
    WString GetFieldNamesOfEntities(const std::set<int>& entityIds, WString separator);
    // The entities the entity's associations lead to, then its base entity.
    WString GetParentEntityNames(int entityId, WString separator);
    // The entities whose associations lead to the entity, then its derived entities.
    WString GetChildEntityNames(int entityId, WString separator);
};

} // namespace OrmModel
