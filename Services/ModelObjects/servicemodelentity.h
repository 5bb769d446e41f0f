// The editing service of entities.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CEntity;
class CModule;
} // namespace OrmModel

namespace Services
{

// Presents an entity as a datapack row (name, description, location), checks a present and
// project-wide unique name, commits and re-applies the "entity" template, creates entities in a
// module or region, removes them after a question, and lists a project's entities.
class CEntityModelService : public Quenta::Services::CService, public ICoreAttributesService
{
public:
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;
    typedef OrmModel::TSingle<OrmModel::CModule> TModule;

    CEntityModelService() = default;
    ~CEntityModelService() override = default;

    bool InitEntityDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateEntityDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                Quenta::Services::CDatapack& datapack, std::int32_t entityId,
                                bool bFillDefaults);
    Quenta::Services::CValidatorResultHolder
    ValidateEntityDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                              Quenta::Services::CDatapackRow& row);
    // Writes the entity's id back into the row.
    std::int32_t CommitEntityDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                         Quenta::Services::CDatapackRow& row);
    TEntity CreateNewEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                      std::int32_t moduleId, std::int32_t regionId);
    void UpdateEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager, TEntity entity);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager, std::int32_t entityId);
    bool RemoveEntity(Quenta::Orm::IOrmEntityManager& manager, std::int32_t entityId);

    // "id", "projectId", "name" of every entity of the project by name, optionally after one
    // row that stands for no selection.
    bool InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack,
                                     std::int32_t projectId, bool bAddEmptyRow);
    // The entity of a many-to-many association from its own template; neither attached nor
    // flushed here.
    TEntity CreateNewManyToManyEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                std::int32_t moduleId, WString name);
    TEntity CreateNewManyToManyEntityByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                TModule module, WString name);

    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t entityId) override;
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t entityId) override;
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t entityId) override;
};

} // namespace Services
