/*
 * Finds an importer by name, or makes one and attaches it to the entity manager. The typed member
 * only wraps the by-name function, which works on the repository held in the manager's map and not
 * on the calling instance.
 */
#include <OrmModel/tblaConfiguration/repositorynewprojectimporter.h>

#include <OrmModel/tblaConfiguration/newprojectimporter.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>

namespace OrmModel
{

TSingle<CNewProjectImporter>
CNewProjectImporterRepository::GetOrCreate(String::CSmartString<wchar_t> name)
{
    TSingle<CNewProjectImporter> importer;
    importer.Attach(GetOrCreateByName(&GetEntityManager(), name).Get());
    return importer;
}

Quenta::Orm::COrmObjectSingleContainer
CNewProjectImporterRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                                 String::CSmartString<wchar_t> name)
{
    CNewProjectImporterRepository& repository =
        pManager->GetRepositoryMap()->GetRepository<CNewProjectImporterRepository>();
    // The lookup below runs through this repository, so it is given the manager first.
    repository.SetEntityManager(pManager);
    TSingle<CNewProjectImporter> importer = repository.GetByName(name);
    // A found importer is returned unchanged; a new one has its name before the manager gets it.
    if (importer.IsEmpty()) {
        importer.CreateIfEmpty();
        importer->SetName(name);
        pManager->Attach(importer.Get());
    }
    Quenta::Orm::COrmObjectSingleContainer result;
    result.Attach(importer.Get());
    return result;
}

} // namespace OrmModel
