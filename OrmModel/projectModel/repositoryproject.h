#pragma once

#include <OrmModel/projectModel/baseprojectrepository.h>

#include <OrmModel/Behaviors/inotifydeleterepository.h>

namespace OrmModel
{

// The repository of CProject. A deleted project records nothing; the records it holds go
// before its row does.
class CProjectRepository : public BaseObjects::CProjectBaseRepository,
                           public Logic::INotifyDeleteRepository
{
public:
    CProjectRepository() = default;
    ~CProjectRepository() override = default;

    void OnBeforeDelete(Quenta::Orm::IOrmObject* pObject) override;
};

} // namespace OrmModel
