/*
 * Finds an ORM framework by name, creating and attaching it when it is missing, and picks a
 * framework for callers that have no name. The typed by-name member hands its own manager to the
 * general one, which fetches the repository from that manager's map. The pick without a name only
 * reads and creates nothing.
 */
#include <OrmModel/tblaConfiguration/repositoryormframework.h>

#include <OrmModel/schema/ormframeworktags.h>
#include <OrmModel/tblaConfiguration/builtinframeworknames.h>
#include <OrmModel/tblaConfiguration/ormframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>

namespace OrmModel
{

typedef TblaConfiguration::OrmFramework Tag;

TSingle<COrmFramework> COrmFrameworkRepository::GetOrCreate(String::CSmartString<wchar_t> name)
{
    TSingle<COrmFramework> framework;
    framework.Attach(GetOrCreateByName(&GetEntityManager(), name).Get());
    return framework;
}

Quenta::Orm::COrmObjectSingleContainer
COrmFrameworkRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager* pManager,
                                           String::CSmartString<wchar_t> name)
{
    COrmFrameworkRepository& repository =
        pManager->GetRepositoryMap()->GetRepository<COrmFrameworkRepository>();
    // GetByName below is called on the repository from the map, so that one needs this manager set
    // before the lookup.
    repository.SetEntityManager(pManager);
    TSingle<COrmFramework> framework = repository.GetByName(name);
    if (framework.IsEmpty()) {
        framework.CreateIfEmpty();
        framework->SetName(name);
        pManager->Attach(framework.Get());
    }
    Quenta::Orm::COrmObjectSingleContainer result;
    result.Attach(framework.Get());
    return result;
}

// Queries for a framework whose name differs from kWithoutOrmFramework, so that entry is not given
// as a result even when it is stored.
TSingle<COrmFramework> COrmFrameworkRepository::GetFirstOrmFramework()
{
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"e");
    builder.From<Tag>(L"e");
    builder.GetWhereGroup().AddFieldCondition<Tag::Name>(
        L"e", kWithoutOrmFramework, Quenta::Orm::Operators::enmOperatorNotEqual, 0);
    TSingle<COrmFramework> framework;
    framework.Attach(builder.CreateQuery().GetSingleResult().Get());
    return framework;
}

} // namespace OrmModel
