/*
 * Finds or creates a container type by name: the typed GetOrCreate delegates to GetOrCreateByName,
 * which instantiates the shared template for this repository.
 */
#include <OrmModel/projectConfiguration/repositorycontainertype.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/containertype.h>

namespace OrmModel
{

TSingle<CContainerType> CContainerTypeRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                                              String::CSmartString<wchar_t> name)
{
    TSingle<CContainerType> entry;
    // The generic container is rewrapped as a typed one here. Name and configuration change places
    // between the two signatures.
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CContainerTypeRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                            String::CSmartString<wchar_t> name,
                                            TSingle<CProjectCfg> projectCfg)
{
    return GetOrCreateEntryByName<CContainerTypeRepository>(pManager, name, projectCfg);
}

} // namespace OrmModel
