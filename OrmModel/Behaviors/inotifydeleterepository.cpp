#include <OrmModel/Behaviors/inotifydeleterepository.h>

#include <OrmModel/Behaviors/imodelobjectmodificable.h>
#include <OrmModel/projectModel/deletedobject.h>
#include <OrmModel/projectModel/project.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace Logic
{

void INotifyDeleteRepository::RecordDeletedObject(Quenta::Orm::IOrmEntityManager& manager, long uid,
                                                  OrmModel::TSingle<OrmModel::CProject> project)
{
    // A record without project could not be stored (the column is NOT NULL) nor ever read.
    if (project.IsEmpty())
        return;
    // A project that goes in the same commit takes its records with it.
    Quenta::Orm::IOrmEntityManager* pProjectManager = project->GetOwnerEntityManager();
    if (pProjectManager != nullptr &&
        pProjectManager->GetObjectState(project.Get()) == Quenta::Orm::ObjectStateRemoved)
        return;
    OrmModel::TSingle<OrmModel::CDeletedObject> record;
    record.CreateIfEmpty();
    record->SetOwnerProject(project);
    record->SetObjectUid(static_cast<int>(uid));
    manager.Attach(record.Get());
    IModelObjectModificable::MarkProjectModified(project.Get());
}

} // namespace Logic
