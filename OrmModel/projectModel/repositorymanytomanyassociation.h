#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/manytomanyassociation.h>

namespace OrmModel
{

// The repository of CManyToManyAssociation; a deleted object leaves a record for its project.
class CManyToManyAssociationRepository : public BaseObjects::CManyToManyAssociationBaseRepository,
                                         public Logic::INotifyDeleteRepository
{
public:
    CManyToManyAssociationRepository() = default;
    ~CManyToManyAssociationRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CManyToManyAssociation>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
