/*
 * Serves import and export formats by name within a configuration, creating a missing one; the
 * typed method is a thin wrapper around the generic one.
 */
#include <OrmModel/projectConfiguration/repositoryimportexportformat.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/importexportformat.h>

namespace OrmModel
{

TSingle<CImportExportFormat>
CImportExportFormatRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                           String::CSmartString<wchar_t> name)
{
    TSingle<CImportExportFormat> entry;
    // A new format comes back with only name and configuration set, so the caller fills in the
    // rest before flushing.
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CImportExportFormatRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                                 String::CSmartString<wchar_t> name,
                                                 TSingle<CProjectCfg> projectCfg)
{
    return GetOrCreateEntryByName<CImportExportFormatRepository>(pManager, name, projectCfg);
}

} // namespace OrmModel
