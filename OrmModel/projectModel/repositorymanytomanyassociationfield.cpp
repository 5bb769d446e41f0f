#include <OrmModel/projectModel/repositorymanytomanyassociationfield.h>

#include <OrmModel/projectModel/field.h>
#include <OrmModel/projectModel/manytomanyassociationentity.h>
#include <OrmModel/projectModel/manytomanyassociationfield.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace OrmModel
{

TSingle<CManyToManyAssociationField> CManyToManyAssociationFieldRepository::GetOrCreate(
    TSingle<CManyToManyAssociationEntity> side, TSingle<CField> fromField, TSingle<CField> toField)
{
    TSingle<CManyToManyAssociationField> pair =
        GetByManyToManyEntityAndFromFieldAndToField(fromField, toField, side);
    if (pair)
        return pair;
    pair.CreateIfEmpty();
    pair->SetManyToManyAssociationEntity(side);
    pair->SetFromField(fromField);
    pair->SetToField(toField);
    GetEntityManager().Attach(pair.Get());
    return pair;
}

} // namespace OrmModel
