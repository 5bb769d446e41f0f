/*
 * Ends the configuration's link to its project on deletion, after the base class cleanup, and
 * gives fixed answers for diagram parent and uid.
 */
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

Quenta::Orm::COrmObjectSingleContainer CProjectCfg::GetDiagramParent() const
{
    return Quenta::Orm::COrmObjectSingleContainer();
}

int CProjectCfg::GetUid() const
{
    return 0x7ffffffe;
}

} // namespace OrmModel
