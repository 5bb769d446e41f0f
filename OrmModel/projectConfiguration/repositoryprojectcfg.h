#pragma once

#include <OrmModel/projectConfiguration/baseprojectcfgrepository.h>

namespace OrmModel
{

// The repository of CProjectCfg.
class CProjectCfgRepository : public BaseObjects::CProjectCfgBaseRepository
{
public:
    CProjectCfgRepository() = default;
    ~CProjectCfgRepository() override = default;
};

} // namespace OrmModel
