#pragma once

#include <OrmModel/projectModel/baseentityrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CEntity; a deleted object leaves a record for its project.
class CEntityRepository : public BaseObjects::CEntityBaseRepository,
                          public Logic::INotifyDeleteRepository
{
public:
    CEntityRepository() = default;
    ~CEntityRepository() override = default;
};

} // namespace OrmModel
