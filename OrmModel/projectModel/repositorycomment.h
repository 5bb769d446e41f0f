#pragma once

#include <OrmModel/projectModel/basecommentrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>
#include <OrmModel/projectModel/comment.h>

namespace OrmModel
{

// The repository of CComment; a deleted object leaves a record for its project.
class CCommentRepository : public BaseObjects::CCommentBaseRepository,
                           public Logic::INotifyDeleteRepository
{
public:
    CCommentRepository() = default;
    ~CCommentRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override
    {
        RecordDeletion<CComment>(GetEntityManager(), pObject);
    }
};

} // namespace OrmModel
