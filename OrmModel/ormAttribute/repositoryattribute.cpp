#include <OrmModel/ormAttribute/repositoryattribute.h>

#include <OrmModel/Behaviors/ormattributedatatype.h>
#include <OrmModel/ormAttribute/attribute.h>
#include <OrmModel/ormAttribute/attributetype.h>
#include <OrmModel/projectModel/project.h>
#include <OrmModel/schema/attributetags.h>

#include <qnOrm/entityManager/ormmodelbundle.h>
#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/qql/cast.h>
#include <qnOrm/qql/constants/qqlDataTypes/qqldatatypes.h>
#include <qnOrm/qql/equal.h>
#include <qnOrm/qql/equalorless.h>
#include <qnOrm/qql/equalormore.h>
#include <qnOrm/qql/group.h>
#include <qnOrm/qql/less.h>
#include <qnOrm/qql/more.h>
#include <qnOrm/qql/objectname.h>
#include <qnOrm/qql/variable.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/utility/statictypeof.h>

#include <qnCore/qnCommon/exception.h>
#include <qnCore/qnString/stringconversions.h>

#include <cwchar>

namespace OrmModel
{

using Quenta::Orm::StaticTypeOf;
namespace Operators = Quenta::Orm::Operators;
namespace Qql = Quenta::Orm::Qql;
typedef String::CSmartString<wchar_t> WString;
typedef OrmAttribute::Attribute Tag;

namespace
{

const int kNullId = 0x7ffffffe;

// The operation's own copy of an argument, given a new unsaved object when it is empty.
template <class T> TSingle<T> OrNew(TSingle<T> container)
{
    container.CreateIfEmpty();
    return container;
}

// Whether the attribute's type lists its children by key; throws for a type the data type
// does not know, a blank one included.
bool IsKeyed(TSingle<CAttribute> attribute)
{
    return OrNew(attribute->GetAttributeType(false))->GetDataType().IsOrderedOrIndexed();
}

TSingle<CAttribute> Single(const Quenta::Orm::COrmObjectSingleContainer& found)
{
    TSingle<CAttribute> typed;
    typed.Attach(found.Get());
    return typed;
}

TCollection<CAttribute> List(const Quenta::Orm::COrmObjectCollectionContainer& found)
{
    return TCollection<CAttribute>(found);
}

// The key of a child read as the database reads it: CAST(key AS INTEGER).
Qql::Cast KeyAsNumber(const WString& alias)
{
    return Qql::Cast(Qql::ObjectName(alias, WString(L"key")),
                     Quenta::Orm::DataTypes::enmDataTypeInteger);
}

// The children of a keyed container in sequence: by the key as a number, its text, then id.
void OrderKeyed(Quenta::Orm::CQueryBuilder& builder, const WString& alias, bool bAscending)
{
    const int ascending = bAscending ? 1 : 0;
    builder.OrderBy<Tag::Key>(alias, ascending, Quenta::Orm::DataTypes::enmDataTypeInteger);
    builder.OrderBy<Tag::Key>(alias, ascending, Quenta::Orm::DataTypes::enmDataTypeNone);
    builder.OrderBy<Tag::Id>(alias, ascending, Quenta::Orm::DataTypes::enmDataTypeNone);
}

// A builder selecting attributes "a" whose parent is the given stored attribute.
Quenta::Orm::CQueryBuilder ChildrenOf(Quenta::Orm::IOrmEntityManager& manager, int parentId)
{
    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.SelectEntity(WString(L"a"));
    builder.From<Tag>(WString(L"a"));
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<Tag::AttributeId>(), WString(L"a"),
                                              Quenta::CVariantValue(parentId),
                                              Operators::enmOperatorEqual, 0);
    return builder;
}

} // namespace

