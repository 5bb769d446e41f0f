#pragma once

#include <OrmModel/projectModel/baseinheritanceparentrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/inheritanceparent.h>

namespace OrmModel
{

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
};

} // namespace OrmModel
