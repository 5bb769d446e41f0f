#include <OrmModel/Behaviors/imodelobjectmodificable.h>

#include <OrmModel/projectModel/project.h>

#include <qnOrm/interfaces/iormentitymanager.h>

namespace Logic
{

void IModelObjectModificable::MarkProjectModified(OrmModel::CProject* pProject)
{
    if (pProject == nullptr || pProject->GetTmpModifiedFlag() != 0)
        return;
    Quenta::Orm::IOrmEntityManager* pManager = pProject->GetOwnerEntityManager();
    // Attaching a project queued for removal would turn its delete into an update.
    if (pManager != nullptr &&
        pManager->GetObjectState(pProject) == Quenta::Orm::ObjectStateRemoved)
        return;
    Quenta::Orm::IOrmEntityManager& manager = pProject->GetOwnerEntityManagerRef();
    pProject->SetTmpModifiedFlag(1);
    manager.Attach(pProject);
}

} // namespace Logic
