#pragma once

#include <OrmModel/tblaConfiguration/basemvcframeworkrepository.h>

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

// The repository of CMvcFramework: the catalogue's MVC frameworks found or made by name, and
// the framework a new project starts from.
class CMvcFrameworkRepository : public BaseObjects::CMvcFrameworkBaseRepository
{
public:
    CMvcFrameworkRepository() = default;
    ~CMvcFrameworkRepository() override = default;

    // The framework of that name; a missing one is made with only its name and attached, to be
    // stored at the caller's next flush.
    TSingle<CMvcFramework> GetOrCreate(String::CSmartString<wchar_t> name);
    static Quenta::Orm::COrmObjectSingleContainer
    GetOrCreateByName(Quenta::Orm::IOrmEntityManager& manager, String::CSmartString<wchar_t> name);

    // The first framework by name; bSkipBuiltIn passes over "Without MVC" and "Other MVC" unless
    // the catalogue holds nothing else.
    TSingle<CMvcFramework> GetFirstMvcFramework(bool bSkipBuiltIn);
    // "Without MVC", or failing that the first framework by name.
    TSingle<CMvcFramework> GetDefaultMvcFramework();
};

} // namespace OrmModel
