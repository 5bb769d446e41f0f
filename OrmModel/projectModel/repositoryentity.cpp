/*
 * Finds, creates and describes the entities of a project. The creating methods first look for a
 * namesake and attach the entity they return when they had to make or move it; the unique-name
 * variant changes the name until the project has none and then goes through the same path. The
 * remaining methods build one or two queries each, with the entity under alias "e", and read back
 * a scalar, a count or a concatenated list of names. Parent and child names come from both
 * associations and inheritance, joined at the end.
 */
#include <OrmModel/projectModel/repositoryentity.h>

#include <OrmModel/Behaviors/isobjectnameuniqueinparent.h>
#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/module.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/repositorymodule.h>
#include <OrmModel/projectModel/typedcollection.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>
#include <OrmModel/schema/projecttags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/Utils/stringutils.h>

namespace OrmModel
{

namespace
{
typedef String::CSmartString<wchar_t> WString;
namespace Orm = Quenta::Orm;
typedef ProjectModel::Entity::Associations EntityEnds;

WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

// Called before any lookup, so a null or empty name neither reaches a query nor creates an entity.
void RefuseEmptyName(const WString& name)
{
    if (name.IsNullOrEmpty())
        QN_THROW(Quenta::exception(false)
                 << Quenta::MakeErrorMessage(L"Can't get entity with NULL name"));
}

// The alias is fixed, so the builder must already select from the entity table as "e".
void AddIdCondition(Orm::CQueryBuilder& builder, int entityId)
{
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<ProjectModel::Entity::Id>(), L"e",
                                              Quenta::CVariantValue(entityId),
                                              Orm::Operators::enmOperatorEqual, 0);
}

// "group_concat(<alias>.name, [[?]])" as "names" with the separator bound to its mark; called
// before any condition so that the value comes first, as its mark does.
void SelectNameList(Orm::CQueryBuilder& builder, const wchar_t* alias, const WString& separator)
{
    builder.SelectExpression(String::FormatString(L"group_concat(%ts.name, [[?]])", alias),
                             L"names");
    builder.AddVariable(Quenta::CVariantValue(separator), 0);
}

// The first list, the separator when it is not empty, then the second list.
WString JoinLists(const WString& first, const WString& second, const WString& separator)
{
    // A list may be null when its query matched nothing, so both are turned into empty text before
    // joining. The lists are not merged: a name found in both appears twice.
    WString result = first.CopyOrDefault(L"");
    result.AppendWithSeparator(second.CopyOrDefault(L"").c_str(), separator.c_str());
    return result;
}
} // namespace

TSingle<CEntity> CEntityRepository::GetOrCreate(TSingle<CModule> module, WString name,
                                                bool bKeepInOtherModule)
{
    RefuseEmptyName(name);
    // The given module is searched before the whole project, so a namesake in this module wins
    // over one elsewhere.
    TSingle<CEntity> entity = GetByNameAndModule(name, module);
    if (entity)
        return entity;
    entity = GetByNameAndProject(name, module->GetProject(false));
    // The entity found in another module is returned with its module unchanged.
    if (entity && bKeepInOtherModule) {
        GetEntityManager().Attach(entity.Get());
        return entity;
    }
    // With bKeepInOtherModule false, an entity found elsewhere in the project is still in the
    // holder here, so it is moved to this module and not duplicated. A new object is made only
    // when both lookups came back empty.
    entity.CreateIfEmpty();
    entity->SetName(name);
    entity->SetModule(module);
    GetEntityManager().Attach(entity.Get());
    return entity;
}

TSingle<CEntity> CEntityRepository::GetOrCreate(TSingle<CProject> project, WString name)
{
    RefuseEmptyName(name);
    TSingle<CEntity> entity = GetByNameAndProject(name, project);
    if (entity)
        return entity;
    Orm::IOrmEntityManager& manager = GetEntityManager();
    // The temporary module is requested only after the lookup failed, so finding an existing
    // entity never brings one into being.
    TSingle<CModule> module =
        FetchRepository<CModuleRepository>(manager).GetOrCreateTmpModule(project);
    entity.CreateIfEmpty();
    entity->SetName(name);
    entity->SetModule(module);
    manager.Attach(entity.Get());
    return entity;
}

