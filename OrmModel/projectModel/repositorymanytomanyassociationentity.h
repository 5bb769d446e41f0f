#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationentityrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>

#include <list>
#include <utility>

namespace OrmModel
{

class CEntity;
class CManyToManyAssociation;

// The repository of CManyToManyAssociationEntity, the sides of many-to-many associations; a
// deleted object leaves a record for its project.
class CManyToManyAssociationEntityRepository
    : public BaseObjects::CManyToManyAssociationEntityBaseRepository,
      public Logic::INotifyDeleteRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;
    // A field of the join entity and a field of the destination entity, in creation order.
    typedef std::list<std::pair<WString, WString>> TFieldPairList;

    CManyToManyAssociationEntityRepository() = default;
    ~CManyToManyAssociationEntityRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CManyToManyAssociationEntity>(GetEntityManager(), pObject);
    }

    // Find, else Create. An empty destination container is refused before any lookup.
    TSingle<CManyToManyAssociationEntity>
    GetOrCreate(TSingle<CManyToManyAssociation> association, TSingle<CEntity> destination,
                bool bOwningSide, const TFieldPairList& pairs,
                TSingle<CEntity> destinationFieldsHolder = TSingle<CEntity>());
    // The association's first side to that very destination object with that owning flag whose
    // pairs' join-entity field names are exactly the pairs' distinct first names; or empty.
    TSingle<CManyToManyAssociationEntity> Find(TSingle<CManyToManyAssociation> association,
                                               TSingle<CEntity> destination, bool bOwningSide,
                                               const TFieldPairList& pairs);
    // A new side with one field pair per pair; missing fields are created. The destination's
    // fields are those of destinationFieldsHolder when it is given (the ancestor whose table a
    // single-table child's rows lie in), else of the destination.
    TSingle<CManyToManyAssociationEntity>
    Create(TSingle<CManyToManyAssociation> association, TSingle<CEntity> destination,
           bool bOwningSide, const TFieldPairList& pairs,
           TSingle<CEntity> destinationFieldsHolder = TSingle<CEntity>());
    // A many-to-many association, other than the excluded one (2147483646: none), with a side
    // whose destination is the entity and another side carrying the alias; empty without a
    // query for a null or empty alias.
    TSingle<CManyToManyAssociation> FindAssociationByAlias(int destinationEntityId, WString alias,
                                                           int excludedAssociationId);
    TSingle<CManyToManyAssociation> FindAssociationByAlias(TSingle<CEntity> entity, WString alias,
                                                           int excludedAssociationId);
    // The side's association id; 2147483646 for an unknown side.
    int GetManyToManyAssociationId(int sideId);
};

} // namespace OrmModel
