#pragma once

#include <OrmModel/Behaviors/imodeldiagramobject.h>
#include <OrmModel/projectConfiguration/baseprojectcfg.h>

namespace OrmModel
{

// The configuration under which one project is modelled: its framework pair, script functions
// and entries.
class CProjectCfg : public BaseObjects::CBaseProjectCfg, public Logic::IModelDiagramObject
{
public:
    CProjectCfg() = default;
    CProjectCfg(const CProjectCfg& source) = default;
    ~CProjectCfg() override = default;

    // Mvc and Orm are cleared even when never loaded; the owner project loses its link only
    // when it is in memory, so a deleted configuration never loads its project.
    void OnDeleted() override;

    // A configuration is the top of the diagram's chain and has no uid column.
    Quenta::Orm::COrmObjectSingleContainer GetDiagramParent() const override;
    int GetUid() const override;
};

} // namespace OrmModel
