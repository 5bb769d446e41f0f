#include <OrmModel/projectModel/repositorymodule.h>

#include <OrmModel/Behaviors/isobjectnameuniqueinparent.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/queryvaluetext.h>

#include <OrmModel/schema/moduletags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnString/Utils/stringutils.h>

namespace OrmModel
{

namespace
{
typedef String::CSmartString<wchar_t> WString;
namespace Orm = Quenta::Orm;

// The default result column name.
WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}
} // namespace

TSingle<CModule> CModuleRepository::GetOrCreate(TSingle<CProject> project, WString name)
{
    TSingle<CModule> module = GetByNameAndProject(name, project);
    if (module)
        return module;
    module.CreateIfEmpty();
    module->SetName(name);
    module->SetProject(project);
    GetEntityManager().Attach(module.Get());
    return module;
}

TSingle<CModule> CModuleRepository::CreateWithUniqueName(TSingle<CProject> project, WString name)
{
    while (GetByNameAndProject(name, project))
        name = String::IncrementNumericSuffix(name.c_str(), 2);
    return GetOrCreate(project, name);
}

TSingle<CModule> CModuleRepository::GetOrCreateTmpModule(TSingle<CProject> project)
{
    return GetOrCreate(project, WString(L"tmp"));
}

int CModuleRepository::GetProjectId(int moduleId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Module>(L"m");
    builder.Select<ProjectModel::Module::ProjectId>(L"m", NullText());
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<ProjectModel::Module::Id>(), L"m",
                                              Quenta::CVariantValue(moduleId),
                                              Orm::Operators::enmOperatorEqual, 0);
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

int CModuleRepository::GetCountOfImportExportModules(int projectId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Module>(L"m");
    builder.SelectExpression(L"count(m.id)", L"cnd");
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddCondition(L"m.importExportFormat_Id IS NOT NULL and m.importExportPath IS NOT NULL");
    where.AddFieldCondition(Orm::StaticTypeOf<ProjectModel::Module::OwnerProjectId>(), L"m",
                            Quenta::CVariantValue(projectId), Orm::Operators::enmOperatorEqual, 0);
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

bool CModuleRepository::IsNameUniqueInProject(int projectId, int moduleId, WString& name)
{
    return IsNameUniqueInProject(&GetEntityManager(), projectId, moduleId, name);
}

bool CModuleRepository::IsNameUniqueInProject(Orm::IOrmEntityManager* pManager, int projectId,
                                              int moduleId, WString& name)
{
    return Logic::IsObjectNameUniqueInParent(*pManager, Orm::StaticTypeOf<ProjectModel::Module>(),
                                             Orm::StaticTypeOf<ProjectModel::Project>(), projectId,
                                             moduleId, name);
}

} // namespace OrmModel
