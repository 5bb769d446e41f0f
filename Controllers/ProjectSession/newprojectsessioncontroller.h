// Creates a new project session and imports a project into it.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

#include <qnCore/qnFileSystem/filePath/filepath.h>

#include <boost/shared_ptr.hpp>

namespace Logic
{
class CTblaProjectSession;
} // namespace Logic

namespace Services
{

class CNewProjectSessionController : public CQnOrmControllerBase
{
public:
    explicit CNewProjectSessionController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CNewProjectSessionController() override;

    // A null MVC name means no MVC framework.
    boost::shared_ptr<Logic::CTblaProjectSession>
    ImportProjectFromDirectory(const wchar_t* ormName, const wchar_t* mvcName,
                               Quenta::CFilePath directory);
};

} // namespace Services
