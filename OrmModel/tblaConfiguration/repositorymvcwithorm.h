#pragma once

#include <OrmModel/tblaConfiguration/basemvcwithormrepository.h>

namespace OrmModel
{

// The repository of CMvcWithOrm.
class CMvcWithOrmRepository : public BaseObjects::CMvcWithOrmBaseRepository
{
public:
    CMvcWithOrmRepository() = default;
    ~CMvcWithOrmRepository() override = default;
};

} // namespace OrmModel
