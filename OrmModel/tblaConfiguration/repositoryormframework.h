/*
 * Derives a repository class with defaulted construction and destruction and nothing else; its
 * behaviour comes from COrmFrameworkBaseRepository.
 */
#pragma once

#include <OrmModel/tblaConfiguration/baseormframeworkrepository.h>

namespace OrmModel
{

// The repository of COrmFramework.
class COrmFrameworkRepository : public BaseObjects::COrmFrameworkBaseRepository
{
public:
    COrmFrameworkRepository() = default;
    ~COrmFrameworkRepository() override = default;
};

} // namespace OrmModel
