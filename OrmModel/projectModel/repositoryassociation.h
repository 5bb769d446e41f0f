#pragma once

#include <OrmModel/projectModel/baseassociationrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/association.h>

#include <list>
#include <utility>

namespace OrmModel
{

class CEntity;

// The repository of CAssociation; a deleted object leaves a record for its project.
class CAssociationRepository : public BaseObjects::CAssociationBaseRepository,
                               public Logic::INotifyDeleteRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;
    // A field of the from-entity and a field of the to-entity, in creation order.
    typedef std::list<std::pair<WString, WString>> TFieldPairList;
    typedef std::list<WString> TNameList;

    CAssociationRepository() = default;
    ~CAssociationRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CAssociation>(GetEntityManager(), pObject);
    }

    // A new association from one entity to the other with one association field per pair; a
    // missing field is created, and the names of the to-fields so created are appended to
    // *pCreatedNames when it is given. The to-fields are those of toFieldsHolder when it is given
    // (the ancestor whose table a single-table child's rows lie in), else of the to-entity. A
    // pair with a null or empty name fails with "Creation association error" before anything is
    // created.
    TSingle<CAssociation> CreateAssociation(TSingle<CEntity> from, TSingle<CEntity> to,
                                            const TFieldPairList& pairs, TNameList* pCreatedNames,
                                            TSingle<CEntity> toFieldsHolder = TSingle<CEntity>());
    // FindAssociation, else CreateAssociation.
    TSingle<CAssociation>
    GetOrCreateAssociation(TSingle<CEntity> from, TSingle<CEntity> to, const TFieldPairList& pairs,
                           TNameList* pCreatedNames,
                           TSingle<CEntity> toFieldsHolder = TSingle<CEntity>());
    // The first of the from-entity's associations to that very to-entity object whose fields'
    // from-field names are exactly the pairs' distinct first names; empty when none is.
    TSingle<CAssociation> FindAssociation(TSingle<CEntity> from, TSingle<CEntity> to,
                                          const TFieldPairList& pairs);
    // An association that uses the alias at the entity: as its inverse alias where the entity
    // is the from-entity, as its owner alias where it is the to-entity; the excluded id
    // (2147483646: none) is left out. Empty without a query for a null or empty alias.
    TSingle<CAssociation> GetByEntityAndAlias(long entityId, WString alias, long excludedId);
    TSingle<CAssociation> GetByEntityAndAlias(TSingle<CEntity> entity, WString alias,
                                              long excludedId);
    // An association from the entity named fromName to the one named toName.
    TSingle<CAssociation> GetByEntityNames(WString toName, WString fromName);
    // 2147483646 for an unknown association.
    long GetOwnerProjectId(long associationId);
};

} // namespace OrmModel
