#pragma once

#include <OrmModel/projectModel/basecommentrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CComment; a deleted object leaves a record for its project.
class CCommentRepository : public BaseObjects::CCommentBaseRepository,
                           public Logic::INotifyDeleteRepository
{
public:
    CCommentRepository() = default;
    ~CCommentRepository() override = default;
};

} // namespace OrmModel
