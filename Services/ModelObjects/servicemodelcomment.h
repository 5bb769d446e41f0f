// The editing service of diagram comments.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CComment;
} // namespace OrmModel

namespace Services
{

// Presents a comment as a datapack row (caption, description, text and background colour),
// checks its caption, commits and re-applies the "comment" template, creates comments in a
// module or region and removes them after a question.
class CCommentModelService : public Quenta::Services::CService, public ICoreAttributesService
{
public:
    typedef OrmModel::TSingle<OrmModel::CComment> TComment;

    CCommentModelService() = default;
    ~CCommentModelService() override = default;

    bool InitCommentDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateCommentDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                 Quenta::Services::CDatapack& datapack, std::int32_t commentId,
                                 bool bFillDefaults);
    Quenta::Services::CValidatorResultHolder
    ValidateCommentDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                               Quenta::Services::CDatapackRow& row);
    std::int32_t CommitCommentDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                          Quenta::Services::CDatapackRow& row);
    // Placed under the region when one is given, else under the module.
    TComment CreateNewCommentByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                        std::int32_t moduleId, std::int32_t regionId);
    void UpdateCommentByTemplate(Quenta::Orm::IOrmEntityManager& manager, TComment comment);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager, std::int32_t commentId);
    bool RemoveComment(Quenta::Orm::IOrmEntityManager& manager, std::int32_t commentId);

    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t commentId) override;
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t commentId) override;
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t commentId) override;
};

} // namespace Services
