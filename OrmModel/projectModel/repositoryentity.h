#pragma once

#include <OrmModel/projectModel/baseentityrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/entity.h>

namespace OrmModel
{

// The repository of CEntity; a deleted object leaves a record for its project.
class CEntityRepository : public BaseObjects::CEntityBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    CEntityRepository() = default;
    ~CEntityRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CEntity>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
