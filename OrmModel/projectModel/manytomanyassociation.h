#pragma once

#include <OrmModel/projectModel/basemanytomanyassociation.h>

namespace OrmModel
{

// The model class of entity ManyToManyAssociation.
class CManyToManyAssociation : public BaseObjects::CBaseManyToManyAssociation
{
public:
    CManyToManyAssociation() = default;
    CManyToManyAssociation(const CManyToManyAssociation& source) = default;
    ~CManyToManyAssociation() override = default;
};

} // namespace OrmModel
