#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CManyToManyAssociation; a deleted object leaves a record for its project.
class CManyToManyAssociationRepository : public BaseObjects::CManyToManyAssociationBaseRepository,
                                         public Logic::INotifyDeleteRepository
{
public:
    CManyToManyAssociationRepository() = default;
    ~CManyToManyAssociationRepository() override = default;
};

} // namespace OrmModel
