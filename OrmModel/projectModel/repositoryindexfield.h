#pragma once

#include <OrmModel/projectModel/baseindexfieldrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/indexfield.h>

namespace OrmModel
{

class CField;
class CIndex;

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

    // The index's entry for the field, else a new one, attached.
    TSingle<CIndexField> GetOrCreate(TSingle<CIndex> index, TSingle<CField> field);
};

} // namespace OrmModel
