/*
 * Finds or creates script files by name and lists the names of those a configuration has. Listing
 * by id first loads the configuration and then passes it to GetScriptFileNames, which reads its
 * script file collection. The two differ on a missing configuration: the id form throws, the
 * object form returns an empty list.
 */
#include <OrmModel/projectConfiguration/repositoryscriptfile.h>

#include <OrmModel/projectConfiguration/getorcreatebyname.h>
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>
#include <OrmModel/projectConfiguration/scriptfile.h>

#include <qnCore/qnCommon/exception.h>

namespace OrmModel
{

TSingle<CScriptFile> CScriptFileRepository::GetOrCreate(TSingle<CProjectCfg> projectCfg,
                                                        String::CSmartString<wchar_t> name)
{
    TSingle<CScriptFile> entry;
    entry.Attach(GetOrCreateByName(&GetEntityManager(), name, projectCfg).Get());
    return entry;
}

Quenta::Orm::COrmObjectSingleContainer
CScriptFileRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                         String::CSmartString<wchar_t> name,
                                         TSingle<CProjectCfg> projectCfg)
{
    return GetOrCreateEntryByName<CScriptFileRepository>(pManager, name, projectCfg);
}

std::vector<String::CSmartString<wchar_t>>
CScriptFileRepository::GetListOfScriptFiles(long projectCfgId)
{
    // Ids are 32-bit in the model.
    const int id = static_cast<int>(projectCfgId);
    TSingle<CProjectCfg> projectCfg =
        FetchRepository<CProjectCfgRepository>(GetEntityManager()).GetById(id);
    // Tested here because GetScriptFileNames would turn an unknown id into an empty list, which
    // looks the same as a configuration without scripts.
    if (!projectCfg) {
        QN_THROW(Quenta::exception(true)
                 << Quenta::MakeErrorMessage(L"Invalid ProjectCfgId [%d]", id));
    }
    return GetScriptFileNames(projectCfg);
}

std::vector<String::CSmartString<wchar_t>>
CScriptFileRepository::GetScriptFileNames(TSingle<CProjectCfg> projectCfg)
{
    std::vector<String::CSmartString<wchar_t>> names;
    // A configuration that is not there has no script files.
    if (!projectCfg)
        return names;
    TCollection<CScriptFile> scripts = projectCfg->GetScriptFiles(false);
    // The collection holds its elements by a general pointer, so each is cast to CScriptFile to
    // reach its name.
    for (const auto* pElement : scripts)
        names.push_back(dynamic_cast<CScriptFile*>(pElement->m_pElement)->GetName());
    return names;
}

} // namespace OrmModel
