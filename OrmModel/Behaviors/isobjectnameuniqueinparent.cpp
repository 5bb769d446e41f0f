/*
 * Checks by one count query whether a name is still free among the children of a parent. The model
 * map supplies the association and field names, so the same code serves different pairs of child
 * and parent types. An existing object reaches its siblings through its own parent, while a new
 * one starts from the given parent id.
 */
#include <OrmModel/Behaviors/isobjectnameuniqueinparent.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/modelMap/modelObjects/associationaliasmap.h>
#include <qnOrm/modelMap/modelObjects/associationmap.h>
#include <qnOrm/modelMap/modelObjects/entityMap/entitymap.h>
#include <qnOrm/modelMap/modelObjects/fieldmap.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>
#include <qnOrm/utility/imodelstaticmap.h>

#include <algorithm>
#include <climits>
#include <string>

namespace Logic
{

namespace
{

// Marks a missing id. It lies one below INT_MAX, so the clamping in IdValue leaves it unchanged.
const long kNoId = 2147483646;
const int kEqual = 0;
const int kNotEqual = 1;

Quenta::CVariantValue IdValue(long id)
{
    // Clamps instead of letting the cast wrap: where long has 64 bits, 3000000000 becomes
    // 2147483647.
    return Quenta::CVariantValue(
        static_cast<int>(std::max<long>(INT_MIN, std::min<long>(INT_MAX, id))));
}

long CountOf(const String::CSmartString<wchar_t>& text)
{
    // A null result gives a nonzero count, so the name is reported as taken.
    if (text.IsNull())
        return kNoId;
    if (text.IsEmpty())
        return 0;
    // Leading digits, clamped to 32 bits; a temporary key text reads as 0 instead of throwing.
    return text.ToLong();
}

} // namespace

// Both types need "id" and "name" fields. When objectId is given, parentId is not used.
bool IsObjectNameUniqueInParent(Quenta::Orm::IOrmEntityManager& manager, const char* childType,
                                const char* parentType, long parentId, long objectId,
                                String::CSmartString<wchar_t> name)
{
    // With neither id there are no siblings to compare with, so the name passes without a query.
    if (parentId == kNoId && objectId == kNoId)
        return true;
    namespace MM = Quenta::Orm::ModelMap;
    const MM::IModelStaticMap& map = *manager.GetModelStaticMap();
    const auto& child = map.GetModelElementByType<MM::CEntityMap>(childType);
    const auto& parent = map.GetModelElementByType<MM::CEntityMap>(parentType);
    // If the child type has several associations to the parent type, the first one decides who the
    // siblings are.
    const MM::CAssociationMap& association = child.GetFirstAssociationByDestination(parent);
    const char* toParent = association.GetOwnerAlias().GetStaticType();
    const char* toChildren = association.GetInverseAlias().GetStaticType();
    const char* childId = child.GetFieldByName(L"id").GetStaticType();
    const char* childName = child.GetFieldByName(L"name").GetStaticType();

    Quenta::Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.SelectExpression(L"count(*)", L"cnt");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    // The object's own row is excluded, so keeping its name is no clash. For object 7 named
    // "Shop", a sibling 9 also named "Shop" gives a count of 1 and the result false.
    if (objectId != kNoId) {
        builder.FromEntity(childType, L"m");
        builder.JoinAssociation(toParent, L"p", L"m");
        builder.JoinAssociation(toChildren, L"ms", L"p");
        where.AddFieldCondition(childId, L"m", IdValue(objectId), kEqual, 0);
        where.AddFieldCondition(childName, L"ms", Quenta::CVariantValue(name), kEqual, 0);
        where.AddFieldCondition(childId, L"ms", IdValue(objectId), kNotEqual, 0);
    } else {
        // A new object has no row of its own to exclude, so one child with the name is enough to
        // refuse it.
        builder.FromEntity(parentType, L"p");
        builder.JoinAssociation(toChildren, L"ms", L"p");
        where.AddFieldCondition(parent.GetFieldByName(L"id").GetStaticType(), L"p",
                                IdValue(parentId), kEqual, 0);
        where.AddFieldCondition(childName, L"ms", Quenta::CVariantValue(name), kEqual, 0);
    }
    return CountOf(builder.CreateQuery().GetScalarValue()) == 0;
}

} // namespace Logic
