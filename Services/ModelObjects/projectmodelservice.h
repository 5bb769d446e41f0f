// The editing service of the project object; here its new-project template step.
#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/utils/service.h>

namespace OrmModel
{
class CProject;
} // namespace OrmModel

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace Services
{

class CProjectModelService : public Quenta::Services::CService
{
public:
    // The configuration's "project"/"create"/"new-project" template applied to the project.
    bool ApplyNewProjectTemplate(Quenta::Orm::IOrmEntityManager& entityManager,
                                 OrmModel::TSingle<OrmModel::CProject> project);
};

} // namespace Services
