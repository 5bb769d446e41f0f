// The editing service of the project object.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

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

// Presents a project as a datapack row, validates and commits an edited row, applies the
// configuration's "update" and "new-project" templates, removes projects and offers their core
// attributes.
class CProjectModelService : public Quenta::Services::CService, public ICoreAttributesService
{
public:
    typedef OrmModel::TSingle<OrmModel::CProject> TProject;

    bool DefineProjectDatapackColumns(Quenta::Services::CDatapack& datapack);
    bool GenerateProjectDatapack_New(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack);
    bool GenerateProjectDatapack_Exist(Quenta::Orm::IOrmEntityManager& manager,
                                       Quenta::Services::CDatapack& datapack, long projectId);
    // Empty when every check passes.
    Quenta::Services::CValidatorResultHolder
    ValidateProjectDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                               Quenta::Services::CDatapackRow& row);
    // Writes name, description and file name, then re-applies the update template.
    long CommitProjectDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                  Quenta::Services::CDatapackRow& row);
    void UpdateProjectByTemplate(Quenta::Orm::IOrmEntityManager& manager, TProject project);
    // The configuration's "project"/"create"/"new-project" template applied to the project.
    bool ApplyNewProjectTemplate(Quenta::Orm::IOrmEntityManager& manager, TProject project);
    // The caption and text of the question to ask before RemoveProject.
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager, long projectId);
    bool RemoveProject(Quenta::Orm::IOrmEntityManager& manager, long projectId);
    long GetProjectCfgIdOfProject(Quenta::Orm::IOrmEntityManager& manager, long projectId);

    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t projectId) override;
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t projectId) override;
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t projectId) override;
};

} // namespace Services
