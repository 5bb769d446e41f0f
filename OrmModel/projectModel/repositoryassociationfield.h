/*
 * Names the repository type for CAssociationField and leaves its behaviour to the base, adding no
 * queries of its own.
 */
#pragma once

#include <OrmModel/projectModel/baseassociationfieldrepository.h>

namespace OrmModel
{

// The repository of CAssociationField.
class CAssociationFieldRepository : public BaseObjects::CAssociationFieldBaseRepository
{
public:
    CAssociationFieldRepository() = default;
    ~CAssociationFieldRepository() override = default;
};

} // namespace OrmModel
