#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/manytomanyassociation.h>

namespace OrmModel
{

class CEntity;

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

    // The join entity's many-to-many association, else a new one, attached. An empty container
    // is refused before any lookup.
    TSingle<CManyToManyAssociation> GetOrCreate(TSingle<CEntity> joinEntity);
    // 2147483646 for an unknown association.
    int GetOwnerProjectId(int associationId);
    // The first many-to-many association with a side at the entity and another side that
    // carries the alias; the excluded id (2147483646: none) is left out. Empty without a query
    // for a null or empty alias.
    TSingle<CManyToManyAssociation> GetByEntityAndAlias(int entityId,
                                                        String::CSmartString<wchar_t> alias,
                                                        int excludedId);
};

} // namespace OrmModel
