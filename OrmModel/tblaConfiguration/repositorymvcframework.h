/*
 * Derives a repository class that adds no queries of its own, so its lookups are those inherited
 * from CMvcFrameworkBaseRepository.
 */
#pragma once

#include <OrmModel/tblaConfiguration/basemvcframeworkrepository.h>

namespace OrmModel
{

// The repository of CMvcFramework.
class CMvcFrameworkRepository : public BaseObjects::CMvcFrameworkBaseRepository
{
public:
    CMvcFrameworkRepository() = default;
    ~CMvcFrameworkRepository() override = default;
};

} // namespace OrmModel
