#include <OrmModel/projectModel/repositorymanytomanyassociation.h>

#include <OrmModel/projectModel/entity.h>
#include <OrmModel/projectModel/manytomanyassociation.h>
#include <OrmModel/projectModel/queryvaluetext.h>
#include <OrmModel/projectModel/requiredentity.h>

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

} // namespace OrmModel
