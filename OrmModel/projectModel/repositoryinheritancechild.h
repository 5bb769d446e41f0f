#pragma once

#include <OrmModel/projectModel/baseinheritancechildrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/inheritancechild.h>

namespace OrmModel
{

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
};

} // namespace OrmModel
