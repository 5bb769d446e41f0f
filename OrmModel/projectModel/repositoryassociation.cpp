/*
 * Creates associations between two entities and finds existing ones, either by walking the objects
 * in memory or by querying the database. Creation checks all field pairs, attaches the
 * association, then gets or creates the fields at both ends through the field repository and
 * attaches one association field per pair. The get-or-create path tries the in-memory search first
 * and creates only when that finds nothing. The lookups by alias, entity names and id each build a
 * query of their own, and those returning an association share one helper that runs it.
 */
#include <OrmModel/projectModel/repositoryassociation.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/association.h>
#include <OrmModel/projectModel/associationfield.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/repositoryfield.h>

#include <OrmModel/schema/associationtags.h>
#include <OrmModel/schema/entitytags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <qnCore/qnCommon/exception.h>

#include <set>

namespace OrmModel
{

namespace
{
typedef String::CSmartString<wchar_t> WString;
namespace Orm = Quenta::Orm;

// ReadQueryInteger returns the same number for a null answer; as an excluded id it switches the
// exclusion off.
const long kNoId = 2147483646;

template <class Tag>
void AddEquality(Orm::CQueryBuilderGroup& group, const wchar_t* alias,
                 const Quenta::CVariantValue& value)
{
    group.AddFieldCondition(Orm::StaticTypeOf<Tag>(), alias, value,
                            Orm::Operators::enmOperatorEqual, 0);
}

// Ids are 32-bit in the model tables.
Quenta::CVariantValue IdValue(long id)
{
    return Quenta::CVariantValue(static_cast<int>(id));
}

// One side of the alias search: the entity at one end, the alias on it, the exclusion.
template <class EntityColumn, class AliasColumn>
void AddAliasGroup(Orm::CQueryBuilderGroup& where, long entityId, const WString& alias,
                   long excludedId)
{
    // Each side gets a subgroup of its own, so an alias is tested only together with the entity at
    // its own end. The exclusion has to be repeated in both for the same reason.
    Orm::CQueryBuilderGroup& group = where.AddSubGroup(0);
    AddEquality<EntityColumn>(group, L"a", IdValue(entityId));
    AddEquality<AliasColumn>(group, L"a", Quenta::CVariantValue(alias));
    if (excludedId != kNoId)
        group.AddFieldCondition(Orm::StaticTypeOf<ProjectModel::Association::Id>(), L"a",
                                IdValue(excludedId), Orm::Operators::enmOperatorNotEqual, 0);
}

// Runs the finished query and puts its single result into a typed holder, so the conditions must
// already be in the builder.
TSingle<CAssociation> SingleAssociation(Orm::CQueryBuilder& builder)
{
    TSingle<CAssociation> association;
    association.Attach(builder.CreateQuery().GetSingleResult().Get());
    return association;
}
} // namespace

TSingle<CAssociation> CAssociationRepository::CreateAssociation(TSingle<CEntity> from,
                                                                TSingle<CEntity> to,
                                                                const TFieldPairList& pairs,
                                                                TNameList* pCreatedNames,
                                                                TSingle<CEntity> toFieldsHolder)
{
    // Refused before anything is attached, so that no half-made association is left queued.
    for (const auto& pair : pairs) {
        // The first bad pair ends the call, and the message names both entities and both field
        // names of that pair.
        if (pair.first.IsNullOrEmpty() || pair.second.IsNullOrEmpty()) {
            QN_THROW(Quenta::exception(false)
                     << Quenta::errinfo_message_header(WString(L"Creation association error"))
                     << Quenta::MakeErrorMessage(
                            L"Can't create association from [%ts] to [%ts], because of invalid "
                            L"from[%ts] and to[%ts] fields",
                            from->GetName().c_str(), to->GetName().c_str(), pair.first.c_str(),
                            pair.second.c_str()));
        }
    }
    Orm::IOrmEntityManager& manager = GetEntityManager();
    TSingle<CAssociation> association;
    association.CreateIfEmpty();
    association->SetFromEntity(from);
    association->SetToEntity(to);
    // The association is attached ahead of the association fields that refer to it.
    manager.Attach(association.Get());
    CFieldRepository& fields = FetchRepository<CFieldRepository>(manager);
    // The holder changes only where the to-fields are looked up or created; the association itself
    // still points at the to-entity.
    const TSingle<CEntity> holder = toFieldsHolder ? toFieldsHolder : to;
    for (const auto& pair : pairs) {
        // No flag is requested for the from-side, so a from-field that had to be created is not
        // reported to the caller.
        TSingle<CField> fromField = fields.GetOrCreate(from, pair.first, nullptr);
        // Declared inside the loop so that the flag of one pair can't carry over to the next.
        bool bToCreated = false;
        TSingle<CField> toField = fields.GetOrCreate(holder, pair.second, &bToCreated);
        TSingle<CAssociationField> associationField;
        associationField.CreateIfEmpty();
        associationField->SetAssociation(association);
        associationField->SetFromField(fromField);
        associationField->SetToField(toField);
        manager.Attach(associationField.Get());
        if (bToCreated && pCreatedNames != nullptr)
            pCreatedNames->push_back(toField->GetName());
    }
    return association;
}

TSingle<CAssociation> CAssociationRepository::GetOrCreateAssociation(
    TSingle<CEntity> from, TSingle<CEntity> to, const TFieldPairList& pairs,
    TNameList* pCreatedNames, TSingle<CEntity> toFieldsHolder)
{
    // When an association is found, pCreatedNames stays untouched and toFieldsHolder is not
    // consulted, because no field is created.
    TSingle<CAssociation> association = FindAssociation(from, to, pairs);
    if (association)
        return association;
    return CreateAssociation(from, to, pairs, pCreatedNames, toFieldsHolder);
}

TSingle<CAssociation> CAssociationRepository::FindAssociation(TSingle<CEntity> from,
                                                              TSingle<CEntity> to,
                                                              const TFieldPairList& pairs)
{
    // Only the first names take part in the match: the pairs (a, x) and (b, y) accept an
    // association from fields a and b whatever its to-fields are called.
    std::set<WString> names;
    for (const auto& pair : pairs)
        names.insert(pair.first);
    TCollection<CAssociation> associations = from->GetFromAssociations(false);
    for (unsigned int i = 0; i < associations.GetCount(); ++i) {
        TSingle<CAssociation> association = associations.Get(i);
        if (association->GetToEntity(false).Get() != to.Get())
            continue;
        TCollection<CAssociationField> fields = association->GetAssociationFields(false);
        // The name check below only asks whether each field is wanted, not whether a wanted one is
        // absent. For the names a and b, an association on a alone would pass it, and this count
        // is what rejects that association.
        if (fields.GetCount() != names.size())
            continue;
        bool bAllNamed = true;
        for (unsigned int j = 0; j < fields.GetCount() && bAllNamed; ++j) {
            TSingle<CField> fromField = fields.Get(j)->GetFromField(false);
            // An association field without a from-field counts as a mismatch, and the loop stops
            // at the first one. With no pairs at all, an association without fields matches.
            bAllNamed = fromField && names.count(fromField->GetName()) != 0;
        }
        if (bAllNamed)
            return association;
    }
    return TSingle<CAssociation>();
}

TSingle<CAssociation> CAssociationRepository::GetByEntityAndAlias(long entityId, WString alias,
                                                                  long excludedId)
{
    if (alias.IsNullOrEmpty())
        return TSingle<CAssociation>();
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"a");
    builder.From<ProjectModel::Association>(L"a");
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.ChangeGroupOperator(1);
    // For entity 7 and alias "items" this group asks for from-entity 7 with inverse alias "items",
    // and the next one for to-entity 7 with owner alias "items".
    AddAliasGroup<ProjectModel::Association::FromEntityId, ProjectModel::Association::InverseAlias>(
        where, entityId, alias, excludedId);
    AddAliasGroup<ProjectModel::Association::ToEntityId, ProjectModel::Association::OwnerAlias>(
        where, entityId, alias, excludedId);
    return SingleAssociation(builder);
}

