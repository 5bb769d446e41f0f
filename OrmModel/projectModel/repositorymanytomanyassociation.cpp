#include <OrmModel/projectModel/repositorymanytomanyassociation.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/requiredentity.h>

#include <OrmModel/schema/manytomanyassociationentitytags.h>
#include <OrmModel/schema/manytomanyassociationtags.h>

#include <qnOrm/interfaces/iormentitymanager.h>
#include <qnOrm/queryBuilder/query.h>
#include <qnOrm/queryBuilder/querybuilder.h>
#include <qnOrm/queryBuilder/querybuildergroup.h>

namespace OrmModel
{

TSingle<CManyToManyAssociation>
CManyToManyAssociationRepository::GetOrCreate(TSingle<CEntity> joinEntity)
{
    RefuseEmptyEntity(joinEntity, "CManyToManyAssociationRepository::GetOrCreate");
    TSingle<CManyToManyAssociation> association = GetByManyToManyEntity(joinEntity);
    if (association)
        return association;
    association.CreateIfEmpty();
    association->SetManyToManyEntity(joinEntity);
    GetEntityManager().Attach(association.Get());
    return association;
}

int CManyToManyAssociationRepository::GetOwnerProjectId(int associationId)
{
    typedef ProjectModel::ManyToManyAssociation Tags;
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.From<Tags>(L"a");
    builder.Select<Tags::OwnerProjectId>(
        L"a", String::CSmartString<wchar_t>(static_cast<const wchar_t*>(nullptr)));
    builder.GetWhereGroup().AddFieldCondition(Quenta::Orm::StaticTypeOf<Tags::Id>(), L"a",
                                              Quenta::CVariantValue(associationId),
                                              Quenta::Orm::Operators::enmOperatorEqual, 0);
    return ReadQueryInteger(builder.CreateQuery().GetScalarValue());
}

TSingle<CManyToManyAssociation>
CManyToManyAssociationRepository::GetByEntityAndAlias(int entityId,
                                                      String::CSmartString<wchar_t> alias,
                                                      int excludedId)
{
    typedef ProjectModel::ManyToManyAssociation Tags;
    typedef ProjectModel::ManyToManyAssociationEntity Sides;
    if (alias.IsNullOrEmpty())
        return TSingle<CManyToManyAssociation>();
    Quenta::Orm::CQueryBuilder builder = GetEntityManager().CreateQueryBuilder();
    builder.SelectEntity(L"mn");
    builder.From<Sides>(L"mne");
    builder.Join<Sides::Associations::ManyToManyAssociation>(L"mn", L"mne");
    builder.Join<Tags::Associations::ManyToManyEntities>(L"mne2", L"mn");
    Quenta::Orm::CQueryBuilderGroup& where = builder.GetWhereGroup();
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<Sides::DestinationEntityId>(), L"mne",
                            Quenta::CVariantValue(entityId),
                            Quenta::Orm::Operators::enmOperatorEqual, 0);
    where.AddFieldCondition(Quenta::Orm::StaticTypeOf<Sides::Alias>(), L"mne2",
                            Quenta::CVariantValue(alias), Quenta::Orm::Operators::enmOperatorEqual,
                            0);
    where.AddCondition(L"mne2.id != mne.id");
    if (excludedId != 2147483646)
        where.AddFieldCondition(Quenta::Orm::StaticTypeOf<Tags::Id>(), L"mn",
                                Quenta::CVariantValue(excludedId),
                                Quenta::Orm::Operators::enmOperatorNotEqual, 0);
    builder.SetLimit(1);
    TSingle<CManyToManyAssociation> association;
    association.Attach(builder.CreateQuery().GetSingleResult().Get());
    return association;
}

} // namespace OrmModel
