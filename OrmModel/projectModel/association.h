#pragma once

#include <OrmModel/projectModel/baseassociation.h>

namespace OrmModel
{

// The model class of entity Association.
class CAssociation : public BaseObjects::CBaseAssociation
{
public:
    CAssociation() = default;
    CAssociation(const CAssociation& source) = default;
    ~CAssociation() override = default;
};

} // namespace OrmModel
