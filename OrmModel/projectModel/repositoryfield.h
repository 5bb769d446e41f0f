#pragma once

#include <OrmModel/projectModel/basefieldrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/field.h>

namespace OrmModel
{

// The repository of CField; a deleted object leaves a record for its project.
class CFieldRepository : public BaseObjects::CFieldBaseRepository,
                         public Logic::INotifyDeleteRepository
{
public:
    CFieldRepository() = default;
    ~CFieldRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CField>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
