#include <OrmModel/tblaConfiguration/repositorymvcframework.h>

#include <OrmModel/schema/mvcframeworktags.h>
#include <OrmModel/tblaConfiguration/builtinframeworknames.h>
#include <OrmModel/tblaConfiguration/mvcframework.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>

namespace OrmModel
{

typedef TblaConfiguration::MvcFramework Tag;

TSingle<CMvcFramework> CMvcFrameworkRepository::GetOrCreate(String::CSmartString<wchar_t> name)
{
    TSingle<CMvcFramework> framework;
    framework.Attach(GetOrCreateByName(GetEntityManager(), name).Get());
    return framework;
}

Quenta::Orm::COrmObjectSingleContainer
CMvcFrameworkRepository::GetOrCreateByName(Quenta::Orm::IOrmEntityManager& manager,
                                           String::CSmartString<wchar_t> name)
{
    // The repository is shared: bind it to this manager before asking it anything.
    CMvcFrameworkRepository& repository =
        manager.GetRepositoryMap()->GetRepository<CMvcFrameworkRepository>();
    repository.SetEntityManager(&manager);
    TSingle<CMvcFramework> framework = repository.GetByName(name);
    if (framework.IsEmpty()) {
        framework.CreateIfEmpty();
        framework->SetName(name);
        manager.Attach(framework.Get());
    }
    Quenta::Orm::COrmObjectSingleContainer result;
    result.Attach(framework.Get());
    return result;
}

TSingle<CMvcFramework> CMvcFrameworkRepository::GetFirstMvcFramework(bool bSkipBuiltIn)
{
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"e");
    builder.From<Tag>(L"e");
    builder.OrderBy<Tag::Name>(L"e", 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    if (bSkipBuiltIn) {
        Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
        where.AddFieldCondition<Tag::Name>(L"e", kWithoutMvcFramework,
                                           Quenta::Orm::Operators::enmOperatorNotEqual, 0);
        where.AddFieldCondition<Tag::Name>(L"e", kOtherMvcFramework,
                                           Quenta::Orm::Operators::enmOperatorNotEqual, 0);
    }
    TSingle<CMvcFramework> framework;
    framework.Attach(builder.CreateQuery().GetSingleResult().Get());
    if (framework.IsEmpty() && bSkipBuiltIn)
        return GetFirstMvcFramework(false);
    return framework;
}

TSingle<CMvcFramework> CMvcFrameworkRepository::GetDefaultMvcFramework()
{
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"e");
    builder.From<Tag>(L"e");
    builder.OrderBy<Tag::Name>(L"e", 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    builder.GetWhereGroup().AddFieldCondition<Tag::Name>(
        L"e", kWithoutMvcFramework, Quenta::Orm::Operators::enmOperatorEqual, 0);
    TSingle<CMvcFramework> framework;
    framework.Attach(builder.CreateQuery().GetSingleResult().Get());
    if (framework.IsEmpty())
        return GetFirstMvcFramework(false);
    return framework;
}

} // namespace OrmModel
