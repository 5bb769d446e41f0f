// How the configuration loaders reach a repository: from the entity manager's map, bound to it.
#pragma once

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>

namespace XmlSerialization
{

// The repositories are process-wide and keep only the entity manager last set, so each use
// binds it again.
template <class TRepository> TRepository& GetBoundRepository(Quenta::Orm::IOrmEntityManager& manager)
{
    TRepository& repository = manager.GetRepositoryMap()->GetRepository<TRepository>();
    repository.SetEntityManager(&manager);
    return repository;
}

} // namespace XmlSerialization
