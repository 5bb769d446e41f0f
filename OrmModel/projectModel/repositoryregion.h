#pragma once

#include <OrmModel/projectModel/baseregionrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/region.h>

namespace OrmModel
{

// The repository of CRegion; a deleted object leaves a record for its project.
class CRegionRepository : public BaseObjects::CRegionBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    CRegionRepository() = default;
    ~CRegionRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CRegion>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
