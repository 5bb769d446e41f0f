#include <Services/ModelObjects/projectmodelservice.h>

#include <OrmModel/projectModel/project.h>

namespace Services
{

bool CProjectModelService::ApplyNewProjectTemplate(Quenta::Orm::IOrmEntityManager& entityManager,
                                                   OrmModel::TSingle<OrmModel::CProject> project)
{
    // Waiting: the model-object template service creates the template's objects here
    // (element "project", use case "create", selector "new-project", flags 13).
    static_cast<void>(entityManager);
    static_cast<void>(project);
    return true;
}

} // namespace Services
