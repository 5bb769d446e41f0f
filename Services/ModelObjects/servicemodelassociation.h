// The editing service of associations.
#pragma once

#include <Services/ModelObjects/coreattributestrio.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CAssociation;
class CEntity;
} // namespace OrmModel

namespace Quenta
{
class CXmlManipulator;
} // namespace Quenta

namespace Services
{

class CModelObjectTemplateService;

// Presents an association (caption, aliases, its two entities, the type and parent connection
// derived from the owner-side fields, the split flag) as a datapack row, lists an entity's
// associations and an association's field pairs, checks aliases against associations and
// many-to-many associations, commits and re-applies the "association" template, proposes and
// creates the field pairs of a new association and removes associations after a question.
class CAssociationModelService : public Quenta::Services::CService,
                                 public CCoreAttributesTrio<CAssociationModelService>
{
public:
    typedef OrmModel::TSingle<OrmModel::CAssociation> TAssociation;
    typedef OrmModel::TSingle<OrmModel::CEntity> TEntity;

    CAssociationModelService() = default;
    ~CAssociationModelService() override = default;

    // The association datapack.
    bool InitAssociationDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateAssociationDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack,
                                     std::int32_t associationId);
    // Type and parent connection of the first row from the owner-side fields' flags.
    bool FillAssociationTypeColumns(Quenta::Orm::IOrmEntityManager& manager,
                                    Quenta::Services::CDatapack& datapack,
                                    std::int32_t associationId);
    // Writes both flags of every owner-side field when the type or the parent connection was
    // edited; nothing otherwise.
    bool ApplyAssociationTypeToFields(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapackRow& row,
                                      std::int32_t associationId);
    bool GenerateAssociationTypesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                          Quenta::Services::CDatapack& datapack, std::int32_t id,
                                          bool bAddEmptyRow);
    bool GenerateParentConnectionsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                           Quenta::Services::CDatapack& datapack,
                                           std::int32_t id, bool bAddEmptyRow);
    bool InitProjectEntitiesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack,
                                     std::int32_t projectId, bool bAddEmptyRow);
    // The "association" creation template between the two entities, "from" and "to" set on
    // its root; a root "empty" when an entity is missing.
    void CreateAssociationTemplateDocument(Quenta::CXmlManipulator& document,
                                           Quenta::Orm::IOrmEntityManager& manager,
                                           TEntity owner, TEntity inverse);
    WString GetRootAttributeValue(Quenta::CXmlManipulator& document, WString name);

    // The associations an entity takes part in, seen from its side.
    bool InitEntityAssociationsDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateEntityAssociationsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                            Quenta::Services::CDatapack& datapack,
                                            std::int32_t entityId, bool bClear);

    // The field pairs of an association.
    bool GenerateAssociationFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                           Quenta::Services::CDatapack& datapack,
                                           std::int32_t associationId);
    // The row's "ownerFieldName" from the "association-field" template, free in the template
    // service's entity and among the other proposals of the row's datapack.
    void GenerateOwnerFieldName(CModelObjectTemplateService& templates,
                                Quenta::Services::CDatapackRow& row);
    bool MarkNewAssociationFieldsDatapackRowDeleted(Quenta::Services::CDatapack& datapack,
                                                    Quenta::Services::CDatapackRow& row);

    // Creation, update and the datapack of an association being made.
    TAssociation CreateNewAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                std::int32_t ownerEntityId,
                                                std::int32_t inverseEntityId);
    TAssociation CreateNewAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                                TEntity owner, TEntity inverse);
    void UpdateAssociationByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                     TAssociation association);
    // Replaces the proposal of the previous call (only one that this service made) by a new
    // association between the two entities, stored at once.
    bool GenerateNewAssociationDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& datapack,
                                        std::int32_t previousAssociationId,
                                        std::int32_t projectId, std::int32_t ownerEntityId,
                                        std::int32_t inverseEntityId);

    // Checks and commit of the association row.
    Quenta::Services::CValidatorResultHolder
    ValidateAssociationDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapackRow& row);
    // The aliases against the property names the two entities already have through
    // associations and many-to-many associations; adds its findings to the result.
    void ValidateAssociationAliasUniqueness(Quenta::Orm::IOrmEntityManager& manager,
                                            std::int32_t ownerEntityId,
                                            std::int32_t inverseEntityId, WString ownerAlias,
                                            WString inverseAlias,
                                            std::int32_t skippedAssociationId,
                                            std::int32_t skippedManyToManyId,
                                            Quenta::Services::CValidatorResultHolder& result);
    std::int32_t CommitAssociationDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                              Quenta::Services::CDatapackRow& row);

    // The field pairs of a new association.
    bool GenerateNewAssociationFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                              Quenta::Services::CDatapack& datapack,
                                              std::int32_t inverseEntityId,
                                              std::int32_t ownerEntityId,
                                              bool bInverseFieldEditable);
    bool AddEmptyFieldToDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                 Quenta::Services::CDatapack& datapack,
                                 std::int32_t inverseEntityId);
    void RegenerateOwnerFieldName(Quenta::Orm::IOrmEntityManager& manager,
                                  Quenta::Services::CDatapackRow* pRow);
    Quenta::Services::CValidatorResultHolder
    ValidateAssociationFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& datapack);
    // Creates the owner fields and the association fields of the rows, in one flush.
    bool CommitNewAssociationFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                            Quenta::Services::CDatapack& datapack,
                                            std::int32_t associationId, WString associationType,
                                            WString parentConnection);

    // Removal and its two questions.
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager,
                                std::int32_t associationId);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveAlsoAssociationFieldsParams(Quenta::Orm::IOrmEntityManager& manager,
                                         std::int32_t associationId);
    // Keeps the owner-side fields.
    bool RemoveAssociation(Quenta::Orm::IOrmEntityManager& manager, std::int32_t associationId);
    // The answer to the second question: with true the owner-side fields go too.
    bool RemoveAssociation(Quenta::Orm::IOrmEntityManager& manager, std::int32_t associationId,
                           bool bRemoveOwnerFields);

private:
    friend class CCoreAttributesTrio<CAssociationModelService>;
    // The datapack, row check and row commit that the core attributes edit.
    static ModelServiceTools::stCoreRecord CoreRecord(CAssociationModelService& service);
};

} // namespace Services
