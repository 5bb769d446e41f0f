// The framework catalogue as list datapacks: the MVC and the ORM frameworks, optionally only
// those paired with a given framework.
#pragma once

#include <qnCore/qnServices/utils/service.h>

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

class CTblaCfgModelService : public Quenta::Services::CService
{
public:
    // The filter value that lists every framework.
    static const long NoFilter = 2147483646L;

    // Columns "id", "name", "caption", "image"; rows by visual order, then name, after an empty
    // first row when asked for. "Without MVC" is always listed.
    bool GetMvcFrameworkListDatapack(Quenta::Orm::IOrmEntityManager& entityManager,
                                     Quenta::Services::CDatapack& datapack, long ormId,
                                     bool bAddEmptyRow);
    // As above; "Without ORM" only with bIncludeWithoutOrm.
    bool GetOrmFrameworkListDatapack(Quenta::Orm::IOrmEntityManager& entityManager,
                                     Quenta::Services::CDatapack& datapack, long mvcId,
                                     bool bAddEmptyRow, bool bIncludeWithoutOrm);
};

} // namespace Services
