#pragma once

#include <OrmModel/projectModel/baseindexrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/index.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

class CEntity;

// The repository of CIndex; a deleted object leaves a record for its project.
class CIndexRepository : public BaseObjects::CIndexBaseRepository,
                         public Logic::INotifyDeleteRepository
{
public:
    typedef String::CSmartString<wchar_t> WString;

    CIndexRepository() = default;
    ~CIndexRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CIndex>(GetEntityManager(), pObject);
    }

    // The entity's index of that name, else a new one in the entity, attached.
    TSingle<CIndex> GetOrCreate(TSingle<CEntity> entity, WString name);
    // A new index of the entity under the first of name, name2, ... the entity does not hold.
    TSingle<CIndex> CreateWithUniqueName(TSingle<CEntity> entity, WString name);
    // Whether no other index of the entity carries the name (the index's own entity when an
    // index id is given); true without a query when both ids are 2147483646.
    bool IsNameUniqueInEntity(int entityId, int indexId, WString& name);
    static bool IsNameUniqueInEntity(Quenta::Orm::IOrmEntityManager* pManager, int entityId,
                                     int indexId, WString& name);
};

} // namespace OrmModel
