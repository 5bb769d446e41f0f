#include <OrmModel/projectModel/repositoryproject.h>

#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/repositorydeletedobject.h>

#include <OrmModel/schema/entitytags.h>

#include <qnOrm/dbConnection/connection/connection.h>
#include <qnOrm/qql/queryGenerator/qqlQueryGenerator/stvariable.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/interfaces/iormobjectassociation.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/modelMap/modelObjects/indexmap.h>
#include <qnOrm/ormObject/baseObject/iormobject.h>
#include <qnOrm/ormObject/object/associationlist.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/repository/iormobjectrepositorymap.h>
#include <qnOrm/repository/repositoryparamlist.h>
#include <qnOrm/utility/imodelstaticmap.h>

namespace OrmModel
{

namespace
{
typedef String::CSmartString<wchar_t> WString;
namespace Orm = Quenta::Orm;
namespace MM = Quenta::Orm::ModelMap;

// The project id is bound; the rest is fixed text.
const wchar_t* const kSummaryQuery =
    L"\t\t\t\t\t\t\t\t\t\t SELECT\n"
    L"\t\t\t\t\t\t\t\t\t\t\tproject.name,\n"
    L"\t\t\t\t\t\t\t\t\t\t\tormFramework.name as orm,\n"
    L"\t\t\t\t\t\t\t\t\t\t\t(SELECT count(id) from module where ownerProject_id = project.id) "
    L"as moduleCount,\n"
    L"\t\t\t\t\t\t\t\t\t\t\t(SELECT count(id) from entity where ownerProject_id = project.id) "
    L"as entityCount\n"
    L"\t\t\t\t\t\t\t\t\t\tFROM\n"
    L"\t\t\t\t\t\t\t\t\t\t\tproject\n"
    L"\t\t\t\t\t\t\t\t\t\t\t\tleft join projectCfg on projectCfg.id = project.projectCfg_id\n"
    L"\t\t\t\t\t\t\t\t\t\t\t\tleft join ormFramework on projectCfg.ormFramework_id = "
    L"ormFramework.id\n"
    L"\t\t\t\t\t\t\t\t\t\tWHERE\n"
    L"\t\t\t\t\t\t\t\t\t\t\tproject.id = [[?]];";

const MM::CEntityMap& EntityMapOf(Orm::IOrmEntityManager& manager, const char* typeName)
{
    return manager.GetModelStaticMap()->GetModelElementByType<MM::CEntityMap>(typeName);
}

Orm::IOrmObjectRepository& RepositoryOf(Orm::IOrmEntityManager& manager, const char* typeName)
{
    Orm::IOrmObjectRepository& repository =
        manager.GetRepositoryMap()->GetRepositoryInterface(typeName);
    repository.SetEntityManager(&manager);
    return repository;
}
} // namespace

void CProjectRepository::OnBeforeDelete(Quenta::Orm::IOrmObject* pObject)
{
    TSingle<CProject> project;
    project.Attach(pObject);
    // Their project column is NOT NULL: left behind they would block the project's row.
    CDeletedObjectRepository::DeleteProjectRecords(GetEntityManager(), project->GetId());
}

bool CProjectRepository::GetProjectSummary(int projectId, stProjectSummary& summary)
{
    Quenta::Database::CConnection& connection = *GetEntityManager().GetConnection();
    Orm::TVariableList values;
    values.Insert(Orm::stVariable(Quenta::CVariantValue(projectId)));
    connection.ExecuteQuery(kSummaryQuery, values);
    if (connection.GetRowCount() == 0)
        return false;
    summary.entityCount = ReadQueryInteger(connection.GetResultValue(L"entityCount"));
    summary.moduleCount = ReadQueryInteger(connection.GetResultValue(L"moduleCount"));
    summary.name = connection.GetResultValue(L"name");
    summary.orm = connection.GetResultValue(L"orm");
    return true;
}

WString CProjectRepository::GetEntityNames(int projectId, WString separator)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Entity>(L"e");
    // The separator fills the expression's mark, bound before any condition's value.
    builder.SelectExpression(L"group_concat(e.name, [[?]])", L"names");
    builder.AddVariable(Quenta::CVariantValue(separator), 0);
    builder.GetWhereGroup().AddFieldCondition(
        Orm::StaticTypeOf<ProjectModel::Entity::OwnerProjectId>(), L"e",
        Quenta::CVariantValue(projectId), Orm::Operators::enmOperatorEqual, 0);
    return builder.CreateQuery().GetFirstRowValue(L"names");
}

Orm::COrmObjectCollectionContainer CProjectRepository::GetObjectsByUids(const char* typeName,
                                                                        const std::set<int>& uids)
{
    if (uids.empty())
        return Orm::COrmObjectCollectionContainer();
    Orm::IOrmEntityManager& manager = GetEntityManager();
    const MM::CFieldMap& uid = EntityMapOf(manager, typeName).GetFieldByName(WString(L"uid"));
    Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.SelectEntity(L"e");
    builder.FromEntity(typeName, L"e");
    // Made of integers only, so the set may be written into the condition as it stands.
    builder.GetWhereGroup().AddFieldCondition(
        uid.GetStaticType(), L"e", Quenta::CVariantValue(JoinIdSet(uids, L",", L"%d", L"")),
        Orm::Operators::enmOperatorInSet, 0);
    return builder.CreateQuery().GetResultCollection();
}

Orm::COrmObjectSingleContainer
CProjectRepository::GetAssociatedObjectByType(Orm::COrmObjectSingleContainer object,
                                              const char* typeName)
{
    const MM::CEntityMap& entity = EntityMapOf(GetEntityManager(), object->GetObjectType());
    for (const MM::CAssociationMap* pAssociation : entity.GetOwnerAssociationList()) {
        if (pAssociation->GetInverseEntity().GetStaticType() != typeName ||
            !pAssociation->HasOwnerAlias())
            continue;
        const char* aliasTag = pAssociation->GetOwnerAlias().GetStaticType();
        return object->GetAssociationList().GetAssociationHolder(aliasTag).GetAssociatedBaseObject(
            false, false);
    }
    return Orm::COrmObjectSingleContainer();
}

Orm::COrmObjectSingleContainer CProjectRepository::GetObjectById(const char* typeName, int id)
{
    Orm::CRepositoryParamList params;
    params.AddValue(Quenta::CVariantValue(id));
    return RepositoryOf(GetEntityManager(), typeName).GetByPrimaryKey(params, false);
}

Orm::COrmObjectSingleContainer CProjectRepository::GetObjectByUid(const char* typeName, int uid)
{
    Orm::IOrmEntityManager& manager = GetEntityManager();
    const MM::CIndexMap& index = EntityMapOf(manager, typeName).GetIndexByName(WString(L"Uid"));
    Orm::CRepositoryParamList params;
    params.AddValue(Quenta::CVariantValue(uid));
    return RepositoryOf(manager, typeName).GetByIndex(index.GetStaticType(), params);
}

bool CProjectRepository::RemoveObject(const char* typeName, int id)
{
    Orm::COrmObjectSingleContainer object = GetObjectById(typeName, id);
    GetEntityManager().Remove(object.Get());
    return true;
}

} // namespace OrmModel
