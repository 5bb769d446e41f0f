#include <Controllers/Configurations/modeltblacfgcontroller.h>

#include <qnCore/qnCommon/exception.h>

namespace Services
{

CModelTblaCfgController::CModelTblaCfgController(Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CModelTblaCfgController::~CModelTblaCfgController() = default;

// WAITING for the framework lists of the catalogue service, which fill these datapacks.
void CModelTblaCfgController::RetrieveAvailableOrmFrameworks(Quenta::Services::CDatapack& datapack,
                                                             long mvcIdFilter, bool bAllowNull,
                                                             bool bIncludeWithoutOrm)
{
    QN_THROW(Quenta::MakeException("Not available in this build"));
}

void CModelTblaCfgController::RetrieveAvailableMvcFrameworks(Quenta::Services::CDatapack& datapack,
                                                             long ormIdFilter, bool bAllowNull)
{
    QN_THROW(Quenta::MakeException("Not available in this build"));
}

} // namespace Services
