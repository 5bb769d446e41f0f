#pragma once

#include <OrmModel/projectModel/baseassociationrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CAssociation; a deleted object leaves a record for its project.
class CAssociationRepository : public BaseObjects::CAssociationBaseRepository,
                               public Logic::INotifyDeleteRepository
{
public:
    CAssociationRepository() = default;
    ~CAssociationRepository() override = default;
};

} // namespace OrmModel
