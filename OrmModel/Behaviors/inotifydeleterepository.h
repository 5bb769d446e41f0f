#pragma once

#include <OrmModel/baseObjects/modelcontainers.h>

namespace Quenta
{
namespace Orm
{
class IOrmEntityManager;
class IOrmObject;
} // namespace Orm
} // namespace Quenta

namespace OrmModel
{
class CProject;
} // namespace OrmModel

namespace Logic
{

// Marks the repositories whose objects leave a deletion record for their project when a commit
// deletes them; the diagram loader reads those records back.
class INotifyDeleteRepository
{
public:
    // Queues a DeletedObject of the uid for the project and marks the project modified. Nothing
    // is recorded without a project or for a project that is itself queued for removal.
    static void RecordDeletedObject(Quenta::Orm::IOrmEntityManager& manager, long uid,
                                    OrmModel::TSingle<OrmModel::CProject> project);

protected:
    INotifyDeleteRepository() = default;
    ~INotifyDeleteRepository() = default;

    // The delete hook of a repository of model class T.
    template <class T>
    static void RecordDeletion(Quenta::Orm::IOrmEntityManager& manager,
                               Quenta::Orm::IOrmObject* pObject)
    {
        OrmModel::TSingle<T> object;
        object.Attach(pObject);
        RecordDeletedObject(manager, object->GetUid(), object->GetOwnerProject());
    }
};

} // namespace Logic