int CAttributeRepository::GetChildCount(TSingle<CAttribute> parent)
{
    const int parentId = OrNew(parent)->GetId();
    // An unsaved parent has no stored children (a null id would compare as IS NULL).
    if (parentId == kNullId)
        return 0;
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectExpression(WString(L"count (a.id)"), WString(L"cnt"));
    builder.From<Tag>(WString(L"a"));
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<Tag::AttributeId>(), WString(L"a"),
                                              Quenta::CVariantValue(parentId),
                                              Operators::enmOperatorEqual, 0);
    const WString count = builder.CreateQuery().GetScalarValue();
    if (count.IsNull())
        return kNullId;
    return static_cast<int>(std::wcstol(count.c_str(), nullptr, 10));
}

TSingle<CAttribute>
CAttributeRepository::GetChildByAttributeType(TSingle<CAttribute> parent,
                                              TSingle<CAttributeType> attributeType)
{
    const int parentId = OrNew(parent)->GetId();
    const int typeId = OrNew(attributeType)->GetId();
    if (parentId == kNullId || typeId == kNullId)
        return TSingle<CAttribute>();
    Quenta::Orm::CQueryBuilder builder = ChildrenOf(GetEntityManager(), parentId);
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<Tag::AttributeTypeId>(), WString(L"a"),
                                              Quenta::CVariantValue(typeId),
                                              Operators::enmOperatorEqual, 0);
    return Single(builder.CreateQuery().GetSingleResult());
}

TSingle<CAttribute> CAttributeRepository::GetChildByIndex(TSingle<CAttribute> parent, int position)
{
    if (position < 0)
        return TSingle<CAttribute>();
    TSingle<CAttribute> own = OrNew(parent);
    const bool bKeyed = IsKeyed(own);
    if (own->GetId() == kNullId)
        return TSingle<CAttribute>();
    Quenta::Orm::CQueryBuilder builder = ChildrenOf(GetEntityManager(), own->GetId());
    if (bKeyed)
        OrderKeyed(builder, WString(L"a"), true);
    else
        builder.OrderBy<Tag::Id>(WString(L"a"), 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    builder.SetLimit(1);
    builder.SetOffset(position);
    return Single(builder.CreateQuery().GetSingleResult());
}

TSingle<CAttribute> CAttributeRepository::GetChildByKey(TSingle<CAttribute> parent, WString key)
{
    const int parentId = OrNew(parent)->GetId();
    if (parentId == kNullId)
        return TSingle<CAttribute>();
    Quenta::Orm::CQueryBuilder builder = ChildrenOf(GetEntityManager(), parentId);
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<Tag::Key>(), WString(L"a"),
                                              Quenta::CVariantValue(key),
                                              Operators::enmOperatorEqual, 0);
    builder.SetLimit(1);
    return Single(builder.CreateQuery().GetSingleResult());
}

TCollection<CAttribute> CAttributeRepository::GetChildren(TSingle<CAttribute> parent)
{
    TSingle<CAttribute> own = OrNew(parent);
    const bool bKeyed = IsKeyed(own);
    if (own->GetId() == kNullId)
        return TCollection<CAttribute>();
    Quenta::Orm::CQueryBuilder builder = ChildrenOf(GetEntityManager(), own->GetId());
    if (bKeyed)
        OrderKeyed(builder, WString(L"a"), true);
    else
        builder.OrderBy<Tag::Id>(WString(L"a"), 1, Quenta::Orm::DataTypes::enmDataTypeNone);
    return List(builder.CreateQuery().GetResultCollection());
}

TCollection<CAttribute> CAttributeRepository::GetAllByProject(TSingle<CProject> project)
{
    const int projectId = OrNew(project)->GetId();
    if (projectId == kNullId)
        return TCollection<CAttribute>();
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(WString(L"a"));
    builder.From<Tag>(WString(L"a"));
    builder.GetWhereGroup().AddFieldCondition(StaticTypeOf<Tag::OwnerProjectId>(), WString(L"a"),
                                              Quenta::CVariantValue(projectId),
                                              Operators::enmOperatorEqual, 0);
    OrderKeyed(builder, WString(L"a"), true);
    builder.FetchAssociation<Tag::Associations::ParentAttribute>(WString(L"a"));
    return List(builder.CreateQuery().GetResultCollection());
}

