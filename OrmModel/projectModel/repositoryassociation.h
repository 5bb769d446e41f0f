#pragma once

#include <OrmModel/projectModel/baseassociationrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/association.h>

namespace OrmModel
{

// The repository of CAssociation; a deleted object leaves a record for its project.
class CAssociationRepository : public BaseObjects::CAssociationBaseRepository,
                               public Logic::INotifyDeleteRepository
{
public:
    CAssociationRepository() = default;
    ~CAssociationRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CAssociation>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
