/*
 * Gives entity ManyToManyAssociationEntity a concrete class that adds no state or behaviour to its
 * base; construction, copying and destruction are all defaulted.
 */
#pragma once

#include <OrmModel/projectModel/basemanytomanyassociationentity.h>

namespace OrmModel
{

// The model class of entity ManyToManyAssociationEntity.
class CManyToManyAssociationEntity : public BaseObjects::CBaseManyToManyAssociationEntity
{
public:
    CManyToManyAssociationEntity() = default;
    CManyToManyAssociationEntity(const CManyToManyAssociationEntity& source) = default;
    ~CManyToManyAssociationEntity() override = default;
};

} // namespace OrmModel
