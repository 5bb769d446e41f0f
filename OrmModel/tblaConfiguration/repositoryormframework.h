#pragma once

#include <OrmModel/tblaConfiguration/baseormframeworkrepository.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

// The repository of COrmFramework: the catalogue's ORM frameworks found or made by name.
class COrmFrameworkRepository : public BaseObjects::COrmFrameworkBaseRepository
{
public:
    COrmFrameworkRepository() = default;
    ~COrmFrameworkRepository() override = default;

    // The framework of that name; a missing one is made with only its name and attached.
    TSingle<COrmFramework> GetOrCreate(String::CSmartString<wchar_t> name);
    static Quenta::Orm::COrmObjectSingleContainer
    GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager, String::CSmartString<wchar_t> name);

    // The first framework in the table's own order that is not "Without ORM", or none.
    TSingle<COrmFramework> GetFirstOrmFramework();
};

} // namespace OrmModel
