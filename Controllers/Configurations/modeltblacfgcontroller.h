// Reads the ORM and MVC framework catalogue back as datapacks, directly and as data commands.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

#include <qnCore/qnServices/dataCommand/iuniversalcommandhandler.h>

namespace Quenta
{
namespace Services
{
class CDatapack;
class ICommandContext;
} // namespace Services
} // namespace Quenta

namespace Services
{

class CModelTblaCfgController : public CQnOrmControllerBase,
                                public Quenta::Services::IUniversalCommandHandler
{
public:
    explicit CModelTblaCfgController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CModelTblaCfgController() override;

    // "retrieveAvailableMvcDatapack" ("allowNull") and "retrieveAvailableOrmDatapack" ("mvcId",
    // "allowNull") fill the context's datapack and answer an empty holder; any other name,
    // letter case counting, fails with "Unknown command [%ts]".
    Quenta::Services::CDataCommandResultHolder
    ProceedDynamicCommand(Quenta::Services::WSTR command,
                          Quenta::Services::ICommandContext& context) override;

    // Columns "id", "name", "caption", "image"; a filter of 2147483646 lists all.
    bool RetrieveAvailableOrmFrameworks(Quenta::Services::CDatapack& datapack, long mvcIdFilter,
                                        bool bAllowNull, bool bIncludeWithoutOrm);
    bool RetrieveAvailableMvcFrameworks(Quenta::Services::CDatapack& datapack, long ormIdFilter,
                                        bool bAllowNull);
    // Columns "id", "name", "caption", "description", "image".
    bool RetrieveExternalImporters(Quenta::Services::CDatapack& datapack);
};

} // namespace Services