TSingle<CEntity> CEntityRepository::CreateWithUniqueName(TSingle<CModule> module, WString name)
{
    TSingle<CProject> project = module->GetProject(false);
    // Names are compared across the whole project, not just the module, and each new candidate is
    // looked up again until one is free. The name is a copy, so the caller learns the final one
    // from the returned entity.
    while (GetByNameAndProject(name, project))
        name = String::IncrementNumericSuffix(name.c_str(), 2);
    // No namesake is left in the project at this point, so this call creates the entity and the
    // keep flag has nothing to decide.
    return GetOrCreate(module, name, true);
}

TCollection<CEntity> CEntityRepository::GetModuleEntitiesInLoadOrder(TSingle<CModule> module)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"e");
    builder.From<ProjectModel::Entity>(L"e");
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<ProjectModel::Entity::ModuleId>(),
                                              L"e", Quenta::CVariantValue(module->GetId()),
                                              Orm::Operators::enmOperatorEqual, 0);
    builder.OrderBy<ProjectModel::Entity::InnerLoadOrder>(L"e", 1, Orm::DataTypes::enmDataTypeNone);
    // The id settles ties between entities with equal load order, which keeps the sequence the
    // same from one call to the next.
    builder.OrderBy<ProjectModel::Entity::Id>(L"e", 1, Orm::DataTypes::enmDataTypeNone);
    return ToTypedCollection<CEntity>(builder.CreateQuery().GetResultCollection());
}

int CEntityRepository::GetOwnerProjectId(int entityId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Entity>(L"e");
    builder.Select<ProjectModel::Entity::OwnerProjectId>(L"e", NullText());
    AddIdCondition(builder, entityId);
    // An unknown entity gives a null answer and so 2147483646, which callers must tell apart from
    // a real project id.
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

int CEntityRepository::GetCountOfProjectEntities(int projectId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Entity>(L"e");
    builder.SelectExpression(L"COUNT(e.id)", L"cnt");
    builder.GetWhereGroup().AddFieldCondition(
        Orm::StaticTypeOf<ProjectModel::Entity::OwnerProjectId>(), L"e",
        Quenta::CVariantValue(projectId), Orm::Operators::enmOperatorEqual, 0);
    const WString count = builder.CreateQuery().GetFirstRowValue(L"cnt");
    // A missing count is caught first, because ReadQueryInteger would turn null into 2147483646
    // and report that many entities.
    return count.IsNullOrEmpty() ? 0 : ReadQueryInteger(count);
}

bool CEntityRepository::HasPrimaryKey(int entityId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Entity>(L"e");
    builder.Join<EntityEnds::Fields>(L"f", L"e");
    // Key fields are counted, not entities, so a key made of two fields gives 2.
    builder.SelectExpression(L"COUNT(f.id)", L"cnt");
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<ProjectModel::Field::PrimaryKey>(),
                                              L"f", Quenta::CVariantValue(WString(L"1")),
                                              Orm::Operators::enmOperatorEqual, 0);
    AddIdCondition(builder, entityId);
    const WString count = builder.CreateQuery().GetFirstRowValue(L"cnt");
    // The null test matters here as well: read as 2147483646, a missing count would pass for an
    // existing key.
    return !count.IsNullOrEmpty() && ReadQueryInteger(count) > 0;
}

bool CEntityRepository::HasPrimaryKey(TSingle<CEntity> entity)
{
    // An empty holder is answered with false and no query is run.
    return entity && HasPrimaryKey(entity->GetId());
}

WString CEntityRepository::GetEntityNames(const std::set<int>& entityIds, WString separator)
{
    // An empty set would produce "e.id IN ()", which standard SQL doesn't accept, so it is
    // answered without a query.
    if (entityIds.empty())
        return WString(L"");
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Entity>(L"e");
    SelectNameList(builder, L"e", separator);
    // The ids 4 and 9 give "e.id IN (4, 9)". They can stand in the text because they are integers,
    // while the separator may be any text and is bound as a value.
    builder.GetWhereGroup().AddCondition(
        String::FormatString(L"e.id IN (%ts)", JoinIdSet(entityIds, L", ", L"%d", L"").c_str()));
    return builder.CreateQuery().GetFirstRowValue(L"names");
}

WString CEntityRepository::GetFieldNamesOfEntities(const std::set<int>& entityIds,
                                                   WString separator)
{
    if (entityIds.empty())
        return WString(L"");
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Entity>(L"e");
    builder.Join<EntityEnds::Fields>(L"f", L"e");
    // Field names of all the entities go into one list without the entity's name, so a field name
    // used by two of them appears twice.
    SelectNameList(builder, L"f", separator);
    builder.GetWhereGroup().AddCondition(
        String::FormatString(L"e.id IN (%ts)", JoinIdSet(entityIds, L", ", L"%d", L"").c_str()));
    return builder.CreateQuery().GetFirstRowValue(L"names");
}

