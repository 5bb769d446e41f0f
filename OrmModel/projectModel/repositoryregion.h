#pragma once

#include <OrmModel/projectModel/baseregionrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CRegion; a deleted object leaves a record for its project.
class CRegionRepository : public BaseObjects::CRegionBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    CRegionRepository() = default;
    ~CRegionRepository() override = default;
};

} // namespace OrmModel
