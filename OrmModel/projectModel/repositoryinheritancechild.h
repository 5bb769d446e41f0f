#pragma once

#include <OrmModel/projectModel/baseinheritancechildrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/inheritancechild.h>

namespace OrmModel
{

class CEntity;

// The repository of CInheritanceChild; a deleted object leaves a record for its project.
class CInheritanceChildRepository : public BaseObjects::CInheritanceChildBaseRepository,
                                    public Logic::INotifyDeleteRepository
{
public:
    CInheritanceChildRepository() = default;
    ~CInheritanceChildRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CInheritanceChild>(GetEntityManager(), pObject);
    }

    // The derived entity's inheritance child (whatever base it names), else a new one under the
    // base entity's inheritance parent, attached. Empty containers are refused before any
    // lookup.
    TSingle<CInheritanceChild> GetOrCreate(TSingle<CEntity> baseEntity,
                                           TSingle<CEntity> derivedEntity);
    TSingle<CInheritanceChild> GetOrCreate(int baseEntityId, int derivedEntityId);
    // 2147483646 for an unknown record.
    int GetOwnerProjectId(int inheritanceChildId);
    // 1 for a derived entity, 0 for any other.
    int GetCountOfChildEntity(int entityId);
    // The id of the record's base entity; 2147483646 when there is none.
    int QueryBaseEntity(int inheritanceChildId);
    // The id of the record's derived entity; 2147483646 when there is none.
    int QueryChildEntity(int inheritanceChildId);
};

} // namespace OrmModel