TSingle<CAssociation> CAssociationRepository::GetByEntityAndAlias(TSingle<CEntity> entity,
                                                                  WString alias, long excludedId)
{
    // The entity is dereferenced without a test, so it must not be empty.
    return GetByEntityAndAlias(static_cast<long>(entity->GetId()), alias, excludedId);
}

TSingle<CAssociation> CAssociationRepository::GetByEntityNames(WString toName, WString fromName)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"ass");
    builder.From<ProjectModel::Association>(L"ass");
    // Both ends lie in the same entity table, so each join needs its own alias for the two names
    // to be tested against the right end.
    builder.Join<ProjectModel::Association::Associations::FromEntity>(L"fe", L"ass");
    builder.Join<ProjectModel::Association::Associations::ToEntity>(L"te", L"ass");
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    // The parameters come with the to-name first; swapping them in a call asks for the opposite
    // direction without any error.
    AddEquality<ProjectModel::Entity::Name>(where, L"fe", Quenta::CVariantValue(fromName));
    AddEquality<ProjectModel::Entity::Name>(where, L"te", Quenta::CVariantValue(toName));
    return SingleAssociation(builder);
}

long CAssociationRepository::GetOwnerProjectId(long associationId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<ProjectModel::Association>(L"a");
    // The null text leaves the result without a name, as the answer is read as a scalar and not by
    // column.
    builder.Select<ProjectModel::Association::OwnerProjectId>(
        L"a", WString(static_cast<const wchar_t*>(nullptr)));
    AddEquality<ProjectModel::Association::Id>(builder.GetWhereGroup(), L"a",
                                               IdValue(associationId));
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

} // namespace OrmModel
