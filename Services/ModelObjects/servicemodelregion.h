// The editing service of diagram regions.
#pragma once

#include <Services/ModelObjects/icoreattributesservice.h>

#include <OrmModel/baseObjects/modelcontainers.h>

#include <qnCore/qnServices/dataCommand/datacommandresult.h>
#include <qnCore/qnServices/utils/service.h>
#include <qnCore/qnServices/utils/validatorresult.h>

#include <cstdint>

namespace OrmModel
{
class CRegion;
} // namespace OrmModel

namespace Services
{

// Presents a region as a one-row datapack (caption, description, background colour), checks
// its caption, commits and re-applies the "region" template, creates regions under a module or
// a parent region, and removes a region with what it contains after a question.
class CRegionModelService : public Quenta::Services::CService, public ICoreAttributesService
{
public:
    typedef OrmModel::TSingle<OrmModel::CRegion> TRegion;

    CRegionModelService() = default;
    ~CRegionModelService() override = default;

    bool InitializeRegionDatapack(Quenta::Services::CDatapack& datapack);
    bool GenerateRegionDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                Quenta::Services::CDatapack& datapack, std::int32_t regionId,
                                bool bFillDefaults);
    Quenta::Services::CValidatorResultHolder
    ValidateRegionDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                              Quenta::Services::CDatapackRow& row);
    std::int32_t CommitRegionDatapackRow(Quenta::Orm::IOrmEntityManager& manager,
                                         Quenta::Services::CDatapackRow& row);
    // Under the parent region when one is given (2147483646 for none), else under the module.
    TRegion CreateNewRegionByTemplate(Quenta::Orm::IOrmEntityManager& manager,
                                      std::int32_t moduleId, std::int32_t parentRegionId);
    void UpdateRegionByTemplate(Quenta::Orm::IOrmEntityManager& manager, TRegion region);
    Quenta::Services::CDataCommandResultHolder
    GetRemoveConfirmationParams(Quenta::Orm::IOrmEntityManager& manager, std::int32_t regionId);
    // The region's entities, child regions and comments go with it, in one flush.
    bool RemoveRegion(Quenta::Orm::IOrmEntityManager& manager, std::int32_t regionId);

    void GenerateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& coreDatapack,
                                        std::int32_t regionId) override;
    Quenta::Services::CValidatorResultHolder
    ValidateCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& changeRequest,
                                   std::int32_t regionId) override;
    bool CommitCoreAttributesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                      Quenta::Services::CDatapack& changeRequest,
                                      std::int32_t regionId) override;
};

} // namespace Services
