// The editing service of indexes.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CIndex;
} // namespace OrmModel

namespace Services
{

// Presents an index as a one-row datapack (name, description, unique), checks a present name
// unique in the entity, commits, creates indexes from the "index" template, removes them after
// a question, lists an entity's indexes and the fields of an index's entity with their
// "indexed" flag, and commits the flags as index-field links.
class CIndexModelService : public Quenta::Services::CService, public ICoreAttributesService
{
public:
    typedef OrmModel::TSingle<OrmModel::CIndex> TIndex;

    CIndexModelService() = default;
    ~CIndexModelService() override = default;

    bool InitIndexDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateIndexDatapack(Quenta::Orm::IOrmEntityManager& manager,
                               Quenta::Services::CDatapack& datapack, std::int32_t indexId,
                               bool bFillDefaults);
    Quenta::Services::CValidatorResultHolder
    ValidateIndexDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                             Quenta::Services::CDatapackRow& row);
    std::int32_t CommitIndexDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapackRow& row);
    TIndex CreateNewIndexByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                    std::int32_t entityId);
    void UpdateIndexByTemplate(Quenta::Orm::IOrmEntityManager& manager, TIndex index);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager, std::int32_t indexId);
    bool RemoveIndex(Quenta::Orm::IOrmEntityManager& manager, std::int32_t indexId);

    bool GenerateEntityIndexesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                       Quenta::Services::CDatapack& datapack,
                                       std::int32_t entityId);
    bool InitializeIndexFieldsDatapack(Quenta::Services::CDatapack& datapack, bool bReadOnly);
    bool GenerateIndexFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                     Quenta::Services::CDatapack& datapack, std::int32_t indexId);
    // Links the fields flagged "indexed", unlinks the others, in one flush; the rows then show
    // the links as stored, so a second commit changes nothing.
    bool CommitIndexFieldsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& datapack, std::int32_t indexId);

    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t indexId) override;
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t indexId) override;
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t indexId) override;
};

} // namespace Services
