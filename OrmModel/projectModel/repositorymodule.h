#pragma once

#include <OrmModel/projectModel/basemodulerepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/module.h>

namespace OrmModel
{

// The repository of CModule; a deleted object leaves a record for its project.
class CModuleRepository : public BaseObjects::CModuleBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    CModuleRepository() = default;
    ~CModuleRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CModule>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
