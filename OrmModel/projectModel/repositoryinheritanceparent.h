#pragma once

#include <OrmModel/projectModel/baseinheritanceparentrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/inheritanceparent.h>

namespace OrmModel
{

class CEntity;

// The repository of CInheritanceParent; a deleted object leaves a record for its project.
class CInheritanceParentRepository : public BaseObjects::CInheritanceParentBaseRepository,
                                     public Logic::INotifyDeleteRepository
{
public:
    CInheritanceParentRepository() = default;
    ~CInheritanceParentRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CInheritanceParent>(GetEntityManager(), pObject);
    }

    // The base entity's inheritance parent, else a new one, attached. An empty container is
    // refused before any lookup.
    TSingle<CInheritanceParent> GetOrCreate(TSingle<CEntity> baseEntity);
    TSingle<CInheritanceParent> GetOrCreate(int baseEntityId);
};

} // namespace OrmModel
