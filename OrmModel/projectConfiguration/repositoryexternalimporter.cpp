/*
 * Looks up an external importer by name and configuration and creates it when there is none,
 * through one typed and one generic entry point.
 */
#include <OrmModel/projectConfiguration/repositoryexternalimporter.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/externalimporter.h>

namespace OrmModel
{

TSingle<CExternalImporter>
CExternalImporterRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                         String::CSmartString<wchar_t> name)
{
    TSingle<CExternalImporter> entry;
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CExternalImporterRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                               String::CSmartString<wchar_t> name,
                                               TSingle<CProjectCfg> projectCfg)
{
    // The template fetches the repository from pManager, so lookup and attachment use that manager
    // even if this object is bound to another.
    return GetOrCreateEntryByName<CExternalImporterRepository>(pManager, name, projectCfg);
}

} // namespace OrmModel
