// The editing service of modules, with the export settings of a project's modules.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CModule;
} // namespace OrmModel

namespace Services
{

// Presents a module as a datapack row (name, description, export format and path, storage
// path, colour), checks the name and the export path against the file system, commits and
// re-applies the "module" template, creates modules in a project and removes them (with their
// entities, regions and comments) after a question.
class CModuleModelService : public Quenta::Services::CService, public ICoreAttributesService
{
public:
    typedef OrmModel::TSingle<OrmModel::CModule> TModule;

    CModuleModelService() = default;
    ~CModuleModelService() override = default;

    bool InitializeModuleDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateModuleDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                Quenta::Services::CDatapack& datapack, std::int32_t moduleId,
                                bool bFillDefaults);
    Quenta::Services::CValidatorResultHolder
    ValidateModuleDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                              Quenta::Services::CDatapackRow& row);
    // Relative paths are stored joined under the folder of the project file.
    std::int32_t CommitModuleDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                         Quenta::Services::CDatapackRow& row);
    TModule CreateNewModuleByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                      std::int32_t projectId);
    void UpdateModuleByTemplate(Quenta::Orm::IOrmEntityManager& manager, TModule module);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager, std::int32_t moduleId);
    bool RemoveModule(Quenta::Orm::IOrmEntityManager& manager, std::int32_t moduleId);

    // One read-only row per module of the project: format, path relative to the project
    // folder, and "exportValid" when both are set.
    bool GenerateExportAsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                  Quenta::Services::CDatapack& datapack, std::int32_t projectId);
    // An error unless at least one row is ready for export.
    Quenta::Services::CValidatorResultHolder
    ValidateExportAsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                             Quenta::Services::CDatapack& datapack);

    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t moduleId) override;
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t moduleId) override;
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t moduleId) override;
};

} // namespace Services
