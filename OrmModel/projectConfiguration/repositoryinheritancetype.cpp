/*
 * Fetches an inheritance type by name from a configuration, or adds it there, with both methods
 * ending in the shared find-or-create template.
 */
#include <OrmModel/projectConfiguration/repositoryinheritancetype.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/inheritancetype.h>

namespace OrmModel
{

TSingle<CInheritanceType>
CInheritanceTypeRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                        String::CSmartString<wchar_t> name)
{
    TSingle<CInheritanceType> entry;
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CInheritanceTypeRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                              String::CSmartString<wchar_t> name,
                                              TSingle<CProjectCfg> projectCfg)
{
    // The template argument selects the repository whose GetByNameAndProjectCfg does the lookup,
    // and with it the type of entry created.
    return GetOrCreateEntryByName<CInheritanceTypeRepository>(pManager, name, projectCfg);
}

} // namespace OrmModel
