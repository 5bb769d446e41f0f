#include <OrmModel/projectModel/repositorymanytomanyassociationentity.h>

#include <OrmModel/baseObjects/repositoryaccessor.h>
#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/repositoryfield.h>
#include <OrmModel/projectModel/repositorymanytomanyassociationfield.h>
#include <OrmModel/projectModel/requiredentity.h>

#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

#include <set>

namespace OrmModel
{

namespace
{
typedef String::CSmartString<wchar_t> WString;
namespace Orm = Quenta::Orm;
typedef ProjectModel::ManyToManyAssociationEntity Side;

const int kNoId = 2147483646;

// Whether the side's pairs name exactly these join-entity fields.
bool HasFromFieldNames(CManyToManyAssociationEntity& side, const std::set<WString>& names)
{
    TCollection<CManyToManyAssociationField> pairs = side.GetManyToManyFields(false);
    if (pairs.GetCount() != names.size())
        return false;
    for (unsigned int i = 0; i < pairs.GetCount(); ++i) {
        TSingle<CField> fromField = pairs.Get(i)->GetFromField(false);
        if (!fromField || names.count(fromField->GetName()) == 0)
            return false;
    }
    return true;
}
} // namespace

TSingle<CManyToManyAssociationEntity> CManyToManyAssociationEntityRepository::GetOrCreate(
    TSingle<CManyToManyAssociation> association, TSingle<CEntity> destination, bool bOwningSide,
    const TFieldPairList& pairs, TSingle<CEntity> destinationFieldsHolder)
{
    RefuseEmptyEntity(destination, "CManyToManyAssociationEntityRepository::GetOrCreate");
    TSingle<CManyToManyAssociationEntity> side = Find(association, destination, bOwningSide, pairs);
    if (side)
        return side;
    return Create(association, destination, bOwningSide, pairs, destinationFieldsHolder);
}

TSingle<CManyToManyAssociationEntity>
CManyToManyAssociationEntityRepository::Find(TSingle<CManyToManyAssociation> association,
                                             TSingle<CEntity> destination, bool bOwningSide,
                                             const TFieldPairList& pairs)
{
    std::set<WString> names;
    for (const auto& pair : pairs)
        names.insert(pair.first);
    TCollection<CManyToManyAssociationEntity> sides = association->GetManyToManyEntities(false);
    for (unsigned int i = 0; i < sides.GetCount(); ++i) {
        TSingle<CManyToManyAssociationEntity> side = sides.Get(i);
        if (side->GetDestinationEntity(false).Get() == destination.Get() &&
            (side->GetIsOwningSide() != 0) == bOwningSide && HasFromFieldNames(*side, names))
            return side;
    }
    return TSingle<CManyToManyAssociationEntity>();
}

TSingle<CManyToManyAssociationEntity> CManyToManyAssociationEntityRepository::Create(
    TSingle<CManyToManyAssociation> association, TSingle<CEntity> destination, bool bOwningSide,
    const TFieldPairList& pairs, TSingle<CEntity> destinationFieldsHolder)
{
    Orm::IOrmEntityManager& manager = GetEntityManager();
    TSingle<CEntity> joinEntity = association->GetManyToManyEntity(false);
    const TSingle<CEntity> holder = destinationFieldsHolder ? destinationFieldsHolder : destination;
    TSingle<CManyToManyAssociationEntity> side;
    side.CreateIfEmpty();
    side->SetManyToManyAssociation(association);
    side->SetDestinationEntity(destination);
    side->SetIsOwningSide(bOwningSide ? 1 : 0);
    manager.Attach(side.Get());
    for (const auto& pair : pairs) {
        TSingle<CField> fromField =
            FetchRepository<CFieldRepository>(manager).GetOrCreate(joinEntity, pair.first, nullptr);
        TSingle<CField> toField =
            FetchRepository<CFieldRepository>(manager).GetOrCreate(holder, pair.second, nullptr);
        FetchRepository<CManyToManyAssociationFieldRepository>(manager).GetOrCreate(side, fromField,
                                                                                    toField);
    }
    return side;
}

TSingle<CManyToManyAssociation> CManyToManyAssociationEntityRepository::FindAssociationByAlias(
    int destinationEntityId, WString alias, int excludedAssociationId)
{
    if (alias.IsNullOrEmpty())
        return TSingle<CManyToManyAssociation>();
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"mn");
    builder.From<Side>(L"mne");
    builder.Join<Side::Associations::ManyToManyAssociation>(L"mn", L"mne");
    builder.Join<ProjectModel::ManyToManyAssociation::Associations::ManyToManyEntities>(L"mne2",
                                                                                        L"mn");
    Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Orm::StaticTypeOf<Side::DestinationEntityId>(), L"mne",
                            Quenta::CVariantValue(destinationEntityId),
                            Orm::Operators::enmOperatorEqual, 0);
    where.AddFieldCondition(Orm::StaticTypeOf<Side::Alias>(), L"mne2", Quenta::CVariantValue(alias),
                            Orm::Operators::enmOperatorEqual, 0);
    where.AddCondition(L"mne2.id != mne.id");
    if (excludedAssociationId != kNoId)
        where.AddFieldCondition(Orm::StaticTypeOf<ProjectModel::ManyToManyAssociation::Id>(), L"mn",
                                Quenta::CVariantValue(excludedAssociationId),
                                Orm::Operators::enmOperatorNotEqual, 0);
    TSingle<CManyToManyAssociation> association;
    association.Attach(builder.CreateQuery().GetSingleResult().Get());
    return association;
}

TSingle<CManyToManyAssociation> CManyToManyAssociationEntityRepository::FindAssociationByAlias(
    TSingle<CEntity> entity, WString alias, int excludedAssociationId)
{
    return FindAssociationByAlias(entity->GetId(), alias, excludedAssociationId);
}

int CManyToManyAssociationEntityRepository::GetManyToManyAssociationId(int sideId)
{
    Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<Side>(L"mne");
    builder.Select<Side::ManyToManyAssociationId>(L"mne",
                                                  WString(static_cast<const wchar_t*>(nullptr)));
    builder.GetWhereGroup().AddFieldCondition(Orm::StaticTypeOf<Side::Id>(), L"mne",
                                              Quenta::CVariantValue(sideId),
                                              Orm::Operators::enmOperatorEqual, 0);
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

} // namespace OrmModel
