#include <OrmModel/projectModel/repositoryinheritancechild.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/inheritancechild.h>
#include <OrmModel/projectModel/inheritanceparent.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/repositoryentity.h>
#include <OrmModel/projectModel/repositoryinheritanceparent.h>
#include <OrmModel/projectModel/requiredentity.h>

#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/inheritancechildtags.h>
#include <OrmModel/schema/inheritanceparenttags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

namespace OrmModel
{

namespace
{
typedef String::CSmartString<wchar_t> WString;
namespace Orm = Quenta::Orm;
typedef ProjectModel::InheritanceChild Child;

WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

template <class Tag> void AddEquality(Orm::CQueryBuilder& builder, const wchar_t* alias, int value)
{
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<Tag>(), alias,
                                              Quenta::CVariantValue(value),
                                              Orm::Operators::enmOperatorEqual, 0);
}
} // namespace

TSingle<CInheritanceChild> CInheritanceChildRepository::GetOrCreate(TSingle<CEntity> baseEntity,
                                                                    TSingle<CEntity> derivedEntity)
{
    RefuseEmptyEntity(baseEntity, "CInheritanceChildRepository::GetOrCreate");
    RefuseEmptyEntity(derivedEntity, "CInheritanceChildRepository::GetOrCreate");
    TSingle<CInheritanceChild> child = GetByDerivedEntity(derivedEntity);
    if (child)
        return child;
    Orm::IOrmEntityManager& manager = GetEntityManager();
    TSingle<CInheritanceParent> parent =
        FetchRepository<CInheritanceParentRepository>(manager).GetOrCreate(baseEntity);
    child.CreateIfEmpty();
    child->SetChildEntity(derivedEntity);
    child->SetInheritanceParent(parent);
    manager.Attach(child.Get());
    return child;
}

TSingle<CInheritanceChild> CInheritanceChildRepository::GetOrCreate(int baseEntityId,
                                                                    int derivedEntityId)
{
    CEntityRepository& entities = FetchRepository<CEntityRepository>(GetEntityManager());
    TSingle<CEntity> baseEntity = entities.GetById(baseEntityId);
    TSingle<CEntity> derivedEntity = entities.GetById(derivedEntityId);
    return GetOrCreate(baseEntity, derivedEntity);
}

int CInheritanceChildRepository::GetOwnerProjectId(int inheritanceChildId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<Child>(L"ic");
    builder.Select<Child::OwnerProjectId>(L"ic", NullText());
    AddEquality<Child::Id>(builder, L"ic", inheritanceChildId);
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

int CInheritanceChildRepository::GetCountOfChildEntity(int entityId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<Child>(L"ich");
    builder.SelectExpression(L"COUNT(ich.id)", L"cnt");
    AddEquality<Child::ChildEntityId>(builder, L"ich", entityId);
    const WString count = builder.CreateQuery().GetFirstRowValue(L"cnt");
    return count.IsNullOrEmpty() ? 0 : ReadQueryInteger(count);
}

int CInheritanceChildRepository::QueryBaseEntity(int inheritanceChildId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<Child>(L"ic");
    builder.Join<Child::Associations::InheritanceParent>(L"ip", L"ic");
    builder.Join<ProjectModel::InheritanceParent::Associations::BaseEntity>(L"be", L"ip");
    builder.Select<ProjectModel::Entity::Id>(L"be", NullText());
    AddEquality<Child::Id>(builder, L"ic", inheritanceChildId);
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

int CInheritanceChildRepository::QueryChildEntity(int inheritanceChildId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<Child>(L"ic");
    builder.Join<Child::Associations::ChildEntity>(L"che", L"ic");
    builder.Select<ProjectModel::Entity::Id>(L"che", NullText());
    AddEquality<Child::Id>(builder, L"ic", inheritanceChildId);
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

} // namespace OrmModel
