#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationentityrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>

namespace OrmModel
{

// The repository of CManyToManyAssociationEntity; a deleted object leaves a record for its
// project.
class CManyToManyAssociationEntityRepository
    : public BaseObjects::CManyToManyAssociationEntityBaseRepository,
      public Logic::INotifyDeleteRepository
{
public:
    CManyToManyAssociationEntityRepository() = default;
    ~CManyToManyAssociationEntityRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CManyToManyAssociationEntity>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
