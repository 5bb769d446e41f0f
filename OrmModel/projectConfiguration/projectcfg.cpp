#include <OrmModel/projectConfiguration/projectcfg.h>

#include <OrmModel/projectModel/project.h>

namespace OrmModel
{

void CProjectCfg::OnDeleted()
{
    BaseObjects::CBaseProjectCfg::OnDeleted();
    if (HasOwnerProject())
        SetOwnerProject(TSingle<CProject>());
}

} // namespace OrmModel
