#pragma once

#include <OrmModel/projectConfiguration/baseprojectcfgrepository.h>

namespace OrmModel
{

class CProjectCfg;

// The repository of CProjectCfg.
class CProjectCfgRepository : public BaseObjects::CProjectCfgBaseRepository
{
public:
    CProjectCfgRepository() = default;
    ~CProjectCfgRepository() override = default;
    // The configuration id of the project, 2147483646 when there is no such project.
    long GetProjectCfgId(long projectId);
    // The configuration id of the project that holds the entity, 2147483646 when none.
    long GetProjectCfgIdByEntityId(long entityId);
    // The configuration of the project that holds the entity, or empty.
    TSingle<CProjectCfg> GetProjectCfgByEntityId(long entityId);
};

} // namespace OrmModel
