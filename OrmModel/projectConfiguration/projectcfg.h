#pragma once

#include <OrmModel/projectConfiguration/baseprojectcfg.h>

namespace OrmModel
{

// The configuration under which one project is modelled: its framework pair, script functions
// and entries.
class CProjectCfg : public BaseObjects::CBaseProjectCfg
{
public:
    CProjectCfg() = default;
    CProjectCfg(const CProjectCfg& source) = default;
    ~CProjectCfg() override = default;

    // Mvc and Orm are cleared even when never loaded; the owner project loses its link only
    // when it is in memory, so a deleted configuration never loads its project.
    void OnDeleted() override;
};

} // namespace OrmModel
