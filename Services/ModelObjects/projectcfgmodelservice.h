// The lists of a project's configuration that editors offer as choices.
#pragma once

#include <qnCore/qnServices/utils/service.h>

#include <cstdint>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
namespace Services
{
class CDatapack;
} // namespace Services
} // namespace Quenta

namespace Services
{

// The import/export formats, inheritance types, data types and container types of the
// configuration of a project as datapacks, optionally after one empty row.
class CProjectCfgModelService : public Quenta::Services::CService
{
public:
    CProjectCfgModelService() = default;
    ~CProjectCfgModelService() override = default;

    bool GenerateImportExportFormatsDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                             Quenta::Services::CDatapack& datapack,
                                             std::int32_t projectId, bool bAllowNull);
    bool GenerateInheritanceTypesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                          Quenta::Services::CDatapack& datapack,
                                          std::int32_t projectId, bool bAllowNull);
    bool GenerateDataTypesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                   Quenta::Services::CDatapack& datapack, std::int32_t projectId,
                                   bool bAllowNull);
    // Always after the empty row.
    bool GenerateContainerTypesDatapack(Quenta::Orm::IOrmEntityManager& manager,
                                        Quenta::Services::CDatapack& datapack,
                                        std::int32_t projectId);
};

} // namespace Services
