// The editing service of many-to-many associations.
#pragma once

#include <Services/ModelObjects/coreattributestrio.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <boost/shared_ptr.hpp>

#include <cstdint>

namespace OrmModel
{
class CEntity;
class CManyToManyAssociation;
} // namespace OrmModel

namespace Quenta
{
class CXmlElement;
class CXmlManipulator;
} // namespace Quenta

namespace Services
{

class CModelObjectTemplateService;

// Presents a many-to-many association with its owner side, inverse side and many-to-many
// entity as one datapack row, lists an entity's many-to-many associations, proposes a new
// association while the editor's choice changes, checks and commits the row, creates and
// refreshes associations from the "many-to-many" templates, removes them after a question and
// proposes, checks and creates the field pairs of the many-to-many entity.
class CManyToManyModelService : public Quenta::Services::CService,
                                public CCoreAttributesTrio<CManyToManyModelService>
{
public:
    typedef OrmModel::TSingle<OrmModel::CManyToManyAssociation> TManyToMany;
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;

    CManyToManyModelService() = default;
    ~CManyToManyModelService() override = default;

    // Through temporary entity and association services.
    bool GenerateProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                         Quenta::Services::CDatapack& datapack,
                                         std::int32_t projectId, bool bAddEmptyRow);
    bool InitEntityAssociationsDatapack(Quenta::Services::CDatapack& datapack);

    // The association datapack: one row for the association and both its sides.
    bool InitManyToManyDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateManyToManyDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                    Quenta::Services::CDatapack& datapack,
                                    std::int32_t associationId);
    // Replaces the proposal of the previous call (only one that this service made) by a new
    // association through the named entity, stored at once; an entity that already joins an
    // association is not used again.
    bool GenerateNewManyToManyDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                       Quenta::Services::CDatapack& datapack,
                                       std::int32_t previousId, std::int32_t projectId,
                                       std::int32_t ownerEntityId, std::int32_t inverseEntityId,
                                       WString manyToManyEntityName);
    // The "M:N" rows of the entity's association list.
    bool GenerateEntityManyToManyAssociationsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                      Quenta::Services::CDatapack& datapack,
                                                      std::int32_t entityId, bool bClear);

    // Checks and commit of the association row.
    Quenta::Services::CValidatorResultHolder
    ValidateManyToManyDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                  Quenta::Services::CDatapackRow& row);
    std::int32_t CommitManyToManyDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                             Quenta::Services::CDatapackRow& row);

    // Creation and update from the element templates; nothing is flushed.
    TManyToMany CreateNewManyToManyByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                              std::int32_t ownerEntityId,
                                              std::int32_t inverseEntityId,
                                              WString manyToManyEntityName);
    TManyToMany CreateNewManyToManyByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                              TEntity owner, TEntity inverse,
                                              WString manyToManyEntityName);
    void GenerateNewManyToManyTemplateXml(Quenta::CXmlManipulator& document,
                                          Quenta::Orm::IOrmEntityManager& manager, TEntity owner,
                                          TEntity inverse, WString manyToManyEntityName);
    void UpdateManyToManyByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                    TManyToMany association);
    // The side elements of a template document: the owner marked "owning-side" "true", the
    // inverse marked "false" or unmarked; missing ones appended when asked.
    static void FindManyToManyEntityElements(Quenta::CXmlManipulator& document,
                                             boost::shared_ptr<Quenta::CXmlElement>& owner,
                                             boost::shared_ptr<Quenta::CXmlElement>& inverse,
                                             bool bCreateMissing);
    // Side 0 the root, 1 the inverse side, 2 the owner side; empty when absent.
    static WString GetTemplateAttributeValue(Quenta::CXmlManipulator& document, WString attribute,
                                             int side);
    bool MarkDatapackRowDeleted(Quenta::Services::CDatapack* pDatapack,
                                Quenta::Services::CDatapackRow& row);

    // Removal and its two questions.
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                std::int32_t associationId);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveAlsoMnEntityParams(Quenta::Orm::IOrmEntityManager& manager,
                                std::int32_t associationId);
    bool RemoveManyToMany(Quenta::Orm::IOrmEntityManager& manager, std::int32_t associationId,
                          bool bAlsoManyToManyEntity);
    std::int32_t GetManyToManyIdByAssociationEntityId(Quenta::Orm::IOrmEntityManager& manager,
                                                      std::int32_t sideId);

    // The field pairs of an existing association.
    bool GenerateManyToManyFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                          Quenta::Services::CDatapack& datapack,
                                          std::int32_t associationId);
    bool GenerateManyToManyQualifiedFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                   Quenta::Services::CDatapack& datapack,
                                                   std::int32_t associationId);
    Quenta::Services::CValidatorResultHolder
    ValidateManyToManyFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack);

    // The fields of a new association's many-to-many entity.
    bool GenerateNewManyToManyFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                             Quenta::Services::CDatapack& datapack,
                                             std::int32_t associationId, std::int32_t ownerEntityId,
                                             std::int32_t inverseEntityId,
                                             bool bInverseFieldEditable);
    bool AddEmptyFieldToDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                 Quenta::Services::CDatapack& datapack, std::int32_t entityId,
                                 bool bOwnerSide);
    void RegenerateOwnerFieldName(Quenta::Orm::IOrmEntityManager& manager,
                                  Quenta::Services::CDatapackRow* pRow);
    // Creates the fields and their pairs of every row not dropped, in one flush.
    bool CommitNewManyToManyFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                           Quenta::Services::CDatapack& datapack,
                                           std::int32_t associationId);
    // One side's key fields; postfix and side are bound, never pasted into the statement.
    bool AddNewManyToManySideFieldRows(Quenta::Orm::IOrmEntityManager& manager,
                                       Quenta::Services::CDatapack& datapack,
                                       std::int32_t associationId, std::int32_t entityId,
                                       WString postfix, WString side);
    // The row's "ownerFieldName" from the "many-to-many-field" template, free in the template
    // service's entity and among the other proposals of the row's datapack.
    void GenerateOwnerFieldNameByTemplate(CModelObjectTemplateService& templates,
                                          Quenta::Services::CDatapackRow* pRow);

private:
    friend class CCoreAttributesTrio<CManyToManyModelService>;
    // The datapack, row check and row commit that the core attributes edit.
    static ModelServiceTools::stCoreRecord CoreRecord(CManyToManyModelService& service);
};

// The process-wide service; it has no state.
extern CManyToManyModelService g_ManyToManyModelService;

// The core attributes of the association that the side (by its id) belongs to.
void GenerateManyToManyAssociationEntityCoreAttributesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t sideId);
Quenta::Services::CValidatorResultHolder
ValidateManyToManyAssociationEntityCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                                          Quenta::Services::CDatapack& datapack,
                                                          std::int32_t sideId);
bool CommitManyToManyAssociationEntityCoreAttributesDatapack(
    Quenta::Orm::IOrmEntityManager& manager, Quenta::Services::CDatapack& datapack,
    std::int32_t sideId);

} // namespace Services
