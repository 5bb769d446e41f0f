#pragma once

#include <OrmModel/projectModel/baseindexfieldrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/indexfield.h>

namespace OrmModel
{

// The repository of CIndexField; a deleted object leaves a record for its project.
class CIndexFieldRepository : public BaseObjects::CIndexFieldBaseRepository,
                              public Logic::INotifyDeleteRepository
{
public:
    CIndexFieldRepository() = default;
    ~CIndexFieldRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CIndexField>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
