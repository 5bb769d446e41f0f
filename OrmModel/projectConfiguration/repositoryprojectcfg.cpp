/*
 * Answers which configuration belongs to a project or to one of its entities. The two id methods
 * read only the ProjectCfgId column of the project and turn the scalar text into a number, while
 * GetProjectCfgByEntityId returns the configuration object itself. Both entity lookups share
 * WhereEntityIs, which relies on the entity being joined under the alias "e".
 */
#include <OrmModel/projectConfiguration/repositoryprojectcfg.h>

#include <OrmModel/projectConfiguration/projectcfg.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/projectcfgtags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/utility/statictypeof.h>

#include <cwchar>

namespace OrmModel
{

typedef String::CSmartString<wchar_t> WString;
using Quenta::Orm::StaticTypeOf;

namespace
{

const long kNoId = 0x7ffffffe;

// The null text is no id; otherwise the leading digits, 0 when there are none.
long IdFromText(const WString& text)
{
    // Keeps a null result apart from a stored zero: null gives 0x7ffffffe, "0" and text without
    // digits give 0, and "42" gives 42.
    if (text.IsNull())
        return kNoId;
    return std::wcstol(text.c_str(), nullptr, 10);
}

// The builder must have the entity joined as "e", as both callers do before this call; the alias
// here and in their joins has to change together.
void WhereEntityIs(Quenta::Orm::CQueryBuilder& builder, long entityId)
{
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<ProjectModel::Entity::Id>(),
                                              WString(L"e"),
                                              Quenta::CVariantValue(static_cast<int>(entityId)),
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
}

} // namespace

long CProjectCfgRepository::GetProjectCfgId(long projectId)
{
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.Select<ProjectModel::Project::ProjectCfgId>(
        WString(L"p"), WString(static_cast<const wchar_t*>(nullptr)));
    builder.From<ProjectModel::Project>(WString(L"p"));
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<ProjectModel::Project::Id>(),
                                              WString(L"p"),
                                              Quenta::CVariantValue(static_cast<int>(projectId)),
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
    return IdFromText(builder.CreateQuery().GetScalarValue());
}

// Starts from the project and joins its entities, so the entity id picks the project whose column
// is read. The configuration itself takes no part in the query.
long CProjectCfgRepository::GetProjectCfgIdByEntityId(long entityId)
{
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.Select<ProjectModel::Project::ProjectCfgId>(
        WString(L"p"), WString(static_cast<const wchar_t*>(nullptr)));
    builder.From<ProjectModel::Project>(WString(L"p"));
    builder.Join<ProjectModel::Project::Associations::Entities>(WString(L"e"), WString(L"p"));
    WhereEntityIs(builder, entityId);
    return IdFromText(builder.CreateQuery().GetScalarValue());
}

TSingle<CProjectCfg> CProjectCfgRepository::GetProjectCfgByEntityId(long entityId)
{
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(WString(L"pCfg"));
    builder.From<ProjectConfiguration::ProjectCfg>(WString(L"pCfg"));
    // Two steps lead from the configuration to the entity: its owner project as "p", then that
    // project's entities as "e". The second join names "p" and so builds on the first.
    builder.Join<ProjectConfiguration::ProjectCfg::Associations::OwnerProject>(WString(L"p"),
                                                                               WString(L"pCfg"));
    builder.Join<ProjectModel::Project::Associations::Entities>(WString(L"e"), WString(L"p"));
    WhereEntityIs(builder, entityId);
    TSingle<CProjectCfg> projectCfg;
    projectCfg.Attach(builder.CreateQuery().GetSingleResult().Get());
    return projectCfg;
}

} // namespace OrmModel