TCollection<CAttribute> CAttributeRepository::GetSiblingsFromKey(TSingle<CAttribute> attribute,
                                                                 bool bForward, int limit)
{
    TSingle<CAttribute> own = OrNew(attribute);
    TSingle<CAttribute> parent = own->GetParentAttribute(false);
    if (!parent || own->GetId() == kNullId)
        return TCollection<CAttribute>();
    const bool bKeyed = IsKeyed(parent);
    const WString key = own->GetKey();

    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(WString(L"aCH"));
    builder.From<Tag>(WString(L"a"));
    builder.Join<Tag::Associations::ParentAttribute>(WString(L"aP"), WString(L"a"));
    builder.Join<Tag::Associations::ChildAttributes>(WString(L"aCH"), WString(L"aP"));
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(StaticTypeOf<Tag::Id>(), WString(L"a"),
                            Quenta::CVariantValue(own->GetId()), Operators::enmOperatorEqual, 0);
    if (bKeyed) {
        // (number, text) compared in the order the container is walked: a sibling with a
        // larger number, or the same number and a key text from this one on.
        Quenta::Orm::CQueryBuilderGroup& either = where.AddSubGroup(1);
        if (bForward)
            either.GetGroupNode().Insert(
                Qql::More(KeyAsNumber(WString(L"aCH")),
                          Qql::Cast(Qql::Variable(), Quenta::Orm::DataTypes::enmDataTypeInteger)));
        else
            either.GetGroupNode().Insert(
                Qql::Less(KeyAsNumber(WString(L"aCH")),
                          Qql::Cast(Qql::Variable(), Quenta::Orm::DataTypes::enmDataTypeInteger)));
        builder.AddVariable(Quenta::CVariantValue(key), 0);
        Quenta::Orm::CQueryBuilderGroup& same = either.AddSubGroup(0);
        same.GetGroupNode().Insert(
            Qql::Equal(KeyAsNumber(WString(L"aCH")),
                       Qql::Cast(Qql::Variable(), Quenta::Orm::DataTypes::enmDataTypeInteger)));
        builder.AddVariable(Quenta::CVariantValue(key), 0);
        same.AddFieldCondition(
            StaticTypeOf<Tag::Key>(), WString(L"aCH"), Quenta::CVariantValue(key),
            bForward ? Operators::enmOperatorEqualOrMore : Operators::enmOperatorEqualOrLess, 0);
        OrderKeyed(builder, WString(L"aCH"), bForward);
    } else {
        where.AddFieldCondition(
            StaticTypeOf<Tag::Key>(), WString(L"aCH"), Quenta::CVariantValue(key),
            bForward ? Operators::enmOperatorEqualOrMore : Operators::enmOperatorEqualOrLess, 0);
        builder.OrderBy<Tag::Key>(WString(L"aCH"), bForward ? 1 : 0,
                                  Quenta::Orm::DataTypes::enmDataTypeNone);
    }
    if (limit != -1)
        builder.SetLimit(limit);
    return List(builder.CreateQuery().GetResultCollection());
}

bool CAttributeRepository::ReorderAttributeKeys(TSingle<CAttribute> container)
{
    TSingle<CAttribute> own = OrNew(container);
    const Logic::COrmAttributeDataType dataType =
        OrNew(own->GetAttributeType(false))->GetDataType();
    if (!dataType.IsOrdered()) {
        QN_THROW(Quenta::exception(true) << Quenta::MakeErrorMessage(
                     L"Can't reorder non-ordered containers/attributes! [%ts]",
                     dataType.ToString().c_str()));
    }
    Quenta::Orm::IOrmEntityManager& manager = GetEntityManager();
    TCollection<CAttribute> children = GetChildren(own);
    int counter = 0;
    for (const auto* pElement : children) {
        CAttribute* pChild = dynamic_cast<CAttribute*>(pElement->m_pElement);
        pChild->SetKey(WString(std::to_wstring(counter++).c_str()));
        manager.Attach(pChild);
    }
    manager.Flush();
    return true;
}

bool CAttributeRepository::ReorderParentAttributeKeys(TSingle<CAttribute> attribute)
{
    return ReorderAttributeKeys(OrNew(attribute)->GetParentAttribute(false));
}

} // namespace OrmModel
