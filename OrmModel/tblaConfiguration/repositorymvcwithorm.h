#pragma once

#include <OrmModel/tblaConfiguration/basemvcwithormrepository.h>

namespace OrmModel
{

// The repository of CMvcWithOrm: the pairs of an MVC and an ORM framework that work together.
class CMvcWithOrmRepository : public BaseObjects::CMvcWithOrmBaseRepository
{
public:
    CMvcWithOrmRepository() = default;
    ~CMvcWithOrmRepository() override = default;

    // The pair of the two frameworks; a missing one is linked to the MVC framework, then to the
    // ORM framework, and attached. An empty framework container is given a new framework.
    TSingle<CMvcWithOrm> GetOrCreate(TSingle<CMvcFramework> mvc, TSingle<COrmFramework> orm);
};

} // namespace OrmModel
