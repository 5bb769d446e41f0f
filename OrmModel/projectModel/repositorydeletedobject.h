#pragma once

#include <OrmModel/projectModel/basedeletedobjectrepository.h>

namespace OrmModel
{

// The repository of CDeletedObject.
class CDeletedObjectRepository : public BaseObjects::CDeletedObjectBaseRepository
{
public:
    CDeletedObjectRepository() = default;
    ~CDeletedObjectRepository() override = default;
};

} // namespace OrmModel
