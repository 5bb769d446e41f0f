// The editing service of inheritances.
#pragma once

#include <Services/ModelObjects/coreattributestrio.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CEntity;
class CField;
class CInheritanceChild;
class CInheritanceParent;
} // namespace OrmModel

namespace Quenta
{
class CXmlManipulator;
} // namespace Quenta

namespace Services
{

// Presents an inheritance (the child of a derived entity with the parent of its base entity:
// discriminator field and values, inheritance type) as a datapack row, lists an entity's
// inheritances and the entities to choose from, checks and commits the row, finds or creates
// parents and children from their templates, replaces the editor's provisional inheritance as
// the chosen pair changes and removes inheritances, the parent with its last child.
class CInheritanceModelService : public Quenta::Services::CService,
                                 public CCoreAttributesTrio<CInheritanceModelService>
{
public:
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;
    typedef OrmModel::TSingle<OrmModel::CField> TField;
    typedef OrmModel::TSingle<OrmModel::CInheritanceParent> TParent;
    typedef OrmModel::TSingle<OrmModel::CInheritanceChild> TChild;

    CInheritanceModelService() = default;
    ~CInheritanceModelService() override = default;

    // The inheritance datapack (one row for an inheritance child) and the entity choices.
    bool InitInheritanceDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateInheritanceDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack,
                                     std::int32_t inheritanceId);
    bool InitBaseEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                  Quenta::Services::CDatapack& datapack, std::int32_t projectId,
                                  bool bAddEmptyRow);
    bool InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack, std::int32_t projectId,
                                     bool bAddEmptyRow);
    // "Extended by" rows of the entity as base, then its "Inherits from" row.
    bool GenerateEntityInheritancesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                            Quenta::Services::CDatapack& datapack,
                                            std::int32_t entityId);

    Quenta::Services::CValidatorResultHolder
    ValidateInheritanceDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapackRow& row);
    // The id of the inheritance child.
    std::int32_t CommitInheritanceDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                              Quenta::Services::CDatapackRow& row);
    // The base entity's field of that name, else one from the "discriminator-field" template;
    // empty for an empty name.
    TField GetOrCreateDiscriminatorField(Quenta::Orm::IOrmEntityManager& manager,
                                         std::int32_t baseEntityId, const WString& fieldName);

    // Creation and update from the element templates; nothing is attached or flushed.
    void CreateInheritanceParentTemplateXml(Quenta::CXmlManipulator& document,
                                            Quenta::Orm::IOrmEntityManager& manager,
                                            TEntity baseEntity);
    void CreateInheritanceChildTemplateXml(Quenta::CXmlManipulator& document,
                                           Quenta::Orm::IOrmEntityManager& manager,
                                           TEntity baseEntity, TEntity derivedEntity);
    TParent GetOrCreateInheritanceParent(Quenta::Orm::IOrmEntityManager& manager,
                                         TEntity baseEntity);
    TParent GetOrCreateInheritanceParent(Quenta::Orm::IOrmEntityManager& manager,
                                         std::int32_t baseEntityId);
    TChild GetOrCreateInheritanceChild(Quenta::Orm::IOrmEntityManager& manager, TEntity baseEntity,
                                       TEntity derivedEntity, bool* pAlreadyExists);
    TChild GetOrCreateInheritanceChild(Quenta::Orm::IOrmEntityManager& manager,
                                       std::int32_t baseEntityId, std::int32_t derivedEntityId,
                                       bool* pAlreadyExists);
    void UpdateInheritanceParentByTemplate(Quenta::Orm::IOrmEntityManager& manager, TParent parent);
    void UpdateInheritanceChildByTemplate(Quenta::Orm::IOrmEntityManager& manager, TChild child);
    WString GetTemplateRootAttribute(Quenta::CXmlManipulator& document, WString name);

    // Replaces the provisional inheritance of the previous call (only one that this service
    // made, never one that existed) by the inheritance of the new pair, stored at once.
    bool GenerateNewInheritanceDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& datapack,
                                        std::int32_t previousInheritanceId, std::int32_t projectId,
                                        std::int32_t baseEntityId, std::int32_t derivedEntityId);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                std::int32_t inheritanceId);
    bool RemoveInheritance(Quenta::Orm::IOrmEntityManager& manager, std::int32_t inheritanceId);

private:
    friend class CCoreAttributesTrio<CInheritanceModelService>;
    // The datapack, row check and row commit that the core attributes edit.
    static ModelServiceTools::stCoreRecord CoreRecord(CInheritanceModelService& service);
};

} // namespace Services
