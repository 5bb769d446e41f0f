// The find-or-create by name within a configuration that eight configuration repositories share.
#pragma once

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectConfiguration/projectcfg.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/ormobjectcontainers.h>

#include <qnCore/qnString/smartstring.h>

namespace OrmModel
{

// The entry of that name in the configuration, through TRepository bound to the entity manager;
// when there is none a new entry gets the name and the configuration and is attached. No other
// column is set and nothing is flushed.
template <class TRepository>
Quenta::Orm::COrmObjectSingleContainer
GetOrCreateEntryByName(Quenta::Orm::IOrmEntityManager* pManager, String::CSmartString<wchar_t> name,
                       TSingle<CProjectCfg> projectCfg)
{
    TRepository& repository = FetchRepository<TRepository>(*pManager);
    auto entry = repository.GetByNameAndProjectCfg(name, projectCfg);
    if (!entry) {
        entry.CreateIfEmpty();
        entry->SetName(name);
        entry->SetProjectCfg(projectCfg);
        pManager->Attach(entry.Get());
    }
    Quenta::Orm::COrmObjectSingleContainer result;
    result.Attach(entry.Get());
    return result;
}

} // namespace OrmModel