WString CEntityRepository::GetParentEntityNames(int entityId, WString separator)
{
    Orm::IOrmEntityManager& manager = GetEntityManager();
    Orm::CQueryBuilder byAssociation = manager.CreateQueryBuilder();
    byAssociation.From<ProjectModel::Entity>(L"e");
    // The entity stands at the from-end here, and the entity at the to-end of each association
    // counts as its parent.
    byAssociation.Join<EntityEnds::FromAssociations>(L"a", L"e");
    byAssociation.Join<ProjectModel::Association::Associations::ToEntity>(L"ep", L"a");
    // This must come before the id condition: values are matched to their marks by position, and
    // the separator's mark lies in the select part, ahead of the condition.
    SelectNameList(byAssociation, L"ep", separator);
    AddIdCondition(byAssociation, entityId);
    const WString associated = byAssociation.CreateQuery().GetFirstRowValue(L"names");

    Orm::CQueryBuilder byInheritance = manager.CreateQueryBuilder();
    byInheritance.From<ProjectModel::Entity>(L"e");
    // Inheritance is followed in three steps, from the entity's child record to the parent record
    // and from there to the base entity.
    byInheritance.Join<EntityEnds::InheritanceChild>(L"ich", L"e");
    byInheritance.Join<ProjectModel::InheritanceChild::Associations::InheritanceParent>(L"ip",
                                                                                        L"ich");
    byInheritance.Join<ProjectModel::InheritanceParent::Associations::BaseEntity>(L"ep", L"ip");
    SelectNameList(byInheritance, L"ep", separator);
    AddIdCondition(byInheritance, entityId);
    const WString inherited = byInheritance.CreateQuery().GetFirstRowValue(L"names");
    return JoinLists(associated, inherited, separator);
}

WString CEntityRepository::GetChildEntityNames(int entityId, WString separator)
{
    Orm::IOrmEntityManager& manager = GetEntityManager();
    Orm::CQueryBuilder byAssociation = manager.CreateQueryBuilder();
    byAssociation.From<ProjectModel::Entity>(L"e");
    // The mirror image of the parent search: the entity is at the to-end, and those at the
    // from-end are its children.
    byAssociation.Join<EntityEnds::ToAssociations>(L"a", L"e");
    byAssociation.Join<ProjectModel::Association::Associations::FromEntity>(L"ech", L"a");
    SelectNameList(byAssociation, L"ech", separator);
    AddIdCondition(byAssociation, entityId);
    const WString associated = byAssociation.CreateQuery().GetFirstRowValue(L"names");

    // Inheritance gets a query of its own because joining both paths in one would multiply the
    // rows: 2 associations and 3 inheriting children would give 6 rows, with names repeated in the
    // list.
    Orm::CQueryBuilder byInheritance = manager.CreateQueryBuilder();
    byInheritance.From<ProjectModel::Entity>(L"e");
    byInheritance.Join<EntityEnds::InheritanceParent>(L"ip", L"e");
    byInheritance.Join<ProjectModel::InheritanceParent::Associations::InheritanceChilds>(L"ich",
                                                                                         L"ip");
    byInheritance.Join<ProjectModel::InheritanceChild::Associations::ChildEntity>(L"ech", L"ich");
    SelectNameList(byInheritance, L"ech", separator);
    AddIdCondition(byInheritance, entityId);
    const WString inherited = byInheritance.CreateQuery().GetFirstRowValue(L"names");
    return JoinLists(associated, inherited, separator);
}

bool CEntityRepository::IsNameUniqueInProject(int projectId, int entityId, WString& name)
{
    return IsNameUniqueInProject(&GetEntityManager(), projectId, entityId, name);
}

bool CEntityRepository::IsNameUniqueInProject(Orm::IOrmEntityManager* pManager, int projectId,
                                              int entityId, WString& name)
{
    // The manager is dereferenced, so pManager must not be null. The project is passed as the
    // parent type, which makes it the scope of the check, and the entity's own id goes along with
    // the name.
    return Logic::IsObjectNameUniqueInParent(*pManager, Orm::StaticTypeOf<ProjectModel::Entity>(),
                                             Orm::StaticTypeOf<ProjectModel::Project>(), projectId,
                                             entityId, name);
}

} // namespace OrmModel
