/*
 * Gives entity ManyToManyAssociationField a concrete class on top of its base, with defaulted
 * construction, copying and destruction and no members added.
 */
#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationfield.h>

namespace OrmModel
{

// The model class of entity ManyToManyAssociationField.
class CManyToManyAssociationField : public BaseObjects::CBaseManyToManyAssociationField
{
public:
    CManyToManyAssociationField() = default;
    CManyToManyAssociationField(const CManyToManyAssociationField& source) = default;
    ~CManyToManyAssociationField() override = default;
};

} // namespace OrmModel
