#pragma once

#include <OrmModel/projectModel/basefieldrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/field.h>

#include <set>

namespace OrmModel
{

class CEntity;

// The repository of CField; a deleted object leaves a record for its project.
class CFieldRepository : public BaseObjects::CFieldBaseRepository,
                         public Logic::INotifyDeleteRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;

    CFieldRepository() = default;
    ~CFieldRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CField>(GetEntityManager(), pObject);
    }

    // The entity's field of that name, else a new one in the entity, attached; *pbCreated (when
    // given) tells which.
    TSingle<CField> GetOrCreate(TSingle<CEntity> entity, WString name, bool* pbCreated = nullptr);
    // A new field of the entity under the first of name, name2, ... the entity does not hold.
    TSingle<CField> CreateWithUniqueName(TSingle<CEntity> entity, WString name);
    // The entity's primary-key fields: from its field list while it is not stored, else from
    // the database.
    TCollection<CField> GetPrimaryKeyFields(TSingle<CEntity> entity);
    // The stored fields of the entity by their sort order.
    TCollection<CField> GetFieldsInSortOrder(TSingle<CEntity> entity);
    // Whether the entity has no field of that name; true without a query when both ids are
    // 2147483646. The field id does not take part in the count.
    bool IsNameUniqueInEntity(int fieldId, int entityId, WString& name);
    // 2147483646 for an unknown field.
    int GetOwnerProjectId(int fieldId);
    int GetEntityId(int fieldId);
    // The fields' names joined by the database's default separator; the empty text without a
    // query for an empty set.
    WString GetFieldNames(const std::set<int>& fieldIds);
};

} // namespace OrmModel
