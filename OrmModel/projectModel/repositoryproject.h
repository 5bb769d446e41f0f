#pragma once

#include <OrmModel/projectModel/baseprojectrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CProject; a deleted object leaves a record for its project.
class CProjectRepository : public BaseObjects::CProjectBaseRepository,
                           public Logic::INotifyDeleteRepository
{
public:
    CProjectRepository() = default;
    ~CProjectRepository() override = default;
};

} // namespace OrmModel
