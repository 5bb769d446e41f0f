#pragma once

#include <OrmModel/projectModel/baseindexrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/index.h>

namespace OrmModel
{

// The repository of CIndex; a deleted object leaves a record for its project.
class CIndexRepository : public BaseObjects::CIndexBaseRepository,
                         public Logic::INotifyDeleteRepository
{
public:
    CIndexRepository() = default;
    ~CIndexRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CIndex>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
