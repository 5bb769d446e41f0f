/*
 * Finds a dynamic word by its name in a configuration or makes a new one, leaving the actual work
 * to the template shared with the sibling repositories.
 */
#include <OrmModel/projectConfiguration/repositorydynamicword.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/dynamicword.h>

namespace OrmModel
{

TSingle<CDynamicWord> CDynamicWordRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                                          String::CSmartString<wchar_t> name)
{
    TSingle<CDynamicWord> entry;
    // GetOrCreateByName returns an untyped container, so its object is attached to a typed one
    // before it is returned.
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CDynamicWordRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                          String::CSmartString<wchar_t> name,
                                          TSingle<CProjectCfg> projectCfg)
{
    return GetOrCreateEntryByName<CDynamicWordRepository>(pManager, name, projectCfg);
}

} // namespace OrmModel
