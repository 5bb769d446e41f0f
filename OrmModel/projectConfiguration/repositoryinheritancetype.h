/*
 * Gives inheritance types a repository class of their own, which holds no data members beyond the
 * base.
 */
#pragma once

#include <OrmModel/projectConfiguration/baseinheritancetyperepository.h>

namespace OrmModel
{

// The repository of CInheritanceType.
class CInheritanceTypeRepository : public BaseObjects::CInheritanceTypeBaseRepository
{
public:
    CInheritanceTypeRepository() = default;
    ~CInheritanceTypeRepository() override = default;
};

} // namespace OrmModel
