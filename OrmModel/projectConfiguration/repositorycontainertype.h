/*
 * Derives the container type repository from its generated-style base class and adds no data
 * members to it.
 */
#pragma once

#include <OrmModel/projectConfiguration/basecontainertyperepository.h>

namespace OrmModel
{

// The repository of CContainerType.
class CContainerTypeRepository : public BaseObjects::CContainerTypeBaseRepository
{
public:
    CContainerTypeRepository() = default;
    ~CContainerTypeRepository() override = default;
};

} // namespace OrmModel
