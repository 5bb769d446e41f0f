// Reads the ORM and MVC framework catalogue back as datapacks.
#pragma once

#include <qnApplication/qnControllers/qnormcontrollerbase.h>

namespace Quenta
{
namespace Services
{
class CDatapack;
} // namespace Services
} // namespace Quenta

namespace Services
{

class CModelTblaCfgController : public CQnOrmControllerBase
{
public:
    explicit CModelTblaCfgController(Quenta::Orm::IOrmEntityManager& entityManager);
    ~CModelTblaCfgController() override;

    // Columns "id", "name", "caption", "image"; a filter of 2147483646 lists all.
    void RetrieveAvailableOrmFrameworks(Quenta::Services::CDatapack& datapack, long mvcIdFilter,
                                        bool bAllowNull, bool bIncludeWithoutOrm);
    void RetrieveAvailableMvcFrameworks(Quenta::Services::CDatapack& datapack, long ormIdFilter,
                                        bool bAllowNull);
};

} // namespace Services
