// The editing service of the fields of an entity.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CField;
} // namespace OrmModel

namespace Services
{

// Presents an entity's fields as a table (one row a field, with the computed "fk"), checks
// names, commits created, changed and dropped rows in one go, creates fields from the "field"
// template, removes a field with the associations and indexes it alone held, and offers a
// field's core attributes with the configuration's data types to choose from.
class CFieldModelService : public Quenta::Services::CService, public ICoreAttributesService
{
public:
    typedef OrmModel::TSingle<OrmModel::CField> TField;

    CFieldModelService() = default;
    ~CFieldModelService() override = default;

    bool InitializeEntityFieldsDatapack(Quenta::Services::CDatapack& datapack, bool bContainer,
                                        bool bReadOnly);
    // The fields of the entity, or the one field, or both conditions (2147483646: none).
    bool GenerateEntityFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& datapack,
                                      std::int32_t entityId, bool bContainer,
                                      std::int32_t fieldId, bool bReadOnly);
    bool GenerateEntityFieldNamesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                          Quenta::Services::CDatapack& datapack,
                                          std::int32_t entityId);
    bool MarkEntityFieldsDatapackRowDeleted(Quenta::Services::CDatapack& datapack,
                                            Quenta::Services::CDatapackRow& row);

    TField CreateNewFieldByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                    std::int32_t entityId);
    void UpdateFieldByTemplate(Quenta::Orm::IOrmEntityManager& manager, TField field);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager, std::int32_t fieldId);
    // With the associations and indexes that the field was the last member of.
    bool RemoveField(Quenta::Orm::IOrmEntityManager& manager, std::int32_t fieldId);

    Quenta::Services::CValidatorResultHolder
    ValidateEntityFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                 Quenta::Services::CDatapack& datapack);
    // New rows get their stored id, dropped rows the null id, so a second commit changes
    // nothing.
    bool CommitEntityFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                    Quenta::Services::CDatapack& datapack, std::int32_t entityId);
    bool CommitEntityFieldsDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                       Quenta::Services::CDatapackRow& row, TField field);

    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t fieldId) override;
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t fieldId) override;
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t fieldId) override;
};

} // namespace Services
