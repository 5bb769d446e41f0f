#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationfieldrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>

namespace OrmModel
{

// The repository of CManyToManyAssociationField; a deleted object leaves a record for its
// project.
class CManyToManyAssociationFieldRepository
    : public BaseObjects::CManyToManyAssociationFieldBaseRepository,
      public Logic::INotifyDeleteRepository
{
public:
    CManyToManyAssociationFieldRepository() = default;
    ~CManyToManyAssociationFieldRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CManyToManyAssociationField>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
