/*
 * Gives data types their find-or-create by name within a configuration, with a typed form for
 * direct callers and a generic form that takes the entity manager.
 */
#include <OrmModel/projectConfiguration/repositorydatatype.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/datatype.h>

namespace OrmModel
{

TSingle<CDataType> CDataTypeRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                                    String::CSmartString<wchar_t> name)
{
    TSingle<CDataType> entry;
    // Passing this repository's own entity manager keeps a newly made entry attached where the
    // caller is working.
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CDataTypeRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                       String::CSmartString<wchar_t> name,
                                       TSingle<CProjectCfg> projectCfg)
{
    return GetOrCreateEntryByName<CDataTypeRepository>(pManager, name, projectCfg);
}

} // namespace OrmModel
