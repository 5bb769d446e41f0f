#pragma once

#include <OrmModel/projectModel/baseassociationfield.h>

namespace OrmModel
{

// The model class of entity AssociationField.
class CAssociationField : public BaseObjects::CBaseAssociationField
{
public:
    CAssociationField() = default;
    CAssociationField(const CAssociationField& source) = default;
    ~CAssociationField() override = default;
};

} // namespace OrmModel
