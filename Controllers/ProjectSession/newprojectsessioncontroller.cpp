#include <Controllers/ProjectSession/newprojectsessioncontroller.h>

#include <qnCore/qnCommon/exception.h>

namespace Services
{

CNewProjectSessionController::CNewProjectSessionController(
    Quenta::Orm::IOrmEntityManager& entityManager)
    : CQnOrmControllerBase(entityManager)
{
}

CNewProjectSessionController::~CNewProjectSessionController() = default;

// WAITING for the project session and its import scripts.
boost::shared_ptr<Logic::CTblaProjectSession>
CNewProjectSessionController::ImportProjectFromDirectory(const wchar_t* ormName,
                                                         const wchar_t* mvcName,
                                                         Quenta::CFilePath directory)
{
    QN_THROW(Quenta::MakeException("Not available in this build"));
}

} // namespace Services
