#pragma once

#include <OrmModel/tblaConfiguration/basenewprojectimporterrepository.h>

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

// The repository of CNewProjectImporter: the importers for new projects found or made by name.
class CNewProjectImporterRepository : public BaseObjects::CNewProjectImporterBaseRepository
{
public:
    CNewProjectImporterRepository() = default;
    ~CNewProjectImporterRepository() override = default;

    // The importer of that name; a missing one is made with only its name and attached.
    TSingle<CNewProjectImporter> GetOrCreate(String::CSmartString<wchar_t> name);
    static Quenta::Orm::COrmObjectSingleContainer
    GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager, String::CSmartString<wchar_t> name);
};

} // namespace OrmModel
