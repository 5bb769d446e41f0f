#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationfieldrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>

namespace OrmModel
{

class CField;
class CManyToManyAssociationEntity;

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

    // The side's pair of these two fields, else a new one, attached.
    TSingle<CManyToManyAssociationField> GetOrCreate(TSingle<CManyToManyAssociationEntity> side,
                                                     TSingle<CField> fromField,
                                                     TSingle<CField> toField);
};

} // namespace OrmModel
