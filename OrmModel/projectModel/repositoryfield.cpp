#include <OrmModel/projectModel/repositoryfield.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/typedcollection.h>

#include <OrmModel/schema/entitytags.h>
#include <OrmModel/schema/fieldtags.h>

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

const int kNoId = 2147483646;

WString NullText()
{
    return WString(static_cast<const wchar_t*>(nullptr));
}

template <class Tag>
void AddEquality(Orm::CQueryBuilder& builder, const wchar_t* alias,
                 const Quenta::CVariantValue& value)
{
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<Tag>(), alias, value,
                                              Orm::Operators::enmOperatorEqual, 0);
}

// One column of the field with that id, read as an integer.
template <class Tag> int ReadFieldColumn(Orm::IOrmEntityManager& manager, int fieldId)
{
    Orm::CQueryBuilder builder = manager.CreateQueryBuilder();
    builder.From<ProjectModel::Field>(L"f");
    builder.Select<Tag>(L"f", NullText());
    AddEquality<ProjectModel::Field::Id>(builder, L"f", Quenta::CVariantValue(fieldId));
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}
} // namespace

TSingle<CField> CFieldRepository::GetOrCreate(TSingle<CEntity> entity, WString name,
                                              bool* pbCreated)
{
    TSingle<CField> field = GetByNameAndEntity(name, entity);
    if (pbCreated != nullptr)
        *pbCreated = !field;
    if (field)
        return field;
    field.CreateIfEmpty();
    field->SetName(name);
    field->SetEntity(entity);
    GetEntityManager().Attach(field.Get());
    return field;
}

TSingle<CField> CFieldRepository::CreateWithUniqueName(TSingle<CEntity> entity, WString name)
{
    while (GetByNameAndEntity(name, entity))
        name = String::IncrementNumericSuffix(name.c_str(), 2);
    return GetOrCreate(entity, name, nullptr);
}

TCollection<CField> CFieldRepository::GetPrimaryKeyFields(TSingle<CEntity> entity)
{
    if (entity->GetId() == kNoId) {
        TCollection<CField> keys;
        keys.GetInner();
        TCollection<CField> fields = entity->GetFields(false);
        for (unsigned int i = 0; i < fields.GetCount(); ++i) {
            TSingle<CField> field = fields.Get(i);
            if (field->IsPrimaryKey())
                keys.Add(field.Get());
        }
        return keys;
    }
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"f");
    builder.From<ProjectModel::Field>(L"f");
    AddEquality<ProjectModel::Field::EntityId>(builder, L"f",
                                               Quenta::CVariantValue(entity->GetId()));
    AddEquality<ProjectModel::Field::PrimaryKey>(builder, L"f", Quenta::CVariantValue(1));
    return ToTypedCollection<CField>(builder.CreateQuery().GetResultCollection());
}

TCollection<CField> CFieldRepository::GetFieldsInSortOrder(TSingle<CEntity> entity)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"f");
    builder.From<ProjectModel::Field>(L"f");
    AddEquality<ProjectModel::Field::EntityId>(builder, L"f",
                                               Quenta::CVariantValue(entity->GetId()));
    builder.OrderBy<ProjectModel::Field::SortOrder>(L"f", 1, Orm::DataTypes::enmDataTypeNone);
    return ToTypedCollection<CField>(builder.CreateQuery().GetResultCollection());
}

bool CFieldRepository::IsNameUniqueInEntity(int fieldId, int entityId, WString& name)
{
    if (fieldId == kNoId && entityId == kNoId)
        return true;
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Entity>(L"e");
    builder.Join<ProjectModel::Entity::Associations::Fields>(L"f", L"e");
    builder.SelectExpression(L"count(*)", L"cnt");
    AddEquality<ProjectModel::Entity::Id>(builder, L"e", Quenta::CVariantValue(entityId));
    AddEquality<ProjectModel::Field::Name>(builder, L"f", Quenta::CVariantValue(name));
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue()) == 0;
}

int CFieldRepository::GetOwnerProjectId(int fieldId)
{
    return ReadFieldColumn<ProjectModel::Field::OwnerProjectId>(GetEntityManager(), fieldId);
}

int CFieldRepository::GetEntityId(int fieldId)
{
    return ReadFieldColumn<ProjectModel::Field::EntityId>(GetEntityManager(), fieldId);
}

WString CFieldRepository::GetFieldNames(const std::set<int>& fieldIds)
{
    if (fieldIds.empty())
        return WString(L"");
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Field>(L"f");
    builder.SelectExpression(L"group_concat(f.name)", L"names");
    builder.GetWhereGroup().AddCondition(
        String::FormatString(L"f.id IN (%ts)", JoinIdSet(fieldIds, L", ", L"%d", L"").c_str()));
    return builder.CreateQuery().GetFirstRowValue(L"names");
}

} // namespace OrmModel
