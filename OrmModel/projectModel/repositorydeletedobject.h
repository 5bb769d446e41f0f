#pragma once

#include <OrmModel/projectModel/basedeletedobjectrepository.h>

#include <list>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{

// The repository of CDeletedObject: the uids of what was deleted from a project, handed out
// once.
class CDeletedObjectRepository : public BaseObjects::CDeletedObjectBaseRepository
{
public:
    CDeletedObjectRepository() = default;
    ~CDeletedObjectRepository() override = default;

    // Appends the uids recorded for the project and deletes its records in the database (the
    // objects in memory stay as they are). The records go whenever the list ends up holding
    // anything. Always true.
    bool TakeDeletedObjectUids(std::list<int>& uids, long projectId);

    // Deletes the project's records in the database.
    static void DeleteProjectRecords(Quenta::Orm::IOrmEntityManager& manager, long projectId);
};

} // namespace OrmModel
