#pragma once

#include <OrmModel/projectConfiguration/basecontainertyperepository.h>

#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

class CProjectCfg;
class CContainerType;

// The repository of CContainerType.
class CContainerTypeRepository : public BaseObjects::CContainerTypeBaseRepository
{
public:
    CContainerTypeRepository() = default;
    ~CContainerTypeRepository() override = default;

    // The entry of that name in the configuration, created, named, linked and attached when
    // there is none; never empty.
    TSingle<CContainerType> GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                        String::CSmartString<wchar_t> name);
    // The worker of GetOrCreate over this class's repository of the entity manager.
    static Quenta::Orm::COrmObjectSingleContainer
    GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager, String::CSmartString<wchar_t> name,
                      TSingle<CProjectCfg> projectCfg);
};

} // namespace OrmModel
