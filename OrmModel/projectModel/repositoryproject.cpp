#include <OrmModel/projectModel/repositoryproject.h>

#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/repositorydeletedobject.h>

namespace OrmModel
{

void CProjectRepository::OnBeforeDelete(Quenta::Orm::IOrmObject* pObject)
{
    TSingle<CProject> project;
    project.Attach(pObject);
    // Their project column is NOT NULL: left behind they would block the project's row.
    CDeletedObjectRepository::DeleteProjectRecords(GetEntityManager(), project->GetId());
}

} // namespace OrmModel
